// The same track load on Bullet, as the yardstick: kinematic rigid bodies moved through their motion states, triggers
// as pair-caching ghost objects whose pairs get an exact narrow phase each step (distance below zero = inside), and
// enter/exit found by comparing the sorted overlap lists of consecutive steps, as the engine's own triggers do. A
// second run takes the ghosts' bounding-box overlaps as they are: less exact, a lower bound of Bullet's cost.
#include "TrackLoad.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Bit flags for Bullet's group and mask arguments. A pair is formed only when each side's group is
// in the other's mask: the ground's mask is kDynamic and a box's mask includes kStatic, so they
// collide, while two spheres never pair because kSphere is missing from the sphere mask.
enum Group : int
{
    kStatic = 1,
    kSphere = 2,
    kTrigger = 4,
    kDynamic = 8,
};

// Owns the Bullet world and everything in it. The world keeps raw pointers to the four members
// declared before it, so they must stay above it in order to be built first and destroyed last.
// Bodies likewise point at their motion states and shapes, which are declared earlier for the same
// reason.
struct BulletTrack
{
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btGhostPairCallback ghostCallback;

    btBoxShape groundShape{btVector3(track::kGroundHalf[0], track::kGroundHalf[1], track::kGroundHalf[2])};
    btSphereShape sphereShape{track::kSphereRadius};
    btBoxShape triggerShape{btVector3(track::kTriggerHalf[0], track::kTriggerHalf[1], track::kTriggerHalf[2])};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};

    std::vector<std::unique_ptr<btDefaultMotionState>> states;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> spheres;
    std::vector<btRigidBody*> boxes;
    std::vector<std::unique_ptr<btPairCachingGhostObject>> triggers;
    btManifoldArray manifolds;
    // Overlaps as (trigger index, other object), for the step being worked out and the one before
    // it.
    std::vector<std::pair<int, const btCollisionObject*>> inside, previous;
    long events = 0;
    long step = 0;
    bool exact = true;

    // Mass 0 skips the inertia and gives a body that forces do not move. The returned pointer
    // stays valid when the vectors grow, because each body lives in its own heap allocation.
    btRigidBody* AddBody(btCollisionShape& shape, float mass, btVector3 at, int group, int mask)
    {
        btTransform t;
        t.setIdentity();
        t.setOrigin(at);
        states.push_back(std::make_unique<btDefaultMotionState>(t));
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        bodies.push_back(std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, states.back().get(), &shape, inertia)));
        btRigidBody* body = bodies.back().get();
        world.addRigidBody(body, group, mask);
        return body;
    }

    BulletTrack()
    {
        // Must come before the ghosts are added: a ghost's own pair cache is filled only through
        // this callback, and without it no trigger would report an overlap.
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostCallback);
        world.setGravity(btVector3(0, -9.81f, 0));
        // Centred half its thickness below zero, which puts the top face at y = 0.
        AddBody(groundShape, 0, btVector3(0, -track::kGroundHalf[1], track::kGroundCenterZ), kStatic, kDynamic);
        for (int i = 0; i < track::kSpheres; ++i) {
            const track::Point p = track::SphereStart(i);
            btRigidBody* s = AddBody(sphereShape, 0, btVector3(p.x, p.y, p.z), kSphere, kTrigger | kDynamic);
            s->setCollisionFlags(s->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // Bullet skips sleeping bodies when it reads motion states, so a sphere allowed to
            // sleep would stop following the positions that Step writes.
            s->setActivationState(DISABLE_DEACTIVATION);
            spheres.push_back(s);
        }
        for (int i = 0; i < track::kTriggers; ++i) {
            const track::Point p = track::TriggerAt(i);
            auto ghost = std::make_unique<btPairCachingGhostObject>();
            btTransform t;
            t.setIdentity();
            t.setOrigin(btVector3(p.x, p.y, p.z));
            ghost->setWorldTransform(t);
            ghost->setCollisionShape(&triggerShape);
            // Overlaps are still detected, but nothing is pushed away by a trigger.
            ghost->setCollisionFlags(ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world.addCollisionObject(ghost.get(), kTrigger, kSphere | kDynamic);
            triggers.push_back(std::move(ghost));
        }
        for (int i = 0; i < track::kBoxes; ++i) {
            const track::Point p = track::BoxStart(i);
            boxes.push_back(
                AddBody(boxShape, 1, btVector3(p.x, p.y, p.z), kDynamic, kStatic | kSphere | kTrigger | kDynamic));
        }
    }

    // Takes every object out of the world while the world and the objects still exist. Members are
    // destroyed in reverse order, so the objects would otherwise be freed before the world that
    // points at them.
    ~BulletTrack()
    {
        for (auto& g : triggers)
            world.removeCollisionObject(g.get());
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
    }

    void Step()
    {
        for (btRigidBody* s : spheres) {
            btTransform t;
            // The motion state holds the sphere's position between steps; writing it back is
            // enough, as the world reads it during stepSimulation.
            s->getMotionState()->getWorldTransform(t);
            btVector3 o = t.getOrigin();
            o.setZ(track::Wrap(o.z() + track::kSphereSpeed));
            t.setOrigin(o);
            s->getMotionState()->setWorldTransform(t);
        }
        if (++step % track::kKickEvery == 0)
            for (btRigidBody* b : boxes) {
                // A resting box may have gone to sleep, and a new velocity alone would not wake
                // it.
                b->activate(true);
                b->setLinearVelocity(b->getLinearVelocity() + btVector3(0, track::kKickSpeed, 0));
            }
        // The elapsed time equals the fixed step, with at most one substep, so each call simulates
        // exactly 0.02 s and carries no remainder over.
        world.stepSimulation(track::kStep, 1, track::kStep);

        inside.clear();
        for (int g = 0; g < int(triggers.size()); ++g) {
            btPairCachingGhostObject& ghost = *triggers[std::size_t(g)];
            if (!exact) {
                for (int o = 0; o < ghost.getNumOverlappingObjects(); ++o)
                    inside.emplace_back(g, ghost.getOverlappingObject(o));
                continue;
            }
            btHashedOverlappingPairCache* cache = ghost.getOverlappingPairCache();
            // The ghost's cache holds only bounding-box pairs; this runs the narrow phase on them
            // and fills the contact manifolds read below.
            dispatcher.dispatchAllCollisionPairs(cache, world.getDispatchInfo(), &dispatcher);
            btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
            for (int p = 0; p < pairs.size(); ++p) {
                const btBroadphasePair& pair = pairs[p];
                // Without an algorithm the pair had no narrow phase, hence no contacts to look at.
                if (!pair.m_algorithm) continue;
                manifolds.resize(0);
                pair.m_algorithm->getAllContactManifolds(manifolds);
                bool touching = false;
                for (int m = 0; m < manifolds.size() && !touching; ++m)
                    for (int c = 0; c < manifolds[m]->getNumContacts(); ++c)
                        if (manifolds[m]->getContactPoint(c).getDistance() <= 0) {
                            touching = true;
                            break;
                        }
                if (!touching) continue;
                const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
                const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
                // The ghost can be on either side of the pair, so the side that is not the ghost
                // is recorded.
                inside.emplace_back(g, a == &ghost ? b : a);
            }
        }
        std::sort(inside.begin(), inside.end());
        // Enter: in inside, not in previous; exit: the reverse.
        std::size_t i = 0, j = 0;
        // A linear merge that relies on both lists being sorted. With A < B, previous
        // {(3,A),(3,B)} and inside {(3,B),(4,A)}: (3,A) is smaller and counts as an exit, (3,B)
        // matches and advances both, (4,A) is left over and counts as an enter, so events grows by
        // 2.
        while (i < inside.size() || j < previous.size()) {
            if (j >= previous.size() || (i < inside.size() && inside[i] < previous[j])) {
                ++events;
                ++i;
            } else if (i >= inside.size() || previous[j] < inside[i]) {
                ++events;
                ++j;
            } else {
                ++i;
                ++j;
            }
        }
        // This step's list becomes the next step's previous, and both buffers keep their capacity.
        inside.swap(previous);
    }
};

void BM_BulletStep(benchmark::State& state)
{
    auto t = std::make_unique<BulletTrack>();
    t->exact = state.range(0) != 0;
    // 200 steps are 4 s of simulated time, run before timing starts so that the first drop of the
    // boxes is not measured.
    for (int i = 0; i < 200; ++i)
        t->Step();
    const long before = t->events;
    long steps = 0;
    for (auto _ : state) {
        t->Step();
        ++steps;
    }
    state.counters["trigger_events_per_step"] = double(t->events - before) / double(steps);
    state.counters["trigger_pairs"] = double(t->previous.size());
}
BENCHMARK(BM_BulletStep)->ArgName("exact_triggers")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace

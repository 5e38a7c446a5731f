// The track load on the engine's own physics: the time of one frame with one fixed step, the sphere moves included.
#include "TrackLoad.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace {

// Sits on each trigger object and tallies the callbacks the engine delivers there;
// OurTrack::Events adds the tallies up.
class TriggerCounter : public Behaviour
{
public:
    long enters = 0;
    long exits = 0;

private:
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
};

// Builds the same track from engine components. The vectors hold plain pointers to components in
// eng's scene and own nothing, so they are usable only while eng lives.
struct OurTrack
{
    Engine eng;
    std::vector<Transform*> spheres;
    std::vector<Rigidbody*> boxes;
    std::vector<TriggerCounter*> counters;
    long step = 0;

    OurTrack()
    {
        Scene& scene = eng.GetScene();
        GameObject& ground = scene.CreateGameObject("Ground");
        ground.GetTransform().SetPosition({0, -track::kGroundHalf[1], track::kGroundCenterZ});
        // SetSize is given full edge lengths, so the half extents are doubled: the slab is 30 x 1
        // x 1100.
        ground.AddComponent<BoxCollider>().SetSize(
            {2 * track::kGroundHalf[0], 2 * track::kGroundHalf[1], 2 * track::kGroundHalf[2]});
        for (int i = 0; i < track::kSpheres; ++i) {
            GameObject& o = scene.CreateGameObject("Sphere");
            const track::Point p = track::SphereStart(i);
            o.GetTransform().SetPosition({p.x, p.y, p.z});
            o.AddComponent<SphereCollider>().SetRadius(track::kSphereRadius);
            o.AddComponent<Rigidbody>().SetIsKinematic(true);
            spheres.push_back(&o.GetTransform());
        }
        for (int i = 0; i < track::kTriggers; ++i) {
            GameObject& o = scene.CreateGameObject("Trigger");
            const track::Point p = track::TriggerAt(i);
            o.GetTransform().SetPosition({p.x, p.y, p.z});
            auto& box = o.AddComponent<BoxCollider>();
            box.SetSize({2 * track::kTriggerHalf[0], 2 * track::kTriggerHalf[1], 2 * track::kTriggerHalf[2]});
            box.SetIsTrigger(true);
            counters.push_back(&o.AddComponent<TriggerCounter>());
        }
        for (int i = 0; i < track::kBoxes; ++i) {
            GameObject& o = scene.CreateGameObject("Box");
            const track::Point p = track::BoxStart(i);
            o.GetTransform().SetPosition({p.x, p.y, p.z});
            // Size and mass stay at the component defaults, so the match with Bullet's box of edge
            // 1 and mass 1 depends on those defaults.
            o.AddComponent<BoxCollider>();
            boxes.push_back(&o.AddComponent<Rigidbody>());
        }
    }

    // Moves the spheres and applies any kick before the frame, so that the frame's physics step
    // sees both. The order matches the Bullet version, and the first kick falls on step 25.
    void Step()
    {
        for (Transform* t : spheres) {
            Vector3 p = t->Position();
            p.z = track::Wrap(p.z + track::kSphereSpeed);
            t->SetPosition(p);
        }
        if (++step % track::kKickEvery == 0)
            for (Rigidbody* b : boxes)
                b->AddForce({0, track::kKickSpeed, 0}, ForceMode::VelocityChange);
        eng.Frame(track::kStep);
    }

    // A running total since construction, warm-up included, so callers take the difference between
    // two readings.
    long Events() const
    {
        long n = 0;
        for (const TriggerCounter* c : counters)
            n += c->enters + c->exits;
        return n;
    }
};

void BM_OurPhysicsStep(benchmark::State& state)
{
    OurTrack t;
    for (int i = 0; i < 200; ++i)
        t.Step(); // past the first drop, buffers grown
    const long before = t.Events();
    // Read after the warm-up, so that building the scene and growing buffers are left out of the
    // per-step figure.
    const long allocationsBefore = mr::AllocationCount();
    long steps = 0;
    for (auto _ : state) {
        t.Step();
        ++steps;
    }
    // Computed before the other counters, because adding entries to the counters map allocates too
    // and would otherwise be counted.
    state.counters["allocations_per_step"] = double(mr::AllocationCount() - allocationsBefore) / double(steps);
    state.counters["trigger_events_per_step"] = double(t.Events() - before) / double(steps);
    // The number of pairs at the end of the run, not an average; it can be compared with the
    // Bullet benchmark's counter of the same name.
    state.counters["trigger_pairs"] = double(t.eng.GetSystem<PhysicsWorld>().TriggerPairCount());
}
BENCHMARK(BM_OurPhysicsStep)->Unit(benchmark::kMicrosecond);

} // namespace

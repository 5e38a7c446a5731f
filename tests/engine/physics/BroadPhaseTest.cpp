// The world's queries and trigger pairs against a brute-force scan over random scenes that change between calls:
// colliders move, turn trigger or solid, change layer, are disabled and enabled again (as pooled objects are) and
// are destroyed. Whatever the world keeps to answer faster must give exactly what testing every collider gives.
#include "PhysicsScene.h"

#include "engine/physics/NarrowPhase.h"
#include "engine/physics/PhysicsWorld.h"

#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace engine;
using physics_test::PhysicsScene;

namespace {

// Pick(4) indexes this array in several places, so its length and that argument must change
// together.
constexpr int kLayers[] = {0, LayerMask::kIgnoreRaycastLayer, 8, 9};

// A fixture whose scene is built and altered by one seeded generator, so that a failing round can
// be run again. The draws share that generator: adding or removing one shifts everything drawn
// after it. Tests call Change a number of times, then compare the world's answers with a plain
// scan over Live.
class RandomScene : public PhysicsScene
{
protected:
    explicit RandomScene(unsigned seed = 7) : _random(seed)
    {
        Physics::IgnoreLayerCollision(8, 9);
        Physics::IgnoreLayerCollision(0, LayerMask::kIgnoreRaycastLayer);
        for (int i = 0; i < 150; ++i)
            Spawn(i);
        // Half of them ride on a carrier, which character look-ups leave out.
        _carrier = &Object("Carrier", {});
        // Takes the even positions of the first batch; objects spawned later by Change get no
        // carrier.
        for (std::size_t i = 0; i < colliders.size(); i += 2)
            colliders[i]->GetTransform().SetParent(&_carrier->GetTransform());
    }

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(_random); }
    // Both ends of the integer distribution are included, hence n - 1: Pick(4) gives 0 to 3.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(_random); }
    Vector3 Point() { return {Uniform(-6, 6), Uniform(-2, 3), Uniform(-20, 20)}; }

    void Spawn(int i)
    {
        GameObject& o = Object("C" + std::to_string(i), Point());
        o.SetLayer(kLayers[Pick(4)]);
        const bool trigger = Pick(2) == 0;
        Collider* c = nullptr;
        switch (Pick(3)) {
        case 0:
            c = &AddBox(o, {Uniform(0.2f, 3), Uniform(0.2f, 3), Uniform(0.2f, 3)}, trigger);
            break;
        case 1:
            c = &AddSphere(o, Uniform(0.1f, 1.5f), trigger);
            break;
        default: {
            auto& capsule = o.AddComponent<CapsuleCollider>();
            capsule.SetRadius(Uniform(0.1f, 0.8f));
            capsule.SetHeight(Uniform(1.0f, 3.0f));
            capsule.SetIsTrigger(trigger);
            c = &capsule;
        }
        }
        // About a third get a body. A trigger pair needs one on either side, so couples with and
        // without one occur.
        if (Pick(3) == 0) AddBody(o, true, false);
        o.GetTransform().SetRotation(Quaternion::Euler(Uniform(0, 90), Uniform(0, 90), 0));
        // Entries are not erased when an object is destroyed, so i, the number in the name and the
        // position in the list stay in step.
        colliders.emplace_back(*c);
    }

    // One random change to the scene, of the kinds a running level makes.
    void Change()
    {
        Collider* c = colliders[std::size_t(Pick(int(colliders.size())))].Get();
        // A pick can land on the entry of an object that is gone; the call then changes nothing.
        if (!c) return;
        GameObject& o = c->GetGameObject();
        switch (Pick(7)) {
        case 0:
        case 1:
            o.GetTransform().SetPosition(Point());
            break;
        case 2:
            // One move shifts the colliders parented to the carrier together. The factor 0.2 keeps
            // the carrier near the middle, with x within 1.2 and z within 4 of zero, so its riders
            // are not thrown far from the rest.
            _carrier->GetTransform().SetPosition(Point() * 0.2f);
            break;
        case 3:
            c->SetIsTrigger(!c->IsTrigger());
            break;
        case 4:
            o.SetLayer(kLayers[Pick(4)]);
            break;
        case 5:
            o.SetActive(!o.ActiveSelf());
            break;
        default:
            if (Pick(4) == 0) {
                GetScene().Destroy(o);
                // Replaces the destroyed object at once, so the scene does not run empty over many
                // rounds. The size is read before the new entry is added, which makes it that
                // entry's index.
                Spawn(int(colliders.size()));
            } else {
                c->SetEnabled(!c->Enabled());
            }
        }
    }

    std::vector<Collider*> Live() const
    {
        std::vector<Collider*> live;
        for (const auto& ref : colliders)
            if (Collider* c = ref.Get(); c && c->IsActiveAndEnabled()) live.push_back(c);
        // Creation order is the order the world must report overlaps in: the tests compare whole
        // vectors, so the same colliders in another order would fail.
        std::sort(live.begin(), live.end(),
                  [](const Collider* a, const Collider* b) { return a->CreationIndex() < b->CreationIndex(); });
        return live;
    }

    // The filter the queries are expected to apply: the layer must be in the mask, and triggers
    // drop out just for Ignore. It is written out here, not asked of the world, to keep the
    // comparison independent.
    static bool Accepts(const Collider& c, LayerMask mask, QueryTriggerInteraction triggers)
    {
        if (!mask.Contains(c.GetGameObject().Layer())) return false;
        return !c.IsTrigger() || triggers != QueryTriggerInteraction::Ignore;
    }

    std::mt19937 _random;
    GameObject* _carrier = nullptr;
    std::vector<Ref<Collider>> colliders;
};

struct QueryCase
{
    LayerMask mask;
    QueryTriggerInteraction triggers;
};

// The last case takes one layer out of the mask, the reverse of the single-layer mask before it.
const QueryCase kCases[] = {
    {LayerMask::Everything(), QueryTriggerInteraction::Collide},
    {LayerMask::Everything(), QueryTriggerInteraction::Ignore},
    {LayerMask::FromLayer(8), QueryTriggerInteraction::Collide},
    {LayerMask(~LayerMask::Bit(LayerMask::kIgnoreRaycastLayer)), QueryTriggerInteraction::Ignore},
};

using BroadPhase = RandomScene;

TEST_F(BroadPhase, RaysFindWhatTestingEveryColliderFinds)
{
    PhysicsWorld& world = eng.GetSystem<PhysicsWorld>();
    for (int round = 0; round < 60; ++round) {
        for (int k = 0; k < 8; ++k)
            Change();
        // Two rounds out of three query with no step after the changes, so the answers must be
        // right for changes that no step has processed.
        if (round % 3 == 0) Steps(1);
        const Vector3 origin = Point();
        const Vector3 direction = Point() - origin;
        const float length = Uniform(1, 40);
        for (const QueryCase& q : kCases) {
            std::vector<std::pair<float, std::uint64_t>> expected;
            for (Collider* c : Live()) {
                if (!Accepts(*c, q.mask, q.triggers)) continue;
                if (auto hit = c->Raycast(origin, direction, length))
                    expected.emplace_back(hit->distance, c->CreationIndex());
            }
            // Live is in creation order and the sort is stable, so hits at equal distance stay in
            // creation order, and the world must settle ties the same way.
            std::stable_sort(expected.begin(), expected.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            std::vector<RaycastHit> all;
            world.RaycastAll(origin, direction, length, q.mask, q.triggers, all);
            ASSERT_EQ(all.size(), expected.size()) << "round " << round;
            for (std::size_t i = 0; i < all.size(); ++i)
                EXPECT_EQ(all[i].collider->CreationIndex(), expected[i].second) << "round " << round;
            // The single ray must agree with the front of the full list, ties included.
            const auto first = world.Raycast(origin, direction, length, q.mask, q.triggers);
            ASSERT_EQ(first.has_value(), !expected.empty()) << "round " << round;
            if (first) {
                EXPECT_EQ(first->collider->CreationIndex(), expected.front().second) << "round " << round;
            }
        }
    }
}

TEST_F(BroadPhase, OverlapsAndCharacterLookUpsFindWhatTestingEveryColliderFinds)
{
    PhysicsWorld& world = eng.GetSystem<PhysicsWorld>();
    for (int round = 0; round < 60; ++round) {
        for (int k = 0; k < 8; ++k)
            Change();
        if (round % 3 == 0) Steps(1);
        const Shape probe(Sphere{Point(), Uniform(0.5f, 5)});
        for (const QueryCase& q : kCases) {
            std::vector<Collider*> expected;
            for (Collider* c : Live())
                if (Accepts(*c, q.mask, q.triggers) && geometry::Overlaps(c->WorldShape(), probe))
                    expected.push_back(c);
            std::vector<Collider*> found;
            world.Overlap(probe, q.mask, q.triggers, found);
            EXPECT_EQ(found, expected) << "round " << round;
            EXPECT_EQ(world.CheckOverlap(probe, q.mask, q.triggers), !expected.empty()) << "round " << round;
        }

        const Vector3 at = Point();
        // A cube with edges of 6, centred on the point.
        const Bounds region{at - Vector3::One() * 3.0f, at + Vector3::One() * 3.0f};
        const int layer = kLayers[Pick(4)];
        const GameObject& exclude = *_carrier;
        std::vector<const Collider*> expected;
        // Restates the rules for solids: no triggers, layers that collide, bounds (not exact
        // shapes) that meet the region, and nothing that rides on the carrier.
        for (Collider* c : Live())
            if (!c->IsTrigger() && world.LayersCollide(layer, c->GetGameObject().Layer()) &&
                c->GetBounds().Intersects(region) && !c->GetTransform().IsChildOf(exclude.GetTransform()))
                expected.push_back(c);
        std::vector<const Collider*> found;
        world.GatherSolids(region, layer, exclude, found);
        EXPECT_EQ(found, expected) << "round " << round;
    }
}

// Members come and go every step, as pooled projectiles do: the pairs the step keeps are those a full test of
// every couple gives (a pair needs a trigger, a body on either side and layers that collide).
TEST_F(BroadPhase, TriggerPairsFollowMembersThatComeAndGo)
{
    PhysicsWorld& world = eng.GetSystem<PhysicsWorld>();
    for (int round = 0; round < 80; ++round) {
        for (int k = 0; k < 10; ++k)
            Change();
        // Steps in every round, because the pairs are kept by the step. Live is read afterwards so
        // that both sides describe the same moment.
        Steps(1);
        const std::vector<Collider*> live = Live();
        std::size_t expected = 0;
        // The inner index starts past i, so each couple is tested once: 4 live colliders make 6
        // couples.
        for (std::size_t i = 0; i < live.size(); ++i)
            for (std::size_t j = i + 1; j < live.size(); ++j) {
                const Collider& a = *live[i];
                const Collider& b = *live[j];
                if (!a.IsTrigger() && !b.IsTrigger()) continue;
                if (!a.AttachedRigidbody() && !b.AttachedRigidbody()) continue;
                if (!world.LayersCollide(a.GetGameObject().Layer(), b.GetGameObject().Layer())) continue;
                if (geometry::Overlaps(a.WorldShape(), b.WorldShape())) ++expected;
            }
        EXPECT_EQ(world.TriggerPairCount(), expected) << "round " << round;
    }
}

} // namespace

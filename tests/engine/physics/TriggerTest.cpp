/*
 * Checks which objects hear of a trigger overlap, when and in what order. Objects carry recorders
 * that write to a shared journal, with entries that read receiver, event, other; a test builds an
 * overlap, advances the scene and compares the journal or counts its entries. Many tests use a
 * common gate and mover, with the movement hidden behind one method so that kinematic bodies,
 * dynamic bodies and character controllers can run through the same checks. Others cover colliders
 * that vanish while inside, layer rules, which pairs qualify at all, and handlers that change the
 * scene during delivery.
 */
#include "PhysicsScene.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using physics_test::Count;
using physics_test::Journal;
using physics_test::PhysicsScene;
using physics_test::TriggerRecorder;

namespace {

using Strings = std::vector<std::string>;

enum class Mover
{
    Kinematic,
    Dynamic,
    Character
};

// Build has to run before Advance or a use of the pointers, which start out null. For a Character
// the body pointer stays null, because no Rigidbody is added.
class Triggers : public PhysicsScene
{
protected:
    // A static trigger "Gate" at the origin and a body "Mover" at z, each with a recorder.
    void Build(Mover kind, float z)
    {
        gate = &Object("Gate", {0, 0, 0});
        // The gate is 1 deep along z, so its faces are at -0.5 and 0.5. With the mover's radius of
        // 0.4 the two overlap while z is between about -0.9 and 0.9.
        gateCollider = &AddBox(*gate, {2, 2, 1}, true);
        gate->AddComponent<TriggerRecorder>();
        mover = &Object("Mover", {0, 0, z});
        moverKind = kind;
        if (kind == Mover::Character) {
            auto& cc = mover->AddComponent<CharacterController>();
            cc.SetRadius(0.4f);
            cc.SetHeight(1.0f);
            // The controller is itself a collider, so it can fill the same pointer as the sphere;
            // Advance casts it back.
            moverCollider = &cc;
        } else {
            moverCollider = &AddSphere(*mover, 0.4f);
            body = &AddBody(*mover, kind == Mover::Kinematic, false);
        }
        mover->AddComponent<TriggerRecorder>();
    }
    // One frame, moving the mover by dz the way its kind moves.
    void Advance(float dz)
    {
        switch (moverKind) {
        case Mover::Kinematic:
            mover->GetTransform().Translate({0, 0, dz});
            break;
        case Mover::Dynamic:
            // The velocity that covers dz in one step of 0.02 s: 0.25 / 0.02 = 12.5. With gravity
            // off nothing else adds to it.
            body->SetVelocity({0, 0, dz / 0.02f});
            break;
        case Mover::Character:
            static_cast<CharacterController*>(moverCollider)->Move({0, 0, dz});
            break;
        }
        Steps(1);
    }

    GameObject* gate = nullptr;
    GameObject* mover = nullptr;
    Collider* gateCollider = nullptr;
    Collider* moverCollider = nullptr;
    Rigidbody* body = nullptr;
    Mover moverKind = Mover::Kinematic;
};

class TriggersByMover : public Triggers, public testing::WithParamInterface<Mover>
{};

TEST_P(TriggersByMover, EnterOnceThenExitOnceOnBothSides)
{
    // 24 advances of 0.25 take the mover from z = -3 to 3, in at about -0.75 and out at about 1.
    Build(GetParam(), -3.0f);
    for (int i = 0; i < 24; ++i)
        Advance(0.25f);
    EXPECT_GT(mover->GetTransform().Position().z, 2.0f);
    // Comparing the whole journal also rules out repeated enters while the mover is inside, and
    // fixes the order: the gate hears first, then the mover.
    const Strings expected = {"Gate:enter:Mover", "Mover:enter:Gate", "Gate:exit:Mover", "Mover:exit:Gate"};
    EXPECT_EQ(Journal(), expected);
}

// Supplies the last part of the test name, which GoogleTest needs to be unique for each parameter.
std::string MoverName(const testing::TestParamInfo<Mover>& info)
{
    switch (info.param) {
    case Mover::Kinematic:
        return "Kinematic";
    case Mover::Dynamic:
        return "Dynamic";
    case Mover::Character:
        return "Character";
    }
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggersByMover, testing::Values(Mover::Kinematic, Mover::Dynamic, Mover::Character),
                         MoverName);

// Hand has a collider but no body, so it belongs to Carrier's body. Gate is told of the collider's
// object, Hand, and not of Carrier, while both Hand and Carrier are told of Gate.
TEST_F(Triggers, TheBodyObjectHearsOfItsChildColliders)
{
    GameObject& g = Object("Gate", {0, 0, 0});
    AddBox(g, {2, 2, 2}, true);
    g.AddComponent<TriggerRecorder>();
    GameObject& carrier = Object("Carrier", {0, 0, -5});
    AddBody(carrier, true, false);
    carrier.AddComponent<TriggerRecorder>();
    GameObject& hand = GetScene().CreateGameObject("Hand", &carrier.GetTransform());
    AddSphere(hand, 0.3f);
    hand.AddComponent<TriggerRecorder>();
    // A first step with the carrier 5 away gives no event, so the enters come from the move that
    // follows.
    Steps(1);
    carrier.GetTransform().SetPosition({0, 0, 0});
    Steps(1);
    const Strings expected = {"Gate:enter:Hand", "Hand:enter:Gate", "Carrier:enter:Gate"};
    EXPECT_EQ(Journal(), expected);
}

TEST_F(Triggers, HandlersSeeTheOtherCollidersTag)
{
    Build(Mover::Kinematic, 0.0f);
    mover->SetTag("Player");
    std::string seen;
    // The handler receives the collider, and the tag read through it is the one set on the
    // collider's object. It writes to a local by reference, so the step has to run inside this
    // test.
    gate->GetComponent<TriggerRecorder>()->onEnter = [&](TriggerRecorder&, Collider& other) {
        if (other.CompareTag("Player")) seen = other.Tag();
    };
    Steps(1);
    EXPECT_EQ(seen, "Player");
}

TEST_F(Triggers, ManyBodiesTeleportedAtOnceAreAllFound)
{
    GameObject& zone = Object("Zone", {0, 0, -500});
    // The zone spans x from -25 to 25 and z from -525 to -475, far from the bodies, which start at
    // z = 0 to 2990.
    AddBox(zone, {50, 2, 50}, true);
    zone.AddComponent<TriggerRecorder>();
    std::vector<GameObject*> bodies;
    for (int i = 0; i < 300; ++i) {
        GameObject& o = Object("Body", {0, 0, 10.0f * float(i)});
        AddSphere(o, 0.4f);
        AddBody(o, true, false);
        bodies.push_back(&o);
    }
    Steps(2);
    // Integer division puts 20 bodies in a row: x runs from -10 to 9 and the 15 rows from z = -520
    // to -492, inside the zone. Body 45 goes to x = -5, z = -516.
    for (std::size_t i = 0; i < bodies.size(); ++i)
        bodies[i]->GetTransform().SetPosition({float(i % 20) - 10.0f, 0, -520.0f + float(i / 20) * 2.0f});
    Steps(1);
    // The bodies share one name, so the same entry must appear 300 times; the pair count shows
    // that each is held once.
    EXPECT_EQ(Count("Zone:enter:Body"), 300u);
    EXPECT_EQ(Physics::World().TriggerPairCount(), 300u);
}

TEST_F(Triggers, DisabledBehavioursStillReceiveCallbacks)
{
    Build(Mover::Kinematic, 0.0f);
    // This switches off the behaviour only; the gate object and its collider stay active, and that
    // is enough to be told.
    gate->GetComponent<TriggerRecorder>()->SetEnabled(false);
    Steps(1);
    EXPECT_EQ(Count("Gate:enter:Mover"), 1u);
}

// One way to take a side out of a pair that still overlaps, and the way to bring it back. The
// second function is empty where the side is destroyed and cannot return.
struct Departure
{
    const char* name;
    std::function<void(Triggers&, GameObject& mover, GameObject& gate, Collider& moverCollider, Collider& gateCollider)>
        leave;
    std::function<void(GameObject& mover, GameObject& gate, Collider& moverCollider, Collider& gateCollider)> back;
};

class TriggerDepartures : public Triggers, public testing::WithParamInterface<Departure>
{};

TEST_P(TriggerDepartures, NoExitWhenAColliderLeavesInsideAndANewEnterWhenItReturns)
{
    const Departure& d = GetParam();
    Build(Mover::Kinematic, 0.0f);
    Steps(1);
    ASSERT_EQ(Count("Gate:enter:Mover"), 1u);
    // Drops the first enters, so the journal now shows only what leaving and returning cause.
    Journal().clear();

    d.leave(*this, *mover, *gate, *moverCollider, *gateCollider);
    // Several steps, so that an exit sent late would show up as well.
    Steps(5);
    EXPECT_EQ(Journal(), Strings{});
    // An empty std::function tests false, and calling it would throw.
    if (!d.back) return;

    d.back(*mover, *gate, *moverCollider, *gateCollider);
    Steps(1);
    // The mover has stayed at the gate's centre, so these enters come from the return and not from
    // movement.
    const Strings again = {"Gate:enter:Mover", "Mover:enter:Gate"};
    EXPECT_EQ(Journal(), again);
    // And leaving normally afterwards is an ordinary exit.
    Journal().clear();
    mover->GetTransform().SetPosition({0, 0, 10});
    Steps(1);
    const Strings exit = {"Gate:exit:Mover", "Mover:exit:Gate"};
    EXPECT_EQ(Journal(), exit);
}

// The ways cover both sides of the pair, through the whole object or just its collider, by
// switching off or by destroying.
INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerDepartures,
    testing::Values(
        Departure{"DeactivateBody",
                  [](Triggers&, GameObject& m, GameObject&, Collider&, Collider&) { m.SetActive(false); },
                  [](GameObject& m, GameObject&, Collider&, Collider&) { m.SetActive(true); }},
        Departure{"DisableBodyCollider",
                  [](Triggers&, GameObject&, GameObject&, Collider& mc, Collider&) { mc.SetEnabled(false); },
                  [](GameObject&, GameObject&, Collider& mc, Collider&) { mc.SetEnabled(true); }},
        Departure{"DeactivateTrigger",
                  [](Triggers&, GameObject&, GameObject& g, Collider&, Collider&) { g.SetActive(false); },
                  [](GameObject&, GameObject& g, Collider&, Collider&) { g.SetActive(true); }},
        Departure{"DisableTriggerCollider",
                  [](Triggers&, GameObject&, GameObject&, Collider&, Collider& gc) { gc.SetEnabled(false); },
                  [](GameObject&, GameObject&, Collider&, Collider& gc) { gc.SetEnabled(true); }},
        Departure{"DestroyBody",
                  [](Triggers&, GameObject& m, GameObject&, Collider&, Collider&) { m.GetScene().Destroy(m); },
                  nullptr},
        Departure{"DestroyTriggerCollider",
                  [](Triggers&, GameObject&, GameObject& g, Collider&, Collider& gc) { g.GetScene().Destroy(gc); },
                  nullptr}),
    [](const testing::TestParamInfo<Departure>& tested) { return std::string(tested.param.name); });

TEST_F(Triggers, DisablingAndEnablingBetweenStepsSendsAFreshEnter)
{
    Build(Mover::Kinematic, 0.0f);
    Steps(1);
    Journal().clear();
    // Both calls fall between two steps, so the overlap looks the same at either step. The pair
    // must still end at the disabling, without an exit, and be found anew.
    gateCollider->SetEnabled(false);
    gateCollider->SetEnabled(true);
    Steps(1);
    const Strings again = {"Gate:enter:Mover", "Mover:enter:Gate"};
    EXPECT_EQ(Journal(), again);
}

struct PairCase
{
    const char* name;
    bool aTrigger;
    int aBody; // 0 none, 1 kinematic, 2 dynamic
    bool bTrigger;
    int bBody;
    // Whether both sides are expected to get an enter.
    bool events;
};

class TriggerRequirements : public PhysicsScene, public testing::WithParamInterface<PairCase>
{};

TEST_P(TriggerRequirements, NeedATriggerOnOneSideAndABodyOnOne)
{
    const PairCase& c = GetParam();
    auto make = [&](const char* name, float x, bool trigger, int body) {
        GameObject& o = Object(name, {x, 0, 0});
        AddBox(o, {1, 1, 1}, trigger);
        // 0 adds no body, 1 gives a kinematic and 2 a dynamic one, without gravity so that nothing
        // falls out of place.
        if (body) AddBody(o, body == 1, false);
        o.AddComponent<TriggerRecorder>();
    };
    make("A", 0.0f, c.aTrigger, c.aBody);
    // Unit boxes 0.5 apart overlap from the start, so missing events are down to the kinds of
    // collider and not to distance.
    make("B", 0.5f, c.bTrigger, c.bBody);
    Steps(2);
    EXPECT_EQ(Count("A:enter:B"), c.events ? 1u : 0u);
    EXPECT_EQ(Count("B:enter:A"), c.events ? 1u : 0u);
    // The total rules out exits and repeated enters too.
    EXPECT_EQ(Journal().size(), c.events ? 2u : 0u);
}

// Events are due when at least one side is a trigger and at least one has a body. Two static
// triggers lack a body and two kinematic solids lack a trigger, while a kinematic trigger against
// a static solid meets both conditions from one side.
INSTANTIATE_TEST_SUITE_P(Pairs, TriggerRequirements,
                         testing::Values(PairCase{"StaticTriggerStaticSolid", true, 0, false, 0, false},
                                         PairCase{"StaticTriggers", true, 0, true, 0, false},
                                         PairCase{"KinematicSolidStaticSolid", false, 1, false, 0, false},
                                         PairCase{"KinematicSolids", false, 1, false, 1, false},
                                         PairCase{"StaticTriggerKinematicSolid", true, 0, false, 1, true},
                                         PairCase{"KinematicTriggerStaticSolid", true, 1, false, 0, true},
                                         PairCase{"KinematicTriggers", true, 1, true, 1, true},
                                         PairCase{"StaticTriggerDynamicSolid", true, 0, false, 2, true}),
                         [](const testing::TestParamInfo<PairCase>& tested) { return std::string(tested.param.name); });

TEST_F(Triggers, CollidersOfOneBodyDoNotTriggerEachOther)
{
    GameObject& root = Object("Root", {0, 0, 0});
    AddBody(root, true, false);
    AddBox(root, {1, 1, 1});
    root.AddComponent<TriggerRecorder>();
    GameObject& sensor = GetScene().CreateGameObject("Sensor", &root.GetTransform());
    // This pair has a trigger and a body, so it would qualify by kind. It gives nothing because
    // the child's collider belongs to the same body as the root's box.
    AddSphere(sensor, 1.0f, true);
    sensor.AddComponent<TriggerRecorder>();
    Steps(2);
    EXPECT_EQ(Journal(), Strings{});
}

TEST_F(Triggers, IgnoredLayerPairsGiveNothingUntilRestored)
{
    Build(Mover::Kinematic, 0.0f);
    gate->SetLayer(8);
    mover->SetLayer(9);
    // Set as (9, 8) but read and lifted as (8, 9): the order of the layers must not matter.
    Physics::IgnoreLayerCollision(9, 8);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9));
    Steps(2);
    EXPECT_EQ(Journal(), Strings{});
    // Nothing moves here, so lifting the rule alone must bring the enter at the next step.
    Physics::IgnoreLayerCollision(8, 9, false);
    Steps(1);
    EXPECT_EQ(Count("Gate:enter:Mover"), 1u);
}

struct Reaction
{
    const char* name;
    std::function<void(TriggerRecorder& self, Collider& other)> onGateEnter;
    bool gateHearsOther; // a deactivated object receives nothing more
};

class TriggerReactions : public Triggers, public testing::WithParamInterface<Reaction>
{};

TEST_P(TriggerReactions, CallbacksMayDestroyOrDeactivateDuringDelivery)
{
    Build(Mover::Kinematic, 0.0f);
    // A second body inside, so delivery goes on after the reaction.
    GameObject& other = Object("Other", {0.2f, 0, 0});
    AddSphere(other, 0.3f);
    AddBody(other, true, false);
    other.AddComponent<TriggerRecorder>();
    // The case's function is copied into the handler and runs for Mover only, so Other's arrival
    // sets off no second reaction. It is called last because it may destroy the collider, which
    // must not be read afterwards.
    gate->GetComponent<TriggerRecorder>()->onEnter = [f = GetParam().onGateEnter](TriggerRecorder& self, Collider& c) {
        if (c.Name() == "Mover") f(self, c);
    };
    // A raw pointer could not tell whether the mover was destroyed; the Ref then gives null.
    const Ref<GameObject> moverRef(*mover);
    Steps(1);
    EXPECT_EQ(Count("Gate:enter:Mover"), 1u);
    EXPECT_EQ(Count("Gate:enter:Other"), GetParam().gateHearsOther ? 1u : 0u);
    // Other is told in each case, even when the gate was deactivated during delivery: that
    // silences the gate as a receiver, not the rest of the delivery.
    EXPECT_EQ(Count("Other:enter:Gate"), 1u);
    Steps(3);
    // A mover that survived is taken out of the gate. Its pair ended with the reaction, so neither
    // side may get an exit.
    if (GameObject* m = moverRef.Get()) m->GetTransform().SetPosition({0, 0, 20});
    Steps(2);
    EXPECT_EQ(Count("Gate:exit:Mover"), 0u);
    EXPECT_EQ(Count("Mover:exit:Gate"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Reactions, TriggerReactions,
    testing::Values(
        Reaction{"DeactivateOther", [](TriggerRecorder&, Collider& c) { c.GetGameObject().SetActive(false); }, true},
        Reaction{"DisableOtherCollider", [](TriggerRecorder&, Collider& c) { c.SetEnabled(false); }, true},
        Reaction{"DestroyOther",
                 [](TriggerRecorder& self, Collider& c) { self.GetGameObject().GetScene().Destroy(c.GetGameObject()); },
                 true},
        Reaction{"DestroyOtherNow",
                 [](TriggerRecorder& self, Collider& c) {
                     // The object goes away inside the callback that reports it, so delivery has
                     // to carry on without touching it.
                     self.GetGameObject().GetScene().DestroyImmediate(c.GetGameObject());
                 },
                 true},
        Reaction{"DeactivateGate", [](TriggerRecorder& self, Collider&) { self.GetGameObject().SetActive(false); },
                 false}),
    [](const testing::TestParamInfo<Reaction>& tested) { return std::string(tested.param.name); });

} // namespace

/*
 * Runs the rigid body simulation step by step and compares velocities, positions and sleep state
 * with values worked out by hand. The fixture's tests build a scene, advance it in steps of 0.02 s
 * and then read the body or its transform, because forces and MovePosition act in the step and not
 * in the call. They cover free fall, coming to rest, stacking, pushing and ignored layers. The
 * determinism test stands apart from the fixture: it builds an engine of its own twice and
 * compares the two runs.
 */
#include "PhysicsScene.h"

#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using physics_test::PhysicsScene;

namespace {

struct ForceCase
{
    const char* name;
    ForceMode mode;
    Vector3 force;
    float mass;
    Vector3 velocity; // after one step of 0.02 s without gravity
};

class Forces : public PhysicsScene, public testing::WithParamInterface<ForceCase>
{};

TEST_P(Forces, ChangeVelocityAtTheNextStep)
{
    const ForceCase& c = GetParam();
    GameObject& o = Object("Body", {0, 10, 0});
    AddSphere(o, 0.5f);
    // The two flags make the body dynamic and switch gravity off, so the force is the sole cause
    // of its velocity.
    Rigidbody& body = AddBody(o, false, false);
    body.SetMass(c.mass);
    Steps(1);
    body.AddForce(c.force, c.mode);
    EXPECT_EQ(body.Velocity(), Vector3::Zero()); // queued until the step
    Steps(1);
    EXPECT_NEAR(body.Velocity().x, c.velocity.x, 1e-5f);
    EXPECT_NEAR(body.Velocity().y, c.velocity.y, 1e-5f);
    EXPECT_NEAR(body.Velocity().z, c.velocity.z, 1e-5f);
    // A force acts over one step only; an impulse's velocity stays.
    Steps(1);
    EXPECT_NEAR(body.Velocity().x, c.velocity.x, 1e-5f);
}

// Impulse divides by mass: 2 / 4 = 0.5. Force also scales by the step: 50 * 0.02 / 2 = 0.5.
// Acceleration scales by the step but not by mass: 50 * 0.02 = 1 even for mass 5. VelocityChange
// is taken as it is.
INSTANTIATE_TEST_SUITE_P(
    Modes, Forces,
    testing::Values(ForceCase{"ImpulseOnUnitMass", ForceMode::Impulse, {2, 0, 0}, 1, {2, 0, 0}},
                    ForceCase{"ImpulseOnHeavyBody", ForceMode::Impulse, {2, 0, 0}, 4, {0.5f, 0, 0}},
                    ForceCase{"VelocityChangeIgnoresMass", ForceMode::VelocityChange, {2, 0, 1}, 4, {2, 0, 1}},
                    ForceCase{"ForceOverOneStep", ForceMode::Force, {50, 0, 0}, 1, {1, 0, 0}},
                    ForceCase{"ForceOnHeavyBody", ForceMode::Force, {50, 0, 0}, 2, {0.5f, 0, 0}},
                    ForceCase{"AccelerationIgnoresMass", ForceMode::Acceleration, {50, 0, 0}, 5, {1, 0, 0}}),
    [](const testing::TestParamInfo<ForceCase>& tested) { return std::string(tested.param.name); });

TEST_F(PhysicsScene, GravityAcceleratesAFreeBody)
{
    GameObject& o = Object("Body", {0, 100, 0});
    AddSphere(o, 0.5f);
    Rigidbody& body = AddBody(o, false);
    Steps(10);
    // Ten steps of 0.02 s make 0.2 s, so the speed is about 1.962 downwards.
    EXPECT_NEAR(body.Velocity().y, -9.81f * 0.2f, 1e-4f);
    // Semi-implicit Euler: each step moves by the velocity after that step's gravity.
    EXPECT_NEAR(o.GetTransform().Position().y, 100.0f - 9.81f * 0.02f * 0.02f * 55.0f, 1e-3f);
}

struct DropCase
{
    const char* name;
    int shape; // 0 box, 1 sphere, 2 capsule
    // Height of the centre when the shape rests on ground whose top is at y = 0.
    float restHeight;
};

class Drops : public PhysicsScene, public testing::WithParamInterface<DropCase>
{};

// 150 steps are 3 s, and the fall takes about 0.7 s, which leaves time to settle and fall asleep.
TEST_P(Drops, ADroppedBodyComesToRestOnTheGround)
{
    const DropCase& c = GetParam();
    Ground(0.0f);
    GameObject& o = Object("Piece", {0.3f, 3.0f, -0.2f});
    switch (c.shape) {
    case 0:
        AddBox(o, {1, 1, 1});
        break;
    case 1:
        AddSphere(o, 0.4f);
        break;
    default: {
        auto& capsule = o.AddComponent<CapsuleCollider>();
        capsule.SetRadius(0.25f);
        // The height includes the round ends: upright, the centre rests at 1.5 / 2 = 0.75, while
        // lying down it would rest at the radius, 0.25.
        capsule.SetHeight(1.5f);
        break;
    }
    }
    Rigidbody& body = AddBody(o, false);
    Steps(150);
    EXPECT_TRUE(body.IsSleeping());
    // Exactly zero, not a small remainder: the position below must stay equal over 50 more steps.
    EXPECT_EQ(body.Velocity(), Vector3::Zero());
    const Vector3 p = o.GetTransform().Position();
    EXPECT_NEAR(p.y, c.restHeight, 0.01f);
    // Contact with flat ground must not push the body sideways, so x and z keep their starting
    // values.
    EXPECT_NEAR(p.x, 0.3f, 1e-3f);
    EXPECT_NEAR(p.z, -0.2f, 1e-3f);
    // At rest it stays exactly where it is.
    Steps(50);
    EXPECT_EQ(o.GetTransform().Position(), p);
}

INSTANTIATE_TEST_SUITE_P(Shapes, Drops,
                         testing::Values(DropCase{"Box", 0, 0.5f}, DropCase{"Sphere", 1, 0.4f},
                                         DropCase{"Capsule", 2, 0.75f}),
                         [](const testing::TestParamInfo<DropCase>& tested) { return std::string(tested.param.name); });

TEST_F(PhysicsScene, ASleepingBodyFallsWhenItsGroundGoesAway)
{
    GameObject& ground = Ground(0.0f);
    GameObject& o = Object("Box", {0, 0.5f, 0});
    AddBox(o, {1, 1, 1});
    Rigidbody& body = AddBody(o, false);
    Steps(60);
    ASSERT_TRUE(body.IsSleeping());
    ground.SetActive(false);
    // 15 steps of free fall cover about 0.47, from 0.5 to roughly 0.03. A height below 0.3
    // therefore also requires the body to wake soon after the ground goes.
    Steps(15);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_LT(o.GetTransform().Position().y, 0.3f);
}

TEST_F(PhysicsScene, AStackOfBoxesSettles)
{
    Ground(0.0f);
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 4; ++i) {
        // The boxes start with gaps of 0.1 between them and below the lowest, so the stack has to
        // land on itself before the centres settle at 0.5, 1.5, 2.5 and 3.5.
        GameObject& o = Object("Box" + std::to_string(i), {0, 0.6f + 1.1f * float(i), 0});
        AddBox(o, {1, 1, 1});
        bodies.push_back(&AddBody(o, false));
    }
    Steps(250);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(bodies[std::size_t(i)]->IsSleeping()) << i;
        EXPECT_NEAR(bodies[std::size_t(i)]->Position().y, 0.5f + float(i), 0.03f) << i;
    }
}

TEST_F(PhysicsScene, AMovingKinematicBodyPushesADynamicOne)
{
    GameObject& pusher = Object("Pusher", {-2, 0, 0});
    AddBox(pusher, {1, 1, 1});
    AddBody(pusher, true);
    GameObject& ball = Object("Ball", {0, 0, 0});
    AddSphere(ball, 0.5f);
    Rigidbody& body = AddBody(ball, false, false);
    for (int i = 0; i < 40; ++i) {
        // Moving the transform by 0.05 per step of 0.02 s amounts to 2.5 units per second, the
        // speed the ball must take on. The surfaces meet after 20 steps and the other 20 push.
        pusher.GetTransform().Translate({0.05f, 0, 0});
        Steps(1);
    }
    // The ball is ahead of the pusher, not inside it, and travels with it.
    const float gap = ball.GetTransform().Position().x - pusher.GetTransform().Position().x;
    // Half the box plus the ball's radius is 1.0; an overlap of 0.02 is tolerated.
    EXPECT_GE(gap, 1.0f - 0.02f);
    EXPECT_NEAR(body.Velocity().x, 2.5f, 0.3f);
}

TEST_F(PhysicsScene, FallingBodiesDoNotPassThroughEachOther)
{
    Ground(0.0f);
    GameObject& low = Object("Low", {0, 0.5f, 0});
    AddBox(low, {1, 1, 1});
    AddBody(low, false);
    GameObject& high = Object("High", {0, 6.0f, 0});
    AddSphere(high, 0.5f);
    Rigidbody& highBody = AddBody(high, false);
    // At this speed the sphere covers 0.4 or more per step, a large part of the box's height of 1.
    // It must still end on top, at 1.0 + 0.5 = 1.5.
    highBody.SetVelocity({0, -20, 0});
    Steps(100);
    EXPECT_NEAR(high.GetTransform().Position().y, 1.5f, 0.03f);
    EXPECT_NEAR(low.GetTransform().Position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsScene, MovePositionTakesEffectAtTheNextStep)
{
    GameObject& o = Object("Mover", {0, 0, 0});
    AddBox(o, {1, 1, 1});
    Rigidbody& body = AddBody(o, true);
    Steps(1);
    body.MovePosition({0, 0, 1});
    // The call only sets a target; the transform stays put until the step, which then lands
    // exactly on it.
    EXPECT_EQ(o.GetTransform().Position(), Vector3::Zero());
    Steps(1);
    EXPECT_EQ(o.GetTransform().Position(), Vector3(0, 0, 1));
}

TEST_F(PhysicsScene, IgnoredLayersDoNotCollide)
{
    GameObject& ground = Ground(0.0f);
    ground.SetLayer(8);
    GameObject& o = Object("Box", {0, 0.5f, 0});
    o.SetLayer(9);
    AddBox(o, {1, 1, 1});
    AddBody(o, false);
    // Set before the first step, so the box resting on the ground gets no support at all. In 20
    // steps it falls about 0.82, from 0.5 to -0.32.
    Physics::IgnoreLayerCollision(8, 9);
    Steps(20);
    EXPECT_LT(o.GetTransform().Position().y, 0.0f);
}

TEST_F(PhysicsScene, RejectsANonPositiveMass)
{
    GameObject& o = Object("Body", {0, 0, 0});
    Rigidbody& body = AddBody(o, false, false);
    body.SetMass(3.0f);
    body.SetMass(0.0f);
    body.SetMass(-1.0f);
    // NaN compares false with any number, so a plain test for mass <= 0 would let it in. Each
    // refused value must leave the earlier 3 in place.
    body.SetMass(NAN);
    EXPECT_EQ(body.Mass(), 3.0f);
}

// Two runs of the same scene give the same numbers, bit for bit.
std::vector<Vector3> RunPile()
{
    // The engine is local, so it is gone on return; the positions are copied out by value because
    // the bodies go with it.
    Engine eng;
    Scene& scene = eng.GetScene();
    GameObject& ground = scene.CreateGameObject("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({20, 1, 20});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 12; ++i) {
        GameObject& o = scene.CreateGameObject("Piece" + std::to_string(i));
        // The offsets repeat after 3 and 4 pieces, so the 12 pieces stand in 12 different columns
        // and land on each other off centre. Piece 5 starts at (0.74, 7, 0.21).
        o.GetTransform().SetPosition({0.37f * float(i % 3), 1.0f + 1.2f * float(i), 0.21f * float(i % 4)});
        if (i % 2)
            o.AddComponent<SphereCollider>().SetRadius(0.45f);
        else
            o.AddComponent<BoxCollider>();
        bodies.push_back(&o.AddComponent<Rigidbody>());
    }
    // 120 frames of 1/60 s simulate 2 s.
    for (int f = 0; f < 120; ++f)
        eng.Frame(1.0 / 60.0);
    std::vector<Vector3> out;
    for (Rigidbody* b : bodies)
        out.push_back(b->Position());
    return out;
}

// The runs follow one another and are compared for equality, because a tolerance would hide small
// differences in contact order or rounding. The index printed on failure is the piece's creation
// order.
TEST(PhysicsDeterminism, SameSceneSameResults)
{
    const std::vector<Vector3> first = RunPile();
    const std::vector<Vector3> second = RunPile();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], second[i]) << i;
}

} // namespace

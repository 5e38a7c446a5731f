/*
 * Puts a character controller into small scenes and checks where it ends up, whether it counts as
 * grounded and which collision flags it returns. Several tests spawn the body at standing height,
 * walk a few idle frames until it is grounded, then push it for a counted number of frames. A
 * frame lasts 0.02 s, so an unblocked body covers frames * 0.02 * speed, and the expected
 * positions follow from that. Step and slope limits are probed by parameterised tests built on the
 * same fixture.
 */
#include "PhysicsScene.h"

#include "engine/core/Log.h"

#include <cmath>
#include <string>

using namespace engine;
using physics_test::Count;
using physics_test::PhysicsScene;
using physics_test::TriggerRecorder;

namespace {

// Default body: radius 0.5, height 2, skin 0.08; standing on ground at y = 0 its centre is at 1.08.
constexpr float kStandHeight = 1.08f;

// GoogleTest builds a new fixture for each test, so the fall speed starts at zero every time. It
// belongs to the fixture and not to a controller: two controllers walked in one test would share
// it.
class Character : public PhysicsScene
{
protected:
    CharacterController& Spawn(Vector3 at)
    {
        GameObject& o = Object("Player", at);
        return o.AddComponent<CharacterController>();
    }
    // One frame of the game's own movement: horizontal velocity plus accumulated gravity, as the runner does.
    CollisionFlags Walk(CharacterController& cc, Vector3 velocity)
    {
        Steps(1);
        // Has to equal the frame time that Steps() passes to the engine, or distances per frame no
        // longer match.
        const float dt = 0.02f;
        // IsGrounded() still reflects the previous move here. On the ground the speed restarts at
        // one frame of gravity, about -0.196, which presses the body down by 0.004 per frame and
        // keeps the contact; in the air it keeps growing.
        _fall = cc.IsGrounded() ? -9.81f * dt : _fall - 9.81f * dt;
        // The y of the given velocity is dropped; vertical motion comes from the fall speed alone.
        return cc.Move(Vector3{velocity.x, _fall, velocity.z} * dt);
    }
    Vector3 At(const CharacterController& cc) const { return cc.GetTransform().Position(); }

    float _fall = 0.0f;
};

TEST_F(Character, StaysOnTheGroundWhileWalking)
{
    Ground(0.0f);
    CharacterController& cc = Spawn({0, kStandHeight + 0.05f, 0});
    // Falling adds 0.0039 more each frame, so five frames cover about 0.059 and close the 0.05
    // gap; ten leave room to settle.
    for (int i = 0; i < 10; ++i)
        Walk(cc, {0, 0, 0});
    ASSERT_TRUE(cc.IsGrounded());
    for (int i = 0; i < 100; ++i) {
        Walk(cc, {1.5f, 0, 4});
        ASSERT_TRUE(cc.IsGrounded()) << i;
        ASSERT_NEAR(At(cc).y, kStandHeight, 2e-3f) << i;
    }
    // 100 frames * 0.02 s * 4 = 8 along z, and with 1.5 it makes 3 along x. Ground contact must
    // not slow the walk.
    EXPECT_NEAR(At(cc).z, 8.0f, 1e-3f);
    EXPECT_NEAR(At(cc).x, 3.0f, 1e-3f);
    EXPECT_NEAR(cc.Velocity().z, 4.0f, 1e-2f);
}

TEST_F(Character, SimpleMoveFollowsTheGroundWithGravity)
{
    Ground(0.0f);
    // Starts half a unit up, so the same run covers both the fall and the walk.
    CharacterController& cc = Spawn({0, kStandHeight + 0.5f, 0});
    bool grounded = false;
    for (int i = 0; i < 80; ++i) {
        Steps(1);
        // The upward 5 must have no effect: the body still has to end at standing height. The
        // variable keeps the result of the last call only.
        grounded = cc.SimpleMove({0, 5, 2});
    }
    EXPECT_TRUE(grounded);
    EXPECT_NEAR(At(cc).y, kStandHeight, 2e-3f);
    // All 80 frames count, including the airborne ones, so horizontal speed has to be the same
    // while falling: 80 * 0.02 * 2 = 3.2.
    EXPECT_NEAR(At(cc).z, 80 * 0.02f * 2, 1e-2f);
}

TEST_F(Character, SlidesAlongAWall)
{
    Ground(0.0f);
    GameObject& wall = Object("Wall", {2, 1, 0});
    AddBox(wall, {1, 4, 40}); // face at x = 1.5
    CharacterController& cc = Spawn({0.5f, kStandHeight, -5});
    bool sides = false;
    for (int i = 0; i < 60; ++i) {
        const CollisionFlags flags = Walk(cc, {3, 0, 3});
        // Remembers a side hit from any frame, since the test does not demand one in every frame.
        sides = sides || HasFlag(flags, CollisionFlags::Sides);
        // The centre stays a radius and a skin away from the face: 1.5 - 0.5 - 0.08 = 0.92.
        // Checked per frame, so a brief dip into the wall fails too.
        ASSERT_LE(At(cc).x, 1.5f - 0.5f - 0.08f + 1e-3f) << i;
    }
    EXPECT_TRUE(sides);
    EXPECT_TRUE(cc.IsGrounded());
    // The wall takes only the part of the motion that goes into it.
    EXPECT_NEAR(At(cc).z, -5 + 60 * 0.02f * 3, 1e-2f);
    EXPECT_NEAR(At(cc).x, 1.5f - 0.5f - 0.08f, 5e-3f);
}

TEST_F(Character, IsAirborneAfterWalkingOffALedge)
{
    Ground(0.0f, {4, 1, 4}); // ends at z = 2
    CharacterController& cc = Spawn({0, kStandHeight, 0});
    for (int i = 0; i < 5; ++i)
        Walk(cc, {0, 0, 0});
    ASSERT_TRUE(cc.IsGrounded());
    // Negative means the body has not left the ground yet. That works because z starts at 0 and
    // only grows here.
    float leftAt = -1.0f;
    for (int i = 0; i < 60; ++i) {
        Walk(cc, {0, 0, 3});
        if (!cc.IsGrounded() && leftAt < 0.0f) leftAt = At(cc).z;
        if (leftAt >= 0.0f) {
            // Once off the ledge, the body must not report ground again in a later frame.
            EXPECT_FALSE(cc.IsGrounded()) << i;
        }
    }
    // Grounded while the capsule's foot is over the edge, airborne soon after.
    EXPECT_GE(leftAt, 2.0f - 0.05f);
    EXPECT_LE(leftAt, 2.0f + 0.6f);
    EXPECT_LT(At(cc).y, kStandHeight - 1.0f);
}

struct StepCase
{
    const char* name;
    float height;
    bool climbs;
};

// Character is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class StepClimbing : public Character, public testing::WithParamInterface<StepCase>
{};

TEST_P(StepClimbing, ClimbsUpToTheStepOffset)
{
    const StepCase& c = GetParam();
    Ground(0.0f);
    // Centred at half its height, so the step's underside rests on the ground.
    GameObject& step = Object("Step", {0, c.height * 0.5f, 5});
    AddBox(step, {4, c.height, 4}); // front face at z = 3
    CharacterController& cc = Spawn({0, kStandHeight, 0});
    for (int i = 0; i < 5; ++i)
        Walk(cc, {0, 0, 0});
    // Unblocked, 75 frames * 0.06 end at z = 4.5, which is on top of the step.
    for (int i = 0; i < 75; ++i)
        Walk(cc, {0, 0, 3});
    if (c.climbs) {
        EXPECT_NEAR(At(cc).y, kStandHeight + c.height, 5e-3f);
        EXPECT_GT(At(cc).z, 4.0f);
    } else {
        EXPECT_NEAR(At(cc).y, kStandHeight, 5e-3f);
        EXPECT_LE(At(cc).z, 3.0f - 0.5f - 0.08f + 1e-3f);
    }
    EXPECT_TRUE(cc.IsGrounded());
}

// The expected results place the limit between 0.29 and 0.6.
INSTANTIATE_TEST_SUITE_P(Heights, StepClimbing,
                         testing::Values(StepCase{"Low", 0.2f, true}, StepCase{"AtTheOffset", 0.29f, true},
                                         StepCase{"High", 0.6f, false}),
                         [](const testing::TestParamInfo<StepCase>& tested) { return std::string(tested.param.name); });

struct SlopeCase
{
    const char* name;
    float degrees;
    bool climbs;
};

class Slopes : public Character, public testing::WithParamInterface<SlopeCase>
{};

TEST_P(Slopes, WalksUpSlopesWithinTheLimitOnly)
{
    const SlopeCase& c = GetParam();
    Ground(0.0f);
    // A ramp whose top face rises towards +z from the ground at z = 2.
    const float a = c.degrees * Mathf::Deg2Rad;
    // Unit vectors across and along the ramp. The centre lies half a thickness below the surface
    // and half a length up the slope from z = 2, which puts the lower edge of the top face exactly
    // there.
    const Vector3 up{0, std::cos(a), -std::sin(a)};
    const Vector3 forward{0, std::sin(a), std::cos(a)};
    GameObject& ramp = Object("Ramp", Vector3{0, 0, 2} - up * 0.5f + forward * 6.0f);
    // The sign has to agree with the vectors above, so that the box's own forward axis rises.
    ramp.GetTransform().SetEulerAngles({-c.degrees, 0, 0});
    AddBox(ramp, {6, 1, 12});
    CharacterController& cc = Spawn({0, kStandHeight, 0});
    for (int i = 0; i < 5; ++i)
        Walk(cc, {0, 0, 0});
    for (int i = 0; i < 100; ++i)
        Walk(cc, {0, 0, 3});
    if (c.climbs) {
        // Flat walking would reach z = 6. At 20 degrees, z = 6 means a rise of about 4 * 0.364 =
        // 1.46, which clears the height bound below.
        EXPECT_GT(At(cc).z, 4.0f);
        EXPECT_GT(At(cc).y, kStandHeight + 1.0f);
        EXPECT_TRUE(cc.IsGrounded());
    } else {
        EXPECT_LT(At(cc).z, 2.5f);
        EXPECT_LT(At(cc).y, kStandHeight + 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, Slopes,
                         testing::Values(SlopeCase{"Gentle", 20.0f, true}, SlopeCase{"NearTheLimit", 40.0f, true},
                                         SlopeCase{"TooSteep", 60.0f, false}),
                         [](const testing::TestParamInfo<SlopeCase>& tested) {
                             return std::string(tested.param.name);
                         });

TEST_F(Character, HitsTheCeilingWhenMovingUp)
{
    Ground(0.0f);
    GameObject& ceiling = Object("Ceiling", {0, 3.0f, 0});
    AddBox(ceiling, {10, 1, 10}); // bottom at 2.5
    CharacterController& cc = Spawn({0, kStandHeight, 0});
    // One unit up would put the centre at 2.08, but the ceiling stops it at 2.5 - 1 - 0.08 = 1.42.
    const CollisionFlags flags = cc.Move({0, 1, 0});
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Above));
    EXPECT_NEAR(At(cc).y, 2.5f - 1.0f - 0.08f, 5e-3f);
}

TEST_F(Character, PassesThroughTriggersAndReportsThem)
{
    Ground(0.0f);
    GameObject& gate = Object("Gate", {0, 1, 3});
    AddBox(gate, {4, 2, 0.5f}, true);
    gate.AddComponent<TriggerRecorder>();
    CharacterController& cc = Spawn({0, kStandHeight, 0});
    // Recorders sit on both objects because each side of the trigger pair has to be told.
    cc.GetGameObject().AddComponent<TriggerRecorder>();
    for (int i = 0; i < 100; ++i)
        Walk(cc, {0, 0, 3});
    EXPECT_GT(At(cc).z, 5.0f);
    // Exactly one entry, although the body overlaps the gate for many frames.
    EXPECT_EQ(Count("Gate:enter:Player"), 1u);
    EXPECT_EQ(Count("Player:enter:Gate"), 1u);
    EXPECT_EQ(Count("Gate:exit:Player"), 1u);
}

TEST_F(Character, IgnoresItsOwnCollidersAndIgnoredLayers)
{
    Ground(0.0f);
    CharacterController& cc = Spawn({0, kStandHeight, 0});
    // A child of the player that encloses its body; colliding with it would pin the controller in
    // place.
    GameObject& shield = GetScene().CreateGameObject("Shield", &cc.GetTransform());
    AddBox(shield, {3, 3, 3});
    GameObject& wall = Object("Glass", {0, 1, 2});
    wall.SetLayer(12);
    AddBox(wall, {4, 4, 0.5f});
    // The glass spans z = 1.75 to 2.25. The ground stays solid because only the pair of layers 0
    // and 12 is ignored.
    Physics::IgnoreLayerCollision(0, 12);
    for (int i = 0; i < 60; ++i)
        Walk(cc, {0, 0, 3});
    EXPECT_GT(At(cc).z, 3.0f);
    EXPECT_TRUE(cc.IsGrounded());
}

TEST_F(Character, MoveOnADisabledControllerDoesNothing)
{
    CharacterController& cc = Spawn({0, 0, 0});
    cc.SetEnabled(false);
    std::vector<std::string> errors;
    // Has to be in place before the move, so that the error line it logs is caught.
    ScopedLogSink sink([&](LogChannel channel, std::string_view line) {
        if (channel == LogChannel::Error) errors.emplace_back(line);
    });
    EXPECT_EQ(cc.Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(At(cc), Vector3::Zero());
    EXPECT_EQ(errors.size(), 1u);
}

} // namespace

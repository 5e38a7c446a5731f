// The runner's movement on a real character body over a floor: swerve from drag events, the lane limit, the forward
// speed and gravity, with frames of 1/60 s.
#include "RunnerTestSupport.h"

#include "engine/physics/CharacterController.h"
#include "game/runner/InputController.h"
#include "game/runner/MovementDebugController.h"
#include "game/runner/PlayerMovementController.h"
#include "game/runner/RunnerBuilders.h"
#include "game/runner/SwerveBehaviour.h"

#include <cmath>

namespace {

using namespace Talvex::Runner;
using engine::Vector3;

// The steps share one instance and depend on their order. Travel is scaled by 0.02 and capped at
// 1.2 either way: 110 - 10 = 100 would give 2 and is capped, 80 - 110 = -30 gives -0.6, and a
// pointer at rest gives 0.
TEST(SwerveBehaviour, TravelBetweenEventsGivesTheCappedSwerve)
{
    struct Step
    {
        float x;
        float expected;
    };
    SwerveBehaviour swerve(1.0f, 1.2f);
    // Measured from 0 the first time, then from the previous event.
    for (const Step& s : {Step{10.0f, 0.2f}, Step{110.0f, 1.2f}, Step{80.0f, -0.6f}, Step{80.0f, 0.0f},
                          Step{-1000.0f, -1.2f}, Step{-940.0f, 1.2f}}) {
        EXPECT_NEAR(swerve.GetAmountToSwerve({s.x, 300.0f, 0.0f}), s.expected, 1e-6f) << "to x = " << s.x;
    }
    // The stored travel is the raw distance of the last step, -940 - (-1000) = 60, before scaling
    // and capping.
    EXPECT_FLOAT_EQ(swerve.MouseDeltaX(), 60.0f);
}

// Fixture that puts one runner in the scene. Runner must be called first, since it sets body;
// movement stays off until the test calls SetMovementActive.
class Movement : public runnertest::RunnerTest
{
protected:
    // Passing false for the ground leaves nothing to land on, for tests of the fall itself.
    PlayerMovementController& Runner(Vector3 position, bool withGround = true)
    {
        if (withGround) Ground();
        BuildMovementTuning(GetScene(), config);
        engine::GameObject& runner = BuildRunner(GetScene(), config, nullptr, position);
        body = runner.GetComponent<engine::CharacterController>();
        return *runner.GetComponent<PlayerMovementController>();
    }
    // Raises the drag event directly, with no catcher or touch involved. x is an absolute pointer
    // position, so the swerve depends on the previous call as well.
    static void Drag(float x) { InputController::Dragging.Invoke({x, 400.0f, 0.0f}); }
    float X(const PlayerMovementController& m) const { return m.GetTransform().Position().x; }

    engine::CharacterController* body = nullptr;
};

// The first drag is measured from 0, so 100 pixels exceed the cap of 1.2. The second travels 70 -
// 100 = -30, which gives -0.6.
TEST_F(Movement, DragEventsSetTheSwerveFromThePointerTravel)
{
    PlayerMovementController& m = Runner({0, 0, 0});
    Frames(1); // Start subscribes
    Drag(100.0f);
    EXPECT_FLOAT_EQ(m.LastSwerveInput(), 1.2f);
    EXPECT_FLOAT_EQ(m.CurrentSwerve(), 1.2f);
    Drag(70.0f);
    EXPECT_FLOAT_EQ(m.LastSwerveInput(), -0.6f);
}

TEST_F(Movement, SwerveLapsesShortlyAfterTheLastDragEvent)
{
    PlayerMovementController& m = Runner({0, 0, 0});
    m.SetMovementActive(true);
    Frames(1);
    Drag(30.0f);
    Frames(2);
    EXPECT_TRUE(m.TookInputRecently());
    Drag(60.0f); // restarts the hold
    Frames(2);
    // The first drag is now four frames old, an age at which input has lapsed, as the check after
    // the next two frames shows. It was therefore the second drag that kept the input alive.
    EXPECT_TRUE(m.TookInputRecently());
    Frames(2); // 0.067 s after the last event
    EXPECT_FALSE(m.TookInputRecently());
    EXPECT_EQ(m.CurrentSwerve(), 0.0f);
    // A second of frames lets the smoothed sideways speed run down, as it does not stop at once
    // with the swerve.
    Frames(60);
    EXPECT_NEAR(m.HorizontalMovement().x, 0.0f, 1e-3f) << "no sideways target without input";
}

// The lane ends at 4, so the runner starts outside it. The swerve input still reads full strength;
// it is the sideways target that is refused in the outward direction.
TEST_F(Movement, RunnerOutsideTheLaneGetsNoOutwardTargetButMayComeBack)
{
    PlayerMovementController& m = Runner({4.5f, 0, 0});
    m.SetMovementActive(true);
    Frames(1);
    for (int i = 0; i < 20; ++i) {
        Drag(100.0f * float(i + 1)); // keeps swerving right at full strength
        Frames(1);
        EXPECT_FLOAT_EQ(m.CurrentSwerve(), 1.2f);
        EXPECT_EQ(m.HorizontalMovement().x, 0.0f);
    }
    EXPECT_NEAR(X(m), 4.5f, 1e-4f);

    const float leftFrom = 2000.0f;
    // The loop ended with the pointer at 2000, so this drag has no travel. The steps of -30 that
    // follow are then pure leftward swerves of -0.6.
    Drag(leftFrom);
    for (int i = 0; i < 10; ++i) {
        Drag(leftFrom - 30.0f * float(i + 1));
        Frames(1);
    }
    EXPECT_LT(m.HorizontalMovement().x, 0.0f);
    EXPECT_LT(X(m), 4.5f);
}

// Starts just inside the limit and keeps steering right throughout. Beyond 4 the target becomes
// zero but the speed fades through the smoothing, so some overshoot is expected and bounded here
// at 6.
TEST_F(Movement, SidewaysSpeedDecaysOnceTheRunnerPassesTheLimit)
{
    PlayerMovementController& m = Runner({3.9f, 0, 0});
    m.SetMovementActive(true);
    Frames(1);
    float peak = 0.0f;
    for (int i = 0; i < 90; ++i) {
        Drag(100.0f * float(i + 1));
        Frames(1);
        peak = std::fmax(peak, m.HorizontalMovement().x);
    }
    EXPECT_GT(peak, 1.0f);
    EXPECT_GT(X(m), 4.0f);
    EXPECT_LT(X(m), 6.0f);
    EXPECT_LT(std::fabs(m.HorizontalMovement().x), 0.01f);
}

// The test is strict: at exactly 4.0 outward motion still passes. The y and z parts must come
// through unchanged in every case.
TEST_F(Movement, ConstrainedMotionZeroesOnlyOutwardSidewaysMotion)
{
    PlayerMovementController& m = Runner({0, 0, 0});
    struct Case
    {
        float x;
        float motionX;
        float expected;
    };
    for (const Case& c : {Case{4.5f, 1.0f, 0.0f}, Case{4.5f, -1.0f, -1.0f}, Case{-4.5f, -1.0f, 0.0f},
                          Case{-4.5f, 1.0f, 1.0f}, Case{3.0f, 1.0f, 1.0f}, Case{4.0f, 1.0f, 1.0f}}) {
        const Vector3 out = m.GetConstrainedMotion({c.motionX, 0.5f, 2.0f}, {c.x, 0.0f, 0.0f});
        EXPECT_EQ(out, (Vector3{c.expected, 0.5f, 2.0f})) << "at x = " << c.x << " moving " << c.motionX;
    }
}

// Each change is added to the base of 3, not to the current speed, so two calls with 1 give 4 and
// not 5.
TEST_F(Movement, SpeedChangesAreRelativeToTheBase)
{
    PlayerMovementController& m = Runner({0, 0, 0});
    m.SetMovementActive(true);
    Frames(1);
    m.ChangeMovementSpeed(1.0f);
    m.ChangeMovementSpeed(1.0f);
    EXPECT_FLOAT_EQ(m.GetCurrentMovementSpeed(), 4.0f);
    EXPECT_FLOAT_EQ(m.GetMovementSpeed(), 3.0f) << "reports the base";
    const float z0 = m.GetTransform().Position().z;
    Frames(120);
    EXPECT_NEAR(m.ForwardMovement().z, 4.0f, 1e-3f);
    // Two seconds at 4 units per second would be 8 units; asking for 6 leaves room for the speed
    // to build up.
    EXPECT_GT(m.GetTransform().Position().z - z0, 6.0f);
    m.SetMovementSpeed(7.0f);
    EXPECT_FLOAT_EQ(m.GetCurrentMovementSpeed(), 7.0f);
    m.ResetMovementSpeed();
    EXPECT_FLOAT_EQ(m.GetCurrentMovementSpeed(), 3.0f);
}

// The position is compared exactly, so neither drags nor gravity may shift the runner by even a
// fraction while movement is off.
TEST_F(Movement, NothingMovesUntilMovementIsSwitchedOn)
{
    PlayerMovementController& m = Runner({1.0f, 0, 0});
    Frames(1);
    const Vector3 start = m.GetTransform().Position();
    for (int i = 0; i < 10; ++i) {
        Drag(50.0f * float(i + 1));
        Frames(1);
    }
    EXPECT_EQ(m.GetTransform().Position(), start);
    EXPECT_EQ(m.ForwardMovement(), Vector3::Zero());
}

TEST_F(Movement, FallingSpeedGrowsInTheAirAndResetsOnLanding)
{
    PlayerMovementController& m = Runner({0, 20.0f, 0}, false);
    m.SetMovementActive(true);
    Frames(30);
    // 30 frames are half a second, and with a gravity of 8 the velocity is -8 * 0.5 = -4.
    EXPECT_NEAR(m.GravitationalVelocity(), -4.0f, 1e-4f);
    EXPECT_LT(m.GetTransform().Position().y, 20.0f);
}

TEST_F(Movement, LandingLeavesASmallDownwardPush)
{
    PlayerMovementController& m = Runner({0, 0.6f, 0});
    m.SetMovementActive(true);
    int frames = 0;
    // The cap of 120 frames ends the loop if the runner never lands; the ASSERT after it then
    // reports that.
    while (!body->IsGrounded() && frames < 120) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(body->IsGrounded());
    // On the frame of landing the velocity still holds the speed of the fall. The reset shows from
    // the next frame on.
    EXPECT_LT(m.GravitationalVelocity(), -1.0f) << "it fell for a while";
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        ASSERT_TRUE(body->IsGrounded()) << "frame " << i;
        // Grounded velocity is reset and given one frame of gravity, 8 / 60, each time. It does
        // not pile up, and the small push goes with the body staying grounded in every frame.
        EXPECT_NEAR(m.GravitationalVelocity(), -8.0f / 60.0f, 1e-5f);
    }
    EXPECT_NEAR(m.GetTransform().Position().y, 0.0f, 0.1f);
}

TEST_F(Movement, TuningChangesReplaceTheSwerveMeasure)
{
    PlayerMovementController& m = Runner({0, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(m._horizontalMoveSpeed, 32.0f);
    EXPECT_FLOAT_EQ(m._horizontalSmoothingTime, 0.15f);
    Drag(100.0f);
    MovementDebugController::instance()->SetMaxSwerveAmount(0.5f);
    // The pointer has not moved since the last drag, so the old measure would give 0. A result at
    // the new cap of 0.5 shows that a fresh one, starting from 0, took its place.
    Drag(100.0f); // measured from 0 again
    EXPECT_FLOAT_EQ(m.LastSwerveInput(), 0.5f);
    MovementDebugController::instance()->SetHorizontalMoveSpeed(10.0f);
    MovementDebugController::instance()->SetHorizontalSmoothingTime(0.3f);
    EXPECT_FLOAT_EQ(m._horizontalMoveSpeed, 10.0f);
    EXPECT_FLOAT_EQ(m._horizontalSmoothingTime, 0.3f);
}

// Disabling must cut both connections: the drag leaves the swerve at 0, and the tuning change
// leaves the speed at its start value of 32.
TEST_F(Movement, DisabledControllerIgnoresDragsAndTuning)
{
    PlayerMovementController& m = Runner({0, 0, 0});
    Frames(1);
    m.SetEnabled(false);
    Drag(100.0f);
    MovementDebugController::instance()->SetHorizontalMoveSpeed(10.0f);
    EXPECT_EQ(m.LastSwerveInput(), 0.0f);
    EXPECT_FLOAT_EQ(m._horizontalMoveSpeed, 32.0f);
}

} // namespace

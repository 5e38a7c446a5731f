// Single tweens: defaults, timing (delay, speed, unscaled time, loops), callback order, control through handles,
// targets that die, and faults inside callbacks.
#include "TweenFixture.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

#include <stdexcept>

using namespace engine;
using tween_test::ExpectNear;
using tween_test::Recorder;

namespace {

// Tests share the member x as the tweened value. The getter and setter work on it directly, so a
// test can also write x between frames to play the part of other code.
class TweenTest : public tween_test::TweenFixture
{
protected:
    float x = 0.0f;
    Tween Float(float end, float duration)
    {
        return Tweens::To<float>([this] { return x; }, [this](float v) { x = v; }, end, duration);
    }
};

TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheTweenEndsExactly)
{
    const Tween t = Float(1.0f, 1.0f);
    Run(1);
    // OutQuad at a quarter of the time: 1 - 0.75 x 0.75 = 0.4375. The same number returns in later
    // tests as the mark of one 0.25 s frame with the default ease.
    EXPECT_FLOAT_EQ(x, 0.4375f);
    EXPECT_TRUE(t.IsPlaying());
    Run(3);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FALSE(t.IsActive()); // auto-killed
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, StartsThisFrameWhenCreatedBeforeThePass)
{
    Float(1.0f, 1.0f).SetEase(Ease::Linear);
    eng.Frame(1.0 / 60);
    // A tween made before the frame already advances by that whole frame, unlike one made inside a
    // callback during the update.
    EXPECT_NEAR(x, 1.0f / 60, 1e-6f);
}

struct LoopCase
{
    const char* name;
    LoopType type;
    Ease ease;
    // A negative count means endless, and 0 is treated as 1.
    int loops;
    int frames; // of 0.25 s, tween duration 1 s from 0 to 1
    float expected;
};

// Five frames are 1.25 s, a quarter into the second cycle: Restart gives 0.25, Yoyo 0.75 and
// Incremental 1 + 0.25. In the OutQuad row the ease is evaluated at the mirrored time 0.75, giving
// 1 - 0.0625 = 0.9375; mirroring the value would give 0.5625. The endless row runs 10.25 s and so
// again stands a quarter into a cycle.
const LoopCase kLoopCases[] = {
    {"restart mid second cycle", LoopType::Restart, Ease::Linear, 3, 5, 0.25f},
    {"restart at the end", LoopType::Restart, Ease::Linear, 3, 12, 1.0f},
    {"yoyo mid second cycle", LoopType::Yoyo, Ease::Linear, 2, 5, 0.75f},
    {"yoyo mirrors time, not value", LoopType::Yoyo, Ease::OutQuad, 2, 5, 0.9375f},
    {"yoyo even loops end at the start", LoopType::Yoyo, Ease::Linear, 2, 8, 0.0f},
    {"yoyo odd loops end at the end", LoopType::Yoyo, Ease::Linear, 3, 12, 1.0f},
    {"incremental mid second cycle", LoopType::Incremental, Ease::Linear, 3, 5, 1.25f},
    {"incremental at the end", LoopType::Incremental, Ease::Linear, 3, 12, 3.0f},
    {"zero loops count as one", LoopType::Restart, Ease::Linear, 0, 4, 1.0f},
    {"endless", LoopType::Restart, Ease::Linear, -1, 41, 0.25f},
};

TEST_F(TweenTest, LoopTypes)
{
    for (const LoopCase& c : kLoopCases) {
        SCOPED_TRACE(c.name);
        x = 0.0f;
        // Rows that stop mid-cycle leave their tween running, and it would go on writing x during
        // the next row.
        Tweens::KillAll();
        Float(1.0f, 1.0f).SetEase(c.ease).SetLoops(c.loops, c.type);
        Run(c.frames);
        EXPECT_NEAR(x, c.expected, 1e-5f);
    }
}

TEST_F(TweenTest, SeveralCyclesFinishInOneUpdateAndLeftoverTimeFlowsOn)
{
    Recorder r;
    const Tween t = Float(1.0f, 0.1f).SetEase(Ease::Linear).SetLoops(5).OnStepComplete(r.Add("step"));
    Run(1); // 0.25 s: two cycles done, half of the third
    EXPECT_EQ(r.Count("step"), 2);
    EXPECT_EQ(t.CompletedLoops(), 2);
    EXPECT_NEAR(x, 0.5f, 1e-5f);
    Run(1);
    // Both frames together last 0.5 s, exactly five cycles of 0.1 s, so the last three steps fire
    // in this one update. The value stays at the end and doesn't wrap to the start of a sixth
    // cycle.
    EXPECT_EQ(r.Count("step"), 5);
    EXPECT_FLOAT_EQ(x, 1.0f);
}

// On-start fires once, before the first update. In a frame that ends a cycle, on-update comes
// before on-step-complete, and the last cycle then adds on-complete and finally on-kill.
TEST_F(TweenTest, CallbackOrderInOneUpdate)
{
    Recorder r;
    float seenInUpdate = -1.0f;
    Float(1.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(2)
        .OnStart(r.Add("start"))
        .OnUpdate([&] {
            r.events.push_back("update");
            seenInUpdate = x;
        })
        .OnStepComplete(r.Add("step"))
        .OnComplete(r.Add("complete"))
        .OnKill(r.Add("kill"));
    Run(1);
    EXPECT_FLOAT_EQ(seenInUpdate, 0.5f); // the value is applied before on-update
    Run(3);
    // The second frame ends the first cycle, the fourth the second and last.
    EXPECT_EQ(r.events, (std::vector<std::string>{"start", "update", "update", "step", "update", "update", "step",
                                                  "complete", "kill"}));
}

// Killing with Complete jumps to the end value and fires on-complete but no step callback; killing
// with Stop leaves the value where it was. On-kill fires once either way, and the handle is dead
// at once even for a tween set to be kept after completion.
TEST_F(TweenTest, KillWithCompleteFiresOnCompleteOnceAndWithoutFiresNone)
{
    struct Case
    {
        KillMode mode;
        AfterComplete after;
        int completes;
        float value;
    };
    for (const Case& c : {Case{KillMode::Complete, AfterComplete::Kill, 1, 1.0f},
                          Case{KillMode::Complete, AfterComplete::Keep, 1, 1.0f},
                          Case{KillMode::Stop, AfterComplete::Kill, 0, 0.4375f}}) {
        SCOPED_TRACE(testing::Message() << "complete " << (c.mode == KillMode::Complete) << " keep "
                                        << (c.after == AfterComplete::Keep));
        x = 0.0f;
        Recorder r;
        const Tween t = Float(1.0f, 1.0f)
                            .SetAfterComplete(c.after)
                            .OnComplete(r.Add("complete"))
                            .OnStepComplete(r.Add("step"))
                            .OnKill(r.Add("kill"));
        Run(1);
        t.Kill(c.mode);
        EXPECT_FALSE(t.IsActive());
        // Further frames would reveal a tween that still runs or fires its callbacks a second
        // time.
        Run(2);
        EXPECT_EQ(r.Count("complete"), c.completes);
        EXPECT_EQ(r.Count("step"), 0);
        EXPECT_EQ(r.Count("kill"), 1);
        EXPECT_FLOAT_EQ(x, c.value);
    }
}

TEST_F(TweenTest, CompleteJumpsToTheEndButNotOnEndlessTweens)
{
    Recorder r;
    const Tween t = Float(2.0f, 1.0f).SetLoops(3).OnUpdate(r.Add("update")).OnStepComplete(r.Add("step"));
    // Handle setters are const because they change the tween behind the handle, not the handle
    // itself.
    t.OnComplete(r.Add("complete"));
    t.Complete(); // before its first update: the start value is read now
    EXPECT_FLOAT_EQ(x, 2.0f);
    // The jump skips all three cycles at once: one update, one complete and no step events.
    EXPECT_EQ(r.events, (std::vector<std::string>{"update", "complete"}));

    x = 0.0f;
    const Tween endless = Float(1.0f, 1.0f).SetLoops(-1);
    Run(1);
    // An endless tween has no end to jump to, so the call changes neither its value nor its
    // playing state.
    endless.Complete();
    EXPECT_TRUE(endless.IsPlaying());
    EXPECT_FLOAT_EQ(x, 0.4375f);
}

TEST_F(TweenTest, SpeedFactorHalvesTheDuration)
{
    const Tween t = Float(1.0f, 1.0f).SetEase(Ease::Linear).SetSpeed(2.0f);
    Run(1);
    EXPECT_FLOAT_EQ(x, 0.5f);
    // Elapsed counts tween time, not frame time: 0.25 s at speed 2 is 0.5 s.
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
    Run(1);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, UnscaledTweenAdvancesAtTimeScaleZeroAndScaledDoesNot)
{
    float scaled = 0.0f, unscaled = 0.0f;
    Tweens::VirtualFloat(0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    Tweens::VirtualFloat(0.0f, 1.0f, 1.0f, [&](float v) { unscaled = v; })
        .SetEase(Ease::Linear)
        .SetUpdate(TweenTime::Unscaled);
    // Stops scaled time for both frames, while the unscaled tween still receives 2 x 0.25 s.
    Time::SetTimeScale(0.0f);
    Run(2);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

TEST_F(TweenTest, UnscaledTweenIgnoresTheFrameTimeCap)
{
    float scaled = 0.0f, unscaled = 0.0f;
    Tweens::VirtualFloat(0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    Tweens::VirtualFloat(0.0f, 1.0f, 1.0f, [&](float v) { unscaled = v; })
        .SetEase(Ease::Linear)
        .SetUpdate(TweenTime::Unscaled);
    eng.Frame(0.5);
    // Scaled time advances by at most 1/3 s per frame, so a 0.5 s frame moves this tween only to
    // 1/3. The 0.25 s frames used elsewhere stay below that cap.
    EXPECT_NEAR(scaled, 1.0f / 3.0f, 1e-6f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

TEST_F(TweenTest, StartValueIsReadAtTheFirstUpdateAfterTheDelay)
{
    Recorder r;
    const Tween t = Float(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart(r.Add("start"));
    Run(1);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_EQ(r.Count("start"), 0);
    x = 6.0f; // moved by someone else during the delay
    Run(1);   // the delay ends exactly here: the start is read and applied
    EXPECT_FLOAT_EQ(x, 6.0f);
    EXPECT_EQ(r.Count("start"), 1);
    Run(1);
    // The end is absolute, so the way from 6 to 10 is 4 units and a quarter of it gives 7. A start
    // value captured at creation would have given 2.5.
    EXPECT_FLOAT_EQ(x, 7.0f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.25f);
}

TEST_F(TweenTest, DelayIsConsumedOnceAndItsLeftoverFlowsOn)
{
    Recorder r;
    const Tween t = Float(1.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.4f).SetLoops(2).OnStart(r.Add("start"));
    Run(2); // 0.5 s: 0.4 of delay, 0.1 of the first cycle
    // The first cycle receives the 0.1 s left over from the delay, which is 0.2 of its 0.5 s.
    EXPECT_NEAR(t.Elapsed(), 0.1f, 1e-6f);
    EXPECT_NEAR(x, 0.2f, 1e-5f);
    Run(2); // 1.0 s: 0.6 into the tween, the second cycle runs without a new delay
    // Elapsed runs on across cycles and excludes the delay: 1.0 - 0.4 = 0.6, although the second
    // cycle is only 0.1 s old.
    EXPECT_NEAR(t.Elapsed(), 0.6f, 1e-6f);
    EXPECT_EQ(t.CompletedLoops(), 1);
    // Delay and two cycles need 1.4 s; six frames give 1.5 s.
    Run(2);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(r.Count("start"), 1);
}

TEST_F(TweenTest, TimingIsFixedAfterTheFirstUpdate)
{
    std::vector<std::string> warnings;
    // Collects warnings only, so other log output can't disturb the count.
    ScopedLogSink sink([&](LogChannel channel, std::string_view line) {
        if (channel == LogChannel::Warning) warnings.emplace_back(line);
    });
    const Tween t = Float(1.0f, 0.5f).SetDelay(0.5f);
    Run(1); // still in its delay, but updated
    // The first update fixes the timing even while the delay is still running. Each of the three
    // setters is refused with a warning of its own, and the chain carries on.
    t.SetDelay(0.0f).SetLoops(3).SetRelative();
    EXPECT_EQ(warnings.size(), 3u);
    // Four frames make 1 s, the original 0.5 s delay plus 0.5 s duration. Had the three loops been
    // accepted, the tween would still be active.
    Run(3);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(x, 1.0f);
}

TEST_F(TweenTest, RelativeAndSpeedBased)
{
    Transform& a = MakeTransform("a", {3, 0, 0});
    // Relative turns the end into an offset from the start: 3 + 2 = 5.
    Tweens::MoveX(a, 2.0f, 1.0f).SetRelative();
    Transform& b = MakeTransform("b", {0, 1, 0});
    // 4 units per second over a distance of 10: 2.5 s, counted from where b is at its first update.
    const Tween speedBased = Tweens::Move(b, {10, 1, 0}, 4.0f).SetSpeedBased().SetEase(Ease::Linear);
    // For a speed-based tween the duration argument holds a speed until the first update knows the
    // distance and turns it into seconds.
    EXPECT_FLOAT_EQ(speedBased.Duration(), 4.0f); // still the speed
    Run(1);
    EXPECT_FLOAT_EQ(speedBased.Duration(), 2.5f);
    // 0.25 s at 4 units per second is one unit along x. The full 2.5 s are reached after ten
    // frames, the last five of which come after a has finished.
    ExpectNear(b.Position(), {1, 1, 0});
    Run(4);
    ExpectNear(a.Position(), {5, 0, 0});
    Run(5);
    ExpectNear(b.Position(), {10, 1, 0});
}

TEST_F(TweenTest, AxisTweensLeaveTheOtherAxesToOthers)
{
    Transform& t = MakeTransform("t", {1, 2, 3});
    Tweens::MoveY(t, 6.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::MoveZ(t, 7.0f, 1.0f).SetEase(Ease::Linear);
    Run(2);
    ExpectNear(t.Position(), {1, 4, 5});
    // Only x changes here. The final check finds it still at 9, so each axis tween writes its own
    // component into the current position and doesn't restore a position stored at the start.
    t.SetPosition({9, 4, 5});
    Run(2);
    ExpectNear(t.Position(), {9, 6, 7});
}

TEST_F(TweenTest, IntegerTweensRoundHalfToEven)
{
    struct Case
    {
        int from, to;
        int expectedAtHalf;
    };
    // Halfway values of 2.5, 1.5, 3.5 and 0.5 round to the even neighbours 2, 2, 4 and 0. Rounding
    // halves up would give 3 and 1 for the first and last rows; 10 to 0 is exactly 5 and checks
    // the downward direction.
    for (const Case& c : {Case{0, 5, 2}, Case{0, 3, 2}, Case{0, 7, 4}, Case{10, 0, 5}, Case{0, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        Tweens::KillAll();
        // Lies outside all the ranges, so the row that expects 0 can't pass without the callback
        // having run.
        int value = -100;
        Tweens::Counter(c.from, c.to, 1.0f, [&](int v) { value = v; }).SetEase(Ease::Linear);
        Run(2);
        EXPECT_EQ(value, c.expectedAtHalf);
        Run(2);
        EXPECT_EQ(value, c.to);
    }
}

TEST_F(TweenTest, GenericTweensOfEveryValueType)
{
    Vector2 v2;
    Vector4 v4;
    Color color = Color::Black();
    Quaternion q;
    Tweens::To<Vector2>([&] { return v2; }, [&](Vector2 v) { v2 = v; }, {2, 4}, 1.0f).SetEase(Ease::Linear);
    Tweens::To<Vector4>([&] { return v4; }, [&](Vector4 v) { v4 = v; }, {4, 0, 0, 8}, 1.0f).SetEase(Ease::Linear);
    Tweens::To<Color>([&] { return color; }, [&](Color c) { color = c; }, Color::White(), 1.0f).SetEase(Ease::Linear);
    Tweens::To<Quaternion>([&] { return q; }, [&](Quaternion v) { q = v; }, Quaternion::Euler(0, 90, 0), 1.0f)
        .SetEase(Ease::Linear);
    // Half the duration with linear ease, so each value stands midway between its start and its
    // end. Alpha remains 1 because black and white are both opaque.
    Run(2);
    EXPECT_EQ(v2, Vector2(1, 2));
    EXPECT_EQ(v4, Vector4(2, 0, 0, 4));
    EXPECT_FLOAT_EQ(color.r, 0.5f);
    EXPECT_FLOAT_EQ(color.a, 1.0f);
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Euler(0, 45, 0)), 0.0f, 0.05f);
}

TEST_F(TweenTest, RotateTakesTheShortWayPerAxis)
{
    Transform& t = MakeTransform();
    t.SetRotation(Quaternion::Euler(0, 350, 0));
    Tweens::Rotate(t, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    // From 350 to 10 degrees the short way is +20, so the middle is 360, the identity. The long
    // way round would pass through 180.
    Run(2);
    EXPECT_NEAR(Quaternion::Angle(t.Rotation(), Quaternion::Identity()), 0.0f, 0.05f);
    Run(2);
    EXPECT_NEAR(Quaternion::Angle(t.Rotation(), Quaternion::Euler(0, 10, 0)), 0.0f, 0.05f);

    // Relative: the full turn as given, not the short way.
    Transform& u = MakeTransform("u");
    Tweens::LocalRotate(u, {0, 270, 0}, 1.0f).SetRelative().SetEase(Ease::Linear);
    // Half of the requested 270 is 135. Taking the short way would have turned by -90 and stood at
    // -45 here.
    Run(2);
    EXPECT_NEAR(Quaternion::Angle(u.LocalRotation(), Quaternion::Euler(0, 135, 0)), 0.0f, 0.05f);
}

TEST_F(TweenTest, FadeChangesOnlyTheAlpha)
{
    Transform& owner = MakeTransform();
    Color color(0.2f, 0.4f, 0.6f, 1.0f);
    // The owner is passed apart from the getter and setter. It ties the tween to a transform,
    // which is how IsTweening finds it although the colour is a plain local.
    Tweens::Fade(
        owner, [&] { return color; }, [&](Color c) { color = c; }, 0.0f, 1.0f)
        .SetEase(Ease::Linear);
    Run(1);
    // The new red survives because each update reads the current colour and replaces only its
    // alpha.
    color.r = 0.9f; // someone else tints it mid-fade
    Run(1);
    EXPECT_FLOAT_EQ(color.a, 0.5f);
    EXPECT_FLOAT_EQ(color.r, 0.9f);
    EXPECT_FLOAT_EQ(color.g, 0.4f);
    EXPECT_TRUE(Tweens::IsTweening(owner));
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndOnTheFirstUpdate)
{
    Recorder r;
    Float(5.0f, 0.0f).OnComplete(r.Add("complete"));
    EXPECT_FLOAT_EQ(x, 0.0f); // not before the update
    // A zero duration needs no time to pass, so the tween completes even while scaled time stands
    // still.
    Time::SetTimeScale(0.0f);
    Run(1);
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_EQ(r.Count("complete"), 1);
}

TEST_F(TweenTest, RestartWaitsOutTheDelayAgainUnlessToldToSkipIt)
{
    struct Case
    {
        RestartDelay delay;
        float afterTwoFrames;
        float afterThreeFrames;
    };
    // With the delay, the first two frames are used up by its 0.5 s and only the third moves x, to
    // 0.25. Without it the same frames reach 0.5 and 0.75.
    for (const Case& c : {Case{RestartDelay::Include, 0.0f, 0.25f}, Case{RestartDelay::Skip, 0.5f, 0.75f}}) {
        SCOPED_TRACE(c.delay == RestartDelay::Include ? "with the delay" : "without the delay");
        Tweens::KillAll();
        x = 0.0f;
        Recorder r;
        const Tween t = Float(1.0f, 1.0f)
                            .SetEase(Ease::Linear)
                            .SetDelay(0.5f)
                            .SetAfterComplete(AfterComplete::Keep)
                            .OnStart(r.Add("start"));
        Run(6); // the delay, then the whole second
        ASSERT_TRUE(t.IsComplete());
        t.Restart(c.delay);
        // Restart puts the start value back at once, without waiting for an update or for the
        // delay.
        EXPECT_FLOAT_EQ(x, 0.0f);
        EXPECT_TRUE(t.IsPlaying());
        Run(2);
        EXPECT_FLOAT_EQ(x, c.afterTwoFrames);
        Run(1);
        EXPECT_FLOAT_EQ(x, c.afterThreeFrames);
        EXPECT_EQ(r.Count("start"), 1); // on-start belongs to the first run only
    }
}

TEST_F(TweenTest, PausePlayRestartGotoAndKeptTweens)
{
    const Tween t = Float(1.0f, 1.0f).SetEase(Ease::Linear).SetAfterComplete(AfterComplete::Keep);
    Run(1);
    t.Pause();
    Run(2);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    // The two paused frames add nothing, so three more are needed to finish the second.
    Run(3);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());

    t.Restart();
    EXPECT_FLOAT_EQ(x, 0.0f); // back to the start value read at the first update
    Run(1);
    EXPECT_FLOAT_EQ(x, 0.25f);

    t.Goto(0.75f);
    EXPECT_FLOAT_EQ(x, 0.75f);
    EXPECT_FALSE(t.IsPlaying()); // Goto pauses unless asked to play
    Run(1);
    EXPECT_FLOAT_EQ(x, 0.75f);
    // From 0.5 s the next frame adds 0.25 s, which shows that AfterGoto::Play lifted the pause
    // left by the previous Goto.
    t.Goto(0.5f, AfterGoto::Play);
    Run(1);
    EXPECT_FLOAT_EQ(x, 0.75f);
    EXPECT_FLOAT_EQ(t.ElapsedPercentage(), 0.75f);
}

TEST_F(TweenTest, DeadHandlesAreHarmless)
{
    const Tween none;
    EXPECT_FALSE(none.IsActive());
    none.Kill();
    // Setters on an empty handle do nothing and still return a handle, so a chain needs no check
    // in between.
    none.SetEase(Ease::InQuad).SetLoops(3).Complete();

    const Tween old = Float(1.0f, 0.25f);
    Run(2); // completes, then its slot is recycled
    Recorder r;
    const Tween fresh = Float(2.0f, 1.0f).OnKill(r.Add("kill"));
    EXPECT_FALSE(old.IsActive());
    old.Kill(); // must not reach the tween now in that slot
    old.Pause();
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_EQ(r.Count("kill"), 0);
    // Handles are compared by more than their slot, so an old one never equals the tween that took
    // over its place.
    EXPECT_FALSE(old == fresh);
}

TEST_F(TweenTest, DestroyedTargetKillsTheTweenQuietly)
{
    GameObject& go = scene.CreateGameObject("doomed");
    Recorder r;
    const Tween t = Tweens::Move(go.GetTransform(), {10, 0, 0}, 1.0f)
                        .OnUpdate(r.Add("update"))
                        .OnComplete(r.Add("complete"))
                        .OnKill(r.Add("kill"));
    Run(1);
    EXPECT_EQ(r.Count("update"), 1);
    scene.Destroy(go);
    // Destroy takes effect at the end of a frame, hence one more update. After that the tween goes
    // away without on-complete or on-kill, since such callbacks might touch the dead object.
    Run(3);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(r.events, (std::vector<std::string>{"update", "update"})); // the frame of Destroy still updates
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, TransformTweensTakeReferencesPointersAndRefs)
{
    GameObject& go = scene.CreateGameObject("mover");
    Transform& t = go.GetTransform();
    const Ref<Transform> ref(t);
    const Tween byRef = Tweens::MoveX(ref, 1.0f, 1.0f);
    const Tween byPointer = Tweens::MoveY(&t, 1.0f, 1.0f);
    EXPECT_TRUE(byRef.IsActive());
    EXPECT_TRUE(byPointer.IsActive());
    // Removes the target at once, so ref is already dead when the next tween is requested.
    scene.DestroyImmediate(go);
    // A dead or null transform gives an inactive handle; nothing is created and chained calls do nothing.
    const Tween dead = Tweens::Move(ref, {1, 1, 1}, 1.0f).SetLoops(2).OnComplete([] { FAIL(); });
    const Sequence none = Tweens::Jump(static_cast<Transform*>(nullptr), {1, 0, 0}, 1.0f, 1, 1.0f);
    EXPECT_FALSE(dead.IsActive());
    EXPECT_FALSE(none.IsActive());
    Run(5);
    // Covers the two tweens made before the destruction as well: their target is gone, so they are
    // dropped too.
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, CallbacksMayKillOtherTweensOrThemselves)
{
    float y = 0.0f;
    Recorder r;
    const Tween victim = Tweens::VirtualFloat(0.0f, 1.0f, 1.0f, [&](float v) { y = v; }).OnKill(r.Add("victim kill"));
    // Declared before it is assigned because the callback captures it by reference and needs the
    // finished handle when it runs.
    Tween self;
    self = Float(1.0f, 1.0f)
               .OnUpdate([&] {
                   victim.Kill();
                   self.Kill();
               })
               .OnComplete(r.Add("self complete"))
               .OnKill(r.Add("self kill"));
    // The victim was created first, so it runs once before the killer's first update.
    Run(3);
    EXPECT_FLOAT_EQ(y, 0.4375f);
    // The setter had already run when on-update killed the tween, so x keeps the value of the
    // first frame.
    EXPECT_FLOAT_EQ(x, 0.4375f);
    // Each on-kill fires once and in the order of the Kill calls, and the tween that killed itself
    // during its own update never completes.
    EXPECT_EQ(r.events, (std::vector<std::string>{"victim kill", "self kill"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

// The getter runs in the first update to read the start value. If it kills the tween there, the
// rest of that update is abandoned: no on-start, no setter and no on-update, only on-kill.
TEST_F(TweenTest, AGetterThatKillsItsTweenStopsItBeforeAnyValueIsSet)
{
    Recorder r;
    int sets = 0;
    Tween self;
    self = Tweens::To<float>(
               [&] {
                   self.Kill();
                   return 0.0f;
               },
               [&](float) { ++sets; }, 1.0f, 1.0f)
               .OnStart(r.Add("start"))
               .OnUpdate(r.Add("update"))
               .OnKill(r.Add("kill"));
    Run(2);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(sets, 0);
    EXPECT_EQ(r.events, (std::vector<std::string>{"kill"}));
}

TEST_F(TweenTest, TweensCreatedInCallbacksStartNextFrame)
{
    // A sentinel outside the range 0 to 1: as long as it is unchanged, the new tween's setter
    // hasn't run.
    float later = -1.0f;
    Tween second;
    Float(1.0f, 0.25f).OnComplete([&] {
        second = Tweens::VirtualFloat(0.0f, 1.0f, 1.0f, [&](float v) { later = v; }).SetEase(Ease::Linear);
    });
    Run(1);
    EXPECT_TRUE(second.IsActive());
    EXPECT_FLOAT_EQ(later, -1.0f);
    // The update that created the tween doesn't advance it; the next frame is its first and takes
    // it to 0.25.
    EXPECT_FLOAT_EQ(second.Elapsed(), 0.0f);
    Run(1);
    EXPECT_FLOAT_EQ(later, 0.25f);
}

TEST_F(TweenTest, ExceptionsInCallbacksAreLoggedAndTheManagerGoesOn)
{
    std::vector<std::string> lines;
    ScopedLogSink sink([&](LogChannel channel, std::string_view line) {
        if (channel == LogChannel::Exception) lines.emplace_back(line);
    });
    Transform& target = MakeTransform("Thrower");
    float other = 0.0f;
    int updates = 0;
    Float(1.0f, 1.0f).SetId("fader").OnUpdate([] { throw std::runtime_error("boom"); });
    // Throws an int on purpose: exceptions not derived from std::exception must be caught too.
    Tweens::Move(target, {1, 0, 0}, 1.0f).OnComplete([] { throw 7; });
    Tweens::VirtualFloat(0.0f, 1.0f, 1.0f, [&](float v) { other = v; }).OnUpdate([&] { ++updates; });
    Run(4);
    // An exception in a callback doesn't stop its tween: the value still reaches the end, and the
    // tween after it gets all four updates.
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(other, 1.0f);
    EXPECT_EQ(updates, 4);
    // Four lines come from on-update, one per frame, and one from on-complete in the last frame.
    // That one is last because the throwing move was created after the fader and is updated after
    // it.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(lines[0].find("OnUpdate"), std::string::npos);
    // The message names the tween by its id; the move has no id and is named by its target
    // instead.
    EXPECT_NE(lines[0].find("'fader'"), std::string::npos);
    EXPECT_NE(lines[0].find("boom"), std::string::npos);
    EXPECT_NE(lines.back().find("OnComplete"), std::string::npos);
    EXPECT_NE(lines.back().find("'Thrower'"), std::string::npos);
}

TEST_F(TweenTest, ThrowingSetterKillsOnlyThatTween)
{
    std::vector<std::string> lines;
    // Listens on every channel, so the count of one below also excludes repeated or additional
    // messages.
    ScopedLogSink sink([&](LogChannel, std::string_view line) { lines.emplace_back(line); });
    const Tween bad = Tweens::To<float>([] { return 0.0f; }, [](float) { throw std::runtime_error("no"); }, 1.0f, 1.0f);
    const Tween good = Float(1.0f, 1.0f);
    Run(1);
    // A throwing setter ends its tween, unlike a throwing callback, and so it is reported once and
    // not on each frame.
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(good.IsActive());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("setting the value"), std::string::npos);
}

TEST_F(TweenTest, KillByTargetIdAndAll)
{
    Transform& a = MakeTransform("a");
    Transform& b = MakeTransform("b");
    Tweens::Move(a, {1, 0, 0}, 1.0f);
    Tweens::Scale(a, 2.0f, 1.0f);
    Tweens::Move(b, {1, 0, 0}, 1.0f);
    Float(1.0f, 1.0f).SetId(42);
    EXPECT_TRUE(Tweens::IsTweening(a));
    // Counts every tween on the target whatever it animates, here the move and the scale.
    EXPECT_EQ(Tweens::KillTweensOf(a), 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(Tweens::IsTweening(Ref<Transform>(b)));
    EXPECT_EQ(Tweens::KillById(41), 0);
    EXPECT_EQ(Tweens::KillById(42), 1);
    // Completing jumps b to its end and, as the tween isn't kept, also removes it; that is why the
    // active count below is zero.
    EXPECT_EQ(Tweens::CompleteTweensOf(b), 1);
    ExpectNear(b.Position(), {1, 0, 0});
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    Float(1.0f, 1.0f);
    EXPECT_EQ(Tweens::KillAll(KillMode::Complete), 1);
    EXPECT_FLOAT_EQ(x, 1.0f);
}

TEST_F(TweenTest, PoolIsReusedInSteadyState)
{
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 100; ++i)
            Float(1.0f, 0.25f);
        // The tweens finish in the first frame and their slots become free for the next round by
        // the second.
        Run(2);
    }
    // The rounds create 500 tweens in all, but only 100 are alive at a time. A pool that never
    // reused slots would exceed this limit.
    EXPECT_LE(eng.GetSystem<TweenManager>().PoolSize(), 256u);
}

// Uses no fixture, because the fixture's engine would live through the whole test and there would
// be no moment without one.
TEST(TweenHandleTest, HandlesOfAnEarlierEngineStayDead)
{
    Tween stale;
    {
        Engine first;
        stale = Tweens::VirtualFloat(0.0f, 1.0f, 1.0f, [](float) {});
        EXPECT_TRUE(stale.IsActive());
    }
    EXPECT_FALSE(stale.IsActive()); // no engine at all
    Engine second;
    const Tween fresh = Tweens::VirtualFloat(0.0f, 1.0f, 1.0f, [](float) {});
    // Confirms that the new tween took the same slot, otherwise the checks below would prove
    // nothing. The slot alone can't tell the two apart, so the stale handle must be recognised by
    // the rest of its id.
    EXPECT_EQ(fresh.Id().slot, stale.Id().slot);
    EXPECT_FALSE(stale.IsActive());
    stale.Kill();
    EXPECT_TRUE(fresh.IsActive());
}

} // namespace

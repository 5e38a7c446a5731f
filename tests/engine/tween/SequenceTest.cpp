// Sequences: placement of items, callbacks, the sequence's own ease and loops, nested tweens reached by target or
// losing their target, jumps, paths and delayed calls.
#include "TweenFixture.h"

#include "engine/core/Log.h"

#include <utility>

using namespace engine;
using tween_test::ExpectNear;
using tween_test::Recorder;

namespace {

// The expectations count time in Run steps of a quarter second, so Run(4) is one second. Quarters
// are exact in floating point, which is why many tests can compare without a tolerance.
class SequenceTest : public tween_test::TweenFixture
{
protected:
    // Read and written by the tweens from Float, so two of them alive at once would overwrite each
    // other's value.
    float x = 0.0f;
    Tween Float(float end, float duration)
    {
        // The getter supplies the start value, so a test that reuses x sets it back to 0 first. No
        // ease is chosen here; tests that check values midway add Linear themselves.
        return Tweens::To<float>([this] { return x; }, [this](float v) { x = v; }, end, duration);
    }
    Tween Virtual(float& out, float duration)
    {
        // The tween writes through the reference, so the variable must outlive it. Running
        // linearly from 0 to 1, the value reads directly as the fraction done.
        return Tweens::VirtualFloat(0.0f, 1.0f, duration, [&out](float v) { out = v; }).SetEase(Ease::Linear);
    }
};

TEST_F(SequenceTest, DefaultEaseIsLinearAndItsOwnEaseWarpsTheTimeline)
{
    const Sequence s = Tweens::Sequence().Append(Float(1.0f, 1.0f).SetEase(Ease::Linear));
    Run(1);
    EXPECT_FLOAT_EQ(x, 0.25f);
    // Without this the first sequence would go on writing x beside the second one.
    s.Kill();

    x = 0.0f;
    Tweens::Sequence().Append(Float(1.0f, 1.0f).SetEase(Ease::Linear)).SetEase(Ease::OutQuad);
    Run(1);
    // The sequence's ease turns time 0.25 into 0.4375, and the linear nested tween is sampled
    // there.
    EXPECT_FLOAT_EQ(x, 0.4375f);
}

TEST_F(SequenceTest, ItemsArePlacedWhereTheBuilderSays)
{
    std::vector<std::pair<std::string, float>> starts;
    Sequence s = Tweens::Sequence();
    auto item = [&](const char* name, float duration) {
        // The callback holds a copy of the handle, which still refers to the same sequence, so it
        // can read the time at which its item starts.
        return Tweens::VirtualFloat(0, 1, duration, [](float) {}).OnStart([&starts, s, name] {
            starts.emplace_back(name, s.Elapsed());
        });
    };
    s.Append(item("A", 1.0f))
        .Join(item("B", 0.5f))                   // with A
        .Append(item("C", 1.0f))                 // after A, the longest so far
        .AppendInterval(0.5f)                    // the end moves to 2.5
        .Join(item("D", 0.25f))                  // at the interval's start, 2.0
        .Insert(0.25f, item("E", 0.5f))          // anywhere
        .Append(item("F", 0.5f).SetDelay(0.25f)) // its delay becomes its place: 2.75
        .PrependInterval(1.0f);                  // everything one second later
    // F starts at 2.75 and ends at 3.25; the prepended second makes 4.25.
    EXPECT_FLOAT_EQ(s.Duration(), 4.25f);
    Run(18);
    EXPECT_FALSE(s.IsActive());
    // The order is by start time, not by build order: E was inserted late but starts before C. A
    // and B start together and keep the order in which they were added.
    const std::vector<std::pair<std::string, float>> expected = {{"A", 1.0f}, {"B", 1.0f}, {"E", 1.25f},
                                                                 {"C", 2.0f}, {"D", 3.0f}, {"F", 3.75f}};
    EXPECT_EQ(starts, expected);
}

TEST_F(SequenceTest, JoinAfterAppendIntervalStartsAtTheInterval)
{
    float a = 0.0f, b = 0.0f;
    const Sequence s = Tweens::Sequence().Append(Virtual(a, 1.0f)).AppendInterval(0.5f).Join(Virtual(b, 1.0f));
    // The interval starts at 1.0, so the joined tween runs from 1.0 to 2.0 and outlasts the
    // interval's end at 1.5.
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    Run(5);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.25f);

    // A callback is an item too: a Join after it joins at its time.
    float c = 0.0f;
    const Sequence t =
        Tweens::Sequence().AppendInterval(1.0f).AppendCallback([] {}).AppendInterval(0.5f).InsertCallback(0.25f, [] {});
    t.Join(Virtual(c, 0.5f));
    // The join starts at 0.25, the time of the last added callback, and ends at 0.75, so the
    // sequence does not grow.
    EXPECT_FLOAT_EQ(t.Duration(), 1.5f);
    Run(1);
    EXPECT_FLOAT_EQ(c, 0.0f); // joined at 0.25, reached only now
    Run(1);
    EXPECT_FLOAT_EQ(c, 0.5f);
}

TEST_F(SequenceTest, CallbacksFireWhenTheTimelinePassesThem)
{
    Recorder r;
    const Sequence s = Tweens::Sequence()
                           .AppendCallback(r.Add("at 0"))
                           .AppendInterval(0.5f)
                           .AppendCallback(r.Add("at 0.5"))
                           .InsertCallback(0.3f, r.Add("at 0.3"))
                           .AppendInterval(0.25f)
                           .SetLoops(2)
                           .OnStepComplete(r.Add("step"));
    Run(1); // 0.25: the time-0 callback fires on the first update
    EXPECT_EQ(r.events, (std::vector<std::string>{"at 0"}));
    Run(2); // 0.75: end of the first cycle, which is time 0 of the second
    // Callbacks fire in timeline order, so 0.3 comes before 0.5 although it was added later. At
    // the cycle boundary the next cycle's time-0 callback fires before the step callback.
    EXPECT_EQ(r.events, (std::vector<std::string>{"at 0", "at 0.3", "at 0.5", "at 0", "step"}));
    Run(3); // the second cycle fires them all again
    // The final end at 1.5 starts no third cycle, so the time-0 callback is not fired again.
    EXPECT_EQ(r.Count("at 0"), 2);
    EXPECT_EQ(r.Count("at 0.3"), 2);
    EXPECT_EQ(r.Count("at 0.5"), 2);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, NestedTweensReadTheirStartWhenTheTimelineReachesThem)
{
    Transform& t = MakeTransform();
    Tweens::Sequence()
        .Append(Tweens::MoveX(t, 2.0f, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::MoveX(t, 6.0f, 0.5f).SetEase(Ease::Linear));
    Run(3);
    // At 0.75 the second move is halfway from 2 to 6. Had it read its start when it was built, it
    // would be halfway from 0 to 6, at 3.
    ExpectNear(t.Position(), {4, 0, 0});
    Run(1);
    ExpectNear(t.Position(), {6, 0, 0});
}

TEST_F(SequenceTest, RestartAndYoyoLoopsRewindTheNestedTweens)
{
    struct Case
    {
        LoopType type;
        int frames;
        float expected;
    };
    // Five frames are 1.25 s, a quarter into the second cycle: Restart is at 0.25 and Yoyo,
    // running backwards, at 0.75. After eight frames Yoyo ends where it began.
    for (const Case& c : {Case{LoopType::Restart, 5, 0.25f}, Case{LoopType::Yoyo, 5, 0.75f},
                          Case{LoopType::Yoyo, 8, 0.0f}, Case{LoopType::Restart, 8, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " frames " << c.frames);
        x = 0.0f;
        // The five-frame cases leave their sequence unfinished, and it would keep writing x during
        // the next case.
        Tweens::KillAll();
        Tweens::Sequence().Append(Float(1.0f, 1.0f).SetEase(Ease::Linear)).SetLoops(2, c.type);
        Run(c.frames);
        EXPECT_FLOAT_EQ(x, c.expected);
    }
}

TEST_F(SequenceTest, CompleteJumpsEverythingToTheEnd)
{
    Recorder r;
    Transform& t = MakeTransform();
    const Sequence s = Tweens::Sequence()
                           .Append(Tweens::MoveX(t, 3.0f, 1.0f).OnComplete(r.Add("nested complete")))
                           .Append(Float(2.0f, 1.0f))
                           .OnComplete(r.Add("complete"));
    Run(1);
    // Only a quarter second has passed, so the second item has not started, yet it must reach its
    // end value too. Nested completion is reported before the sequence's own.
    s.Complete();
    ExpectNear(t.Position(), {3, 0, 0});
    EXPECT_FLOAT_EQ(x, 2.0f);
    EXPECT_EQ(r.events, (std::vector<std::string>{"nested complete", "complete"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, RestartAndGotoRewindTheTimeline)
{
    Recorder r;
    Transform& t = MakeTransform();
    // Keep leaves the finished sequence active; by default it is dropped at its end and the later
    // Restart would have nothing to rewind.
    const Sequence s = Tweens::Sequence()
                           .Append(Tweens::MoveX(t, 2.0f, 0.5f).SetEase(Ease::Linear))
                           .AppendCallback(r.Add("middle"))
                           .Append(Tweens::MoveX(t, 4.0f, 0.5f).SetEase(Ease::Linear))
                           .SetAfterComplete(AfterComplete::Keep);
    Run(5);
    EXPECT_TRUE(s.IsComplete());
    ExpectNear(t.Position(), {4, 0, 0});
    s.Restart();
    // The order matters because the second move started at 2: undoing it last would leave the
    // object there instead of at 0.
    ExpectNear(t.Position(), {0, 0, 0}); // both moves back to their start, in reverse order
    Run(3);
    ExpectNear(t.Position(), {3, 0, 0});
    EXPECT_EQ(r.Count("middle"), 2);
    // The jump goes back across both moves: the second returns to its start at 2, then the first
    // is sampled halfway, at 1. By default a jump leaves the sequence paused.
    s.Goto(0.25f);
    ExpectNear(t.Position(), {1, 0, 0});
    EXPECT_FALSE(s.IsPlaying());
    s.Goto(1.0f, AfterGoto::Play);
    ExpectNear(t.Position(), {4, 0, 0});
    EXPECT_EQ(r.Count("middle"), 2); // jumps do not fire the timeline's callbacks
}

TEST_F(SequenceTest, KillTweensOfReachesIntoSequences)
{
    for (KillMode mode : {KillMode::Stop, KillMode::Complete}) {
        const bool complete = mode == KillMode::Complete;
        SCOPED_TRACE(complete ? "completing" : "stopping");
        Tweens::KillAll();
        Transform& a = MakeTransform("a");
        Transform& b = MakeTransform("b");
        Recorder r;
        const Tween forA = Tweens::Move(a, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).OnKill(r.Add("a kill"));
        const Sequence s = Tweens::Sequence().Append(forA).Join(Tweens::Move(b, {4, 0, 0}, 1.0f).SetEase(Ease::Linear));
        Run(2);
        EXPECT_TRUE(Tweens::IsTweening(a));
        // The count is 1 because only the nested tween has this target; the sequence and its other
        // item are not touched.
        EXPECT_EQ(Tweens::KillTweensOf(a, mode), 1);
        EXPECT_FALSE(forA.IsActive());
        EXPECT_FALSE(Tweens::IsTweening(a));
        EXPECT_TRUE(Tweens::IsTweening(b));
        EXPECT_EQ(r.Count("a kill"), 1);
        // Half a second has run, so stopping leaves the object at 2 while completing moves it to
        // 4.
        ExpectNear(a.Position(), complete ? Vector3(4, 0, 0) : Vector3(2, 0, 0));
        Run(1);
        ExpectNear(a.Position(), complete ? Vector3(4, 0, 0) : Vector3(2, 0, 0)); // the sequence leaves it alone
        ExpectNear(b.Position(), {3, 0, 0});
        EXPECT_TRUE(s.IsActive());
        Run(1);
        ExpectNear(b.Position(), {4, 0, 0});
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(SequenceTest, KillTweensOfTheSequenceTargetKillsTheSequence)
{
    Transform& t = MakeTransform();
    const Sequence s = Tweens::Jump(t, {4, 0, 0}, 1.0f, 1, 1.0f);
    Run(1);
    // The jump is a sequence whose own target is the transform. It counts as one kill, and its
    // inner tweens go with it.
    EXPECT_EQ(Tweens::KillTweensOf(t), 1);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(SequenceTest, NestedTweenWhoseTargetDiesIsDroppedAndTheSequenceGoesOn)
{
    GameObject& doomed = scene.CreateGameObject("doomed");
    float other = 0.0f;
    Recorder r;
    const Sequence s = Tweens::Sequence()
                           .Append(Tweens::Move(doomed.GetTransform(), {1, 0, 0}, 1.0f).OnUpdate(r.Add("doomed")))
                           .Join(Virtual(other, 1.0f))
                           .OnComplete(r.Add("complete"));
    Run(1);
    scene.Destroy(doomed);
    Run(4);
    EXPECT_FLOAT_EQ(other, 1.0f);
    // One update comes before Destroy and one more after the call; then the tween is dropped. The
    // sequence still runs its full length and completes.
    EXPECT_EQ(r.Count("doomed"), 2);
    EXPECT_EQ(r.Count("complete"), 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, SequenceWhoseTargetDiesIsKilledQuietly)
{
    GameObject& doomed = scene.CreateGameObject("doomed");
    Recorder r;
    const Sequence s = Tweens::Jump(doomed.GetTransform(), {1, 0, 1}, 2.0f, 2, 1.0f)
                           .OnComplete(r.Add("complete"))
                           .OnKill(r.Add("kill"));
    Run(1);
    scene.Destroy(doomed);
    Run(4);
    EXPECT_FALSE(s.IsActive());
    // Losing the target fires neither OnComplete nor OnKill, unlike an explicit Kill, which does
    // fire OnKill.
    EXPECT_TRUE(r.events.empty());
}

TEST_F(SequenceTest, CallbackMayKillItsOwnSequence)
{
    float value = 0.0f;
    Recorder r;
    // Declared before it is built so that the callback can capture it by reference. A copy taken
    // while building would hold the still empty handle.
    Sequence s;
    s = Tweens::Sequence()
            .Append(Virtual(value, 1.0f))
            .InsertCallback(0.5f, [&] { s.Kill(); })
            .OnComplete(r.Add("complete"))
            .OnKill(r.Add("kill"));
    Run(4);
    // The tween has been updated to 0.5 in the frame of the kill and does not move after it.
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(r.events, (std::vector<std::string>{"kill"}));
}

TEST_F(SequenceTest, ItemsAfterTheFirstUpdateAndNestedTimingAreRefused)
{
    std::vector<std::string> warnings;
    // The sink keeps its own copy of each warning, since the line arrives only as a view.
    ScopedLogSink sink([&](LogChannel channel, std::string_view line) {
        if (channel == LogChannel::Warning) warnings.emplace_back(line);
    });
    float a = 0.0f, b = 0.0f;
    const Tween nested = Virtual(a, 1.0f);
    const Sequence s = Tweens::Sequence().Append(nested);
    // Once nested, a tween's timing belongs to the sequence, so both calls are refused, each with
    // a warning.
    nested.SetLoops(3).SetSpeed(2.0f);
    Run(1);
    // The sequence has already been updated, so both items are refused, which brings the warnings
    // to four and leaves the duration at 1.
    s.Append(Virtual(b, 1.0f)).AppendInterval(3.0f);
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    EXPECT_EQ(warnings.size(), 4u);
    Run(3);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, JumpRisesToItsHeightAndLandsOnTheEnd)
{
    struct Case
    {
        int jumps;
        Vector3 start, end;
        float height;
    };
    // Both cases end at their starting height, so no drift adds to the peak and it is simply start
    // plus height.
    for (const Case& c : {Case{1, {0, 0, 0}, {4, 0, 2}, 3.0f}, Case{2, {1, 1, 1}, {-3, 1, 5}, 1.5f}}) {
        SCOPED_TRACE(testing::Message() << c.jumps << " jumps");
        Tweens::KillAll();
        Transform& t = MakeTransform("jumper", c.start);
        const Sequence s = Tweens::Jump(t, c.end, c.height, c.jumps, 1.0f);
        float peak = -1e9f;
        int peaks = 0;
        float previous = c.start.y;
        bool rising = true;
        // Seventy frames of 1/60 s are about 1.17 s, enough to pass the end. The fine steps also
        // sample close to each top; quarter-second steps could miss it.
        for (int i = 0; i < 70; ++i) {
            eng.Frame(1.0 / 60);
            const float y = t.Position().y;
            peak = std::max(peak, y);
            // A peak is counted at the first fall after a rise, so each hop counts once. Standing
            // still after landing counts as rising and adds nothing.
            if (rising && y < previous) ++peaks;
            rising = y >= previous;
            previous = y;
        }
        EXPECT_FALSE(s.IsActive());
        EXPECT_NEAR(peak, c.start.y + c.height, 0.02f);
        EXPECT_EQ(peaks, c.jumps);
        ExpectNear(t.Position(), c.end);
    }
}

TEST_F(SequenceTest, JumpDriftsToTheEndHeight)
{
    Transform& t = MakeTransform("jumper", {0, 0, 0});
    Tweens::Jump(t, {0, 2, 0}, 1.0f, 1, 1.0f).SetEase(Ease::Linear);
    // The sequence is made linear so that two steps mean exactly half of the jump.
    Run(2);
    // Top of the hop (1) plus the OutQuad drift towards y = 2 at half time (0.75 x 2).
    EXPECT_NEAR(t.Position().y, 2.5f, 1e-4f);
    Run(2);
    ExpectNear(t.Position(), {0, 2, 0});
}

TEST_F(SequenceTest, PathPrependsTheCurrentPositionAndRunsAtConstantSpeed)
{
    Transform& t = MakeTransform("walker", {0, 0, 0});
    // The current position is not in the list, so the path is 2 + 2 = 4 units long and each step
    // covers one unit, even across the corner.
    Tweens::Path(t, {{2, 0, 0}, {2, 2, 0}}, 1.0f).SetEase(Ease::Linear);
    Run(1);
    ExpectNear(t.Position(), {1, 0, 0});
    Run(1);
    ExpectNear(t.Position(), {2, 0, 0});
    Run(1);
    ExpectNear(t.Position(), {2, 1, 0});
    Run(1);
    ExpectNear(t.Position(), {2, 2, 0});

    // Speed-based: 4 units at 8 per second.
    Transform& u = MakeTransform("runner", {0, 0, 0});
    // With SetSpeedBased the last number is a speed, not a duration. The first point is the
    // current position, so it adds no length and the duration is 4 / 8 = 0.5 s.
    const Tween p = Tweens::Path(u, {{0, 0, 0}, {0, 0, 4}}, 8.0f).SetSpeedBased().SetEase(Ease::Linear);
    Run(1);
    EXPECT_FLOAT_EQ(p.Duration(), 0.5f);
    ExpectNear(u.Position(), {0, 0, 2});
}

TEST_F(SequenceTest, DelayedCallRunsOnRealTimeByDefault)
{
    Recorder r;
    Tweens::DelayedCall(0.5f, r.Add("real"));
    Tweens::DelayedCall(0.5f, r.Add("game"), TweenTime::Scaled);
    // Scaled time now stands still, so only the call on real time can come due.
    Time::SetTimeScale(0.0f);
    Run(1);
    EXPECT_TRUE(r.events.empty());
    Run(1);
    EXPECT_EQ(r.events, (std::vector<std::string>{"real"}));
    // The scale is global, so it must go back to 1. The scaled call has not advanced at all and
    // still needs its full half second, two steps.
    Time::SetTimeScale(1.0f);
    Run(2);
    EXPECT_EQ(r.events, (std::vector<std::string>{"real", "game"}));
}

TEST_F(SequenceTest, VirtualFloatCallsBackEveryUpdate)
{
    std::vector<float> values;
    Tweens::VirtualFloat(2.0f, 4.0f, 1.0f, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear);
    Run(4);
    // The start value 2 is not reported: the first call comes after the first step, with 2 + 2 x
    // 0.25 = 2.5.
    EXPECT_EQ(values, (std::vector<float>{2.5f, 3.0f, 3.5f, 4.0f}));
}

} // namespace

/*
 * Drives the keyed coroutine registry and its delayed-call helpers with an engine stepped by hand,
 * 0.1 s a frame, so that waits turn into exact frame counts. Small routines write their steps to a
 * shared log, and the tests compare that log, the registry and the raised events after a given
 * number of frames. A start registers the key at once while the routine's body runs in later
 * frames, so many checks come in pairs, before and after stepping. Tests that expect warnings
 * switch the static debug flag on and have to switch it off again.
 */
#include "game/utilities/CoroutineController.h"
#include "game/utilities/CoroutineWorker.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ZephonCoroutine;
using engine::Routine;

namespace {

// Global because Stepper::Steps is static and can't reach the fixture; SetUp empties it before
// each fixture test.
std::vector<std::string> g_steps;

// The class and method names are part of the generated key "Stepper<Steps>" that a test below
// expects, so renaming either breaks that test.
class Stepper
{
public:
    static Routine Steps(int count, float waitSeconds)
    {
        for (int i = 1; i <= count; ++i) {
            g_steps.push_back("step " + std::to_string(i) + " at frame " + std::to_string(engine::Time::FrameCount()));
            // The wait also follows the last step, so Steps(2, 1.0f) stays alive for about a
            // second after logging step 2.
            co_await engine::WaitForSeconds{waitSeconds};
        }
    }
};

class CoroutineControllerTest : public ::testing::Test
{
protected:
    void SetUp() override { g_steps.clear(); }
    void Frames(int n)
    {
        // Ten frames make one second: Frames(15) covers a 1 s wait, Frames(8) doesn't.
        for (int i = 0; i < n; ++i)
            engine.Frame(0.1);
    }
    engine::Engine engine;
};

TEST_F(CoroutineControllerTest, KeyedRoutineTakesItsFirstStepOneFrameAfterTheStart)
{
    CoroutineController::StartCoroutine(Stepper::Steps(1, 0.0f), "k");
    EXPECT_TRUE(g_steps.empty());
    // The key counts as running before the first step has been taken.
    EXPECT_TRUE(CoroutineController::IsCoroutineRunning("k"));
    Frames(1);
    EXPECT_EQ(g_steps, (std::vector<std::string>{"step 1 at frame 1"}));
    Frames(2);
    EXPECT_FALSE(CoroutineController::IsCoroutineRunning("k"));
    EXPECT_TRUE(CoroutineWorker::Instance()->ActiveCoroutines.empty());
}

TEST_F(CoroutineControllerTest, PausedRoutineDoesNotAdvanceUntilResumed)
{
    auto routine = CoroutineController::StartCoroutine(Stepper::Steps(2, 1.0f), "k");
    Frames(1); // step 1, then a 1 s wait
    routine->Pause();
    // These 1.5 s outlast the 1 s wait, so without the pause step 2 would have come.
    Frames(15);
    EXPECT_EQ(g_steps.size(), 1u);
    routine->Resume();
    Frames(1);
    EXPECT_EQ(g_steps.size(), 2u);
    // One frame before the pause, 15 during it and one after give 17. A single frame after Resume
    // is enough because the wait ran out during the pause.
    EXPECT_EQ(g_steps[1], "step 2 at frame 17");
}

TEST_F(CoroutineControllerTest, StopRaisesFinishedAtOnceAndTheCallbackLaterWithTrue)
{
    std::vector<std::string> events;
    engine::Subscription s = CoroutineController::CoroutineFinished().Subscribe([&](ZepCoroutine& r, RoutineEnd end) {
        events.push_back(r.Key + (end == RoutineEnd::Stopped ? " stopped" : " ended"));
    });
    CoroutineController::StartCoroutine(Stepper::Steps(5, 1.0f), "k", IfKeyTaken::Refuse, [&](RoutineEnd end) {
        events.push_back(end == RoutineEnd::Stopped ? "callback stopped" : "callback ended");
    });
    Frames(1);
    CoroutineController::StopCoroutine("k");
    // No frame has run since the stop: the event is raised inside StopCoroutine, while the
    // callback is still to come.
    EXPECT_EQ(events, (std::vector<std::string>{"k stopped"}));
    EXPECT_FALSE(CoroutineController::Coroutines().contains("k"));
    // At 1.2 s the wait of step 1 would be over, so a routine that survived the stop would have
    // logged step 2.
    Frames(12);
    EXPECT_EQ(events, (std::vector<std::string>{"k stopped", "callback stopped"}));
    EXPECT_EQ(g_steps.size(), 1u);
}

TEST_F(CoroutineControllerTest, OverrideStopsTheOldAndTheOldsLaterEndKeepsTheNewRegistration)
{
    std::vector<RoutineEnd> oldEnd;
    auto old = CoroutineController::StartCoroutine(Stepper::Steps(3, 0.5f), "k", IfKeyTaken::Refuse,
                                                   [&](RoutineEnd end) { oldEnd.push_back(end); });
    Frames(1);
    auto fresh = CoroutineController::StartCoroutine(Stepper::Steps(3, 0.5f), "k", IfKeyTaken::Override);
    ASSERT_NE(fresh, nullptr);
    // The 0.8 s let the old routine's end arrive, yet are shorter than the new one's three waits
    // of 0.5 s, so "k" must still be running and belong to the new routine.
    Frames(8);
    EXPECT_EQ(oldEnd, std::vector<RoutineEnd>{RoutineEnd::Stopped});
    EXPECT_EQ(CoroutineController::Coroutines().at("k"), fresh);
    EXPECT_TRUE(CoroutineController::IsCoroutineRunning("k"));
}

TEST_F(CoroutineControllerTest, GeneratedKeysOfOneRoutineCollide)
{
    std::vector<std::string> warnings;
    engine::ScopedLogSink sink([&](engine::LogChannel c, std::string_view line) {
        // Copies the line into a string, since a string_view doesn't own its text.
        if (c == engine::LogChannel::Warning) warnings.emplace_back(line);
    });
    ZephonLog::ZepLog::IsDebugModeOn = true;
    // The key comes from the routine's class and function, not its arguments, so Steps(1, 0.0f)
    // and Steps(2, 1.0f) share it.
    const std::string key = CoroutineController::GenerateKey(Stepper::Steps(1, 0.0f));
    EXPECT_EQ(key, "Stepper<Steps>");
    EXPECT_NE(CoroutineController::StartCoroutine(Stepper::Steps(2, 1.0f)), nullptr);
    bool called = false;
    EXPECT_EQ(CoroutineController::StartCoroutine(Stepper::Steps(2, 1.0f), IfKeyTaken::Refuse,
                                                  [&](RoutineEnd) { called = true; }),
              nullptr);
    ZephonLog::ZepLog::IsDebugModeOn = false;
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "[CoroutineController] : Coroutine ALREADY exists! Key: Stepper<Steps>\nHint: You can "
                           "override it or if you want multiple instances then give this coroutine a key!");
    // At 3 s the first routine, with two waits of 1 s, is over; the refused start's callback must
    // not have been called by its end either.
    Frames(30);
    EXPECT_FALSE(called);
    EXPECT_EQ(CoroutineController::GenerateKey(Routine()), "");
}

TEST_F(CoroutineControllerTest, DoAfterGivenTimeOnRealTimeRunsWhileTimeIsFrozen)
{
    engine::Time::SetTimeScale(0.0f);
    int calls = 0;
    CoroutineController::DoAfterGivenTime(
        0.5f, [&] { ++calls; }, {}, IfKeyTaken::Refuse, WaitClock::RealTime);
    CoroutineController::DoAfterGivenTime(
        0.5f, [&] { ++calls; }, {}, IfKeyTaken::Refuse, WaitClock::GameTime); // game time: never
    // Five frames add up to 0.5 s, but the call is still pending and comes within the next two.
    Frames(5);
    EXPECT_EQ(calls, 0);
    Frames(2);
    EXPECT_EQ(calls, 1);
    // Both calls raise the same counter, so a game-time call firing within these 2 s would show as
    // 2.
    Frames(20);
    EXPECT_EQ(calls, 1);
}

TEST_F(CoroutineControllerTest, DoAfterConditionAndFixedUpdate)
{
    bool flag = false;
    int calls = 0;
    CoroutineController::DoAfterCondition([&] { return flag; }, [&] { ++calls; }, "cond");
    // Adds 10 where the condition adds 1, so the total tells which ran: 10 is the fixed update
    // alone, 11 is both once.
    CoroutineController::DoAfterFixedUpdate([&] { calls += 10; });
    Frames(3);
    EXPECT_EQ(calls, 10);
    flag = true;
    Frames(1); // the keyed wrapper passes the wait on; the predicate is polled on the next frame
    Frames(1);
    EXPECT_EQ(calls, 11);
    EXPECT_FALSE(CoroutineController::Coroutines().contains("cond"));
}

TEST_F(CoroutineControllerTest, StopOfAnUnknownKeyWarnsAndChangesNothing)
{
    std::vector<std::string> warnings;
    engine::ScopedLogSink sink([&](engine::LogChannel c, std::string_view line) {
        if (c == engine::LogChannel::Warning) warnings.emplace_back(line);
    });
    // A bystander that must survive the failed stop below.
    CoroutineController::StartCoroutine(Stepper::Steps(3, 1.0f), "a");
    ZephonLog::ZepLog::IsDebugModeOn = true;
    CoroutineController::StopCoroutine("missing");
    ZephonLog::ZepLog::IsDebugModeOn = false;
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "[CoroutineController] : Coroutine does NOT exist! Key: missing");
    EXPECT_TRUE(CoroutineController::IsCoroutineRunning("a"));
}

// The registry and both events belong to one engine: the next starts with no routine and no subscriber.
TEST(CoroutineControllerLifetime, ANewEngineStartsWithAnEmptyRegistryAndNoSubscribers)
{
    int started = 0;
    // Declared outside the block so that it outlives the first engine; the handler's later silence
    // then can't come from the subscription being destroyed.
    engine::Subscription first;
    {
        engine::Engine engine;
        first = CoroutineController::CoroutineStarted().Subscribe([&](ZepCoroutine&) { ++started; });
        CoroutineController::StartCoroutine(Stepper::Steps(5, 1.0f), "a");
        EXPECT_EQ(started, 1);
        EXPECT_TRUE(CoroutineController::IsCoroutineRunning("a"));
    }
    engine::Engine engine;
    EXPECT_FALSE(CoroutineController::IsCoroutineRunning("a"));
    EXPECT_TRUE(CoroutineController::Coroutines().empty());
    CoroutineController::StartCoroutine(Stepper::Steps(1, 0.0f), "a"); // the key is free again
    // The second start raised its event without reaching the handler from the first engine, so the
    // count stays at 1.
    EXPECT_EQ(started, 1);
    EXPECT_EQ(CoroutineController::Coroutines().size(), 1u);
}

} // namespace

// The animator's parameters and the clips that triggers start, on a real object in a running engine.
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::AnimationEvent;
using engine::Animator;

class AnimatorTest : public ::testing::Test
{
protected:
    AnimatorTest() : animator(eng.GetScene().CreateGameObject("Model").AddComponent<Animator>())
    {
        // Each raised event's name is appended to calls, so the tests compare both which events
        // fired and in what order.
        subscription = animator.AnimationEventRaised.Subscribe([this](const std::string& f) { calls.push_back(f); });
    }
    // 0.1 s frames keep the clip arithmetic readable.
    void Frames(int n)
    {
        // Each step is a full engine frame, so Frames(3) moves a clip at speed 1 by 0.3 s.
        for (int i = 0; i < n; ++i)
            eng.Frame(0.1);
    }

    // Declaration order matters here. The engine must exist before the initialiser list creates
    // the animator in its scene, and the subscription is destroyed first, so the handler that
    // captures this is gone before the animator and calls are.
    std::vector<std::string> calls;
    engine::Engine eng;
    Animator& animator;
    engine::Subscription subscription;
};

TEST_F(AnimatorTest, BoolsReadFalseUntilSetAndKeepTheirLastValue)
{
    // Reading an unknown bool gives false and does not create it: HasParameter still answers false
    // on the next line.
    EXPECT_FALSE(animator.GetBool("IsRunning"));
    EXPECT_FALSE(animator.HasParameter("IsRunning"));
    animator.SetBool("IsRunning", true);
    EXPECT_TRUE(animator.GetBool("IsRunning"));
    animator.SetBool("IsRunning", false);
    EXPECT_FALSE(animator.GetBool("IsRunning"));
    EXPECT_TRUE(animator.HasParameter("IsRunning"));
    EXPECT_FALSE(animator.GetBool("isrunning")) << "names are case-sensitive";
}

TEST_F(AnimatorTest, TriggerStaysSetUntilConsumedOrReset)
{
    animator.SetTrigger("Shoot");
    animator.SetTrigger("Shoot");
    Frames(2); // no clip owns it, so frames do not take it
    EXPECT_TRUE(animator.WasTriggered("Shoot"));
    // The count records every SetTrigger, two here, while the pending state is a single flag: one
    // consume takes it and the second finds nothing.
    EXPECT_EQ(animator.TriggerCount("Shoot"), 2);
    EXPECT_TRUE(animator.ConsumeTrigger("Shoot"));
    EXPECT_FALSE(animator.ConsumeTrigger("Shoot"));
    EXPECT_FALSE(animator.WasTriggered("Shoot"));

    animator.SetTrigger("TakeHit");
    animator.ResetTrigger("TakeHit");
    EXPECT_FALSE(animator.WasTriggered("TakeHit"));
    // A reset withdraws the pending trigger but leaves the count of how often it was set.
    EXPECT_EQ(animator.TriggerCount("TakeHit"), 1);
    animator.ResetTrigger("Unknown"); // harmless
    EXPECT_EQ(animator.TriggerCount("Unknown"), 0);
}

TEST_F(AnimatorTest, ClipRaisesItsEventsInTimeOrderAndEnds)
{
    // The events are listed out of time order, yet they are raised by time: 0.0, then 0.3, then
    // 0.9 together with the end at 0.5.
    animator.AddClip("Attack", 0.5f, {{0.3f, "OnHit"}, {0.0f, "OnStart"}, {0.9f, "OnLate"}});
    animator.SetTrigger("Attack");
    Frames(1); // clip starts and advances 0.1 s
    EXPECT_EQ(animator.PlayingClip(), "Attack");
    EXPECT_FALSE(animator.WasTriggered("Attack")) << "the clip consumes its trigger";
    EXPECT_EQ(calls, std::vector<std::string>{"OnStart"});
    Frames(2); // 0.3 s
    EXPECT_EQ(calls, (std::vector<std::string>{"OnStart", "OnHit"}));
    Frames(2); // 0.5 s: the end; an event past the length fires with it
    EXPECT_EQ(calls, (std::vector<std::string>{"OnStart", "OnHit", "OnLate"}));
    EXPECT_TRUE(animator.PlayingClip().empty());
    Frames(3);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(AnimatorTest, TriggerWhilePlayingRestartsTheClip)
{
    // 0.25 falls between the second frame (0.2 s) and the third (0.3 s), so rounding in the summed
    // time cannot move the event to another frame.
    animator.AddClip("Attack", 1.0f, {{0.25f, "OnHit"}});
    animator.SetTrigger("Attack");
    Frames(3);
    ASSERT_EQ(calls.size(), 1u);
    animator.SetTrigger("Attack");
    Frames(1);
    // The time is 0.1 and not 0.4, so the trigger put the clip back to zero before this frame
    // advanced it.
    EXPECT_NEAR(animator.ClipTime(), 0.1f, 1e-4f);
    Frames(2);
    EXPECT_EQ(calls.size(), 2u) << "the restarted clip reaches its impact moment again";
}

TEST_F(AnimatorTest, LatestTriggerOfTwoClipsWinsAndBothAreTaken)
{
    animator.AddClip("Shoot", 1.0f);
    animator.AddClip("Attack", 1.0f);
    animator.SetTrigger("Shoot");
    animator.SetTrigger("Attack");
    // Both triggers are pending when this frame runs. The one set last plays, and the earlier one
    // is used up, not queued behind it.
    Frames(1);
    EXPECT_EQ(animator.PlayingClip(), "Attack");
    EXPECT_FALSE(animator.WasTriggered("Shoot"));
}

TEST_F(AnimatorTest, DeactivatingStopsTheClipButKeepsParameters)
{
    animator.AddClip("Attack", 1.0f, {{0.5f, "OnHit"}});
    animator.SetBool("IsIdle", true);
    animator.SetTrigger("Attack");
    Frames(2);
    animator.GetGameObject().SetActive(false);
    animator.GetGameObject().SetActive(true);
    // Ten frames are 1 s, enough to pass the event at 0.5 s had the clip gone on from 0.2 s or
    // started again.
    Frames(10);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(animator.PlayingClip().empty());
    EXPECT_TRUE(animator.GetBool("IsIdle"));
}

TEST_F(AnimatorTest, SpeedScalesClipTime)
{
    animator.speed = 2.0f;
    animator.AddClip("Attack", 1.0f, {{0.4f, "OnHit"}});
    animator.SetTrigger("Attack");
    // Two frames of 0.1 s at speed 2 bring the clip to 0.4 s, where the event lies; at speed 1 it
    // would be at 0.2 s.
    Frames(2);
    EXPECT_EQ(calls, std::vector<std::string>{"OnHit"});
}

} // namespace

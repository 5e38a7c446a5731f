// The focus: the blocker shows at once at the given alpha, the targets are lifted above it one fixed-update interval
// later, and the tutorial's stop gives every target back what it had (its own canvas settings, or no canvas) and
// takes the blocker away.
#include "TutorialTestSupport.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilders.h"
#include "game/tutorial/InputBlocker.h"
#include "game/tutorial/SortingOrderUtility.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialUtils.h"

namespace TutorialTest {

namespace {

using Talvex::Tutorial::InputBlocker;
using Talvex::Tutorial::SortingOrderUtility;
using Talvex::Tutorial::TutorialController;
using Talvex::Tutorial::TutorialUtils;

// Saved progress with sequences 2 and 3 both completed, so the tests that use it bring their own
// tutorial or sorting change. The last test leaves sequence 3 open instead.
constexpr const char* kDone = R"({"Sequences":[{"Id":2,"IsCompleted":true,"ActiveStepIndex":0},)"
                              R"({"Id":3,"IsCompleted":true,"ActiveStepIndex":1}]})";

// The canvas an element has before it is lifted. The override and order values are applied only
// when ownCanvas is true.
struct FocusCase
{
    const char* name;
    bool ownCanvas;
    bool ownOverride;
    int ownOrder;
};

class FocusFixture : public TutorialFixture
{
protected:
    // Adds the element under the scene's panel. Without a canvas of its own, the lift has to add
    // one and later remove it; with one, the lift has to borrow it and put its settings back.
    engine::RectTransform& MakeElement(const char* name, bool ownCanvas, bool ownOverride, int ownOrder)
    {
        engine::Scene::BuildScope scope(Scene());
        engine::GameObject& root = panel->GetGameObject();
        engine::GameObject& element = engine::CreateChild(root, name);
        engine::RectTransform& rect = engine::PlaceAt(element, {0.5f, 0.5f}, {200, 100});
        if (ownCanvas) {
            auto& canvas = element.AddComponent<engine::Canvas>();
            canvas.overrideSorting = ownOverride;
            canvas.sortingOrder = ownOrder;
        }
        return rect;
    }
    // One fixed-update interval of real time, and the frame that applies it.
    void AfterFixedUpdate() { Frames(3); }
};

class FocusLifting : public FocusFixture, public ::testing::WithParamInterface<FocusCase>
{};

TEST_P(FocusLifting, LiftsAboveTheBlockerAndRestoresOnStop)
{
    const FocusCase& c = GetParam();
    BuildTutorialScene({2, 5, kDone, ""});
    engine::RectTransform& element = MakeElement("Target", c.ownCanvas, c.ownOverride, c.ownOrder);
    auto tutorial = TutorialController::PlayUiTapTutorial(element.GetTransform());
    TutorialUtils::SetFocus(tutorial, element, 0.7f);
    EXPECT_TRUE(InputBlocker::IsEnabled());
    EXPECT_FLOAT_EQ(InputBlocker::Alpha(), 0.7f);
    // The blocker is already on while the target is still below it, so the two do not change in
    // the same moment: for a short time the target is covered as well.
    EXPECT_FALSE(SortingOrderUtility::IsLifted(element));

    AfterFixedUpdate();
    ASSERT_TRUE(SortingOrderUtility::IsLifted(element));
    engine::Canvas* lifted = element.GetGameObject().GetComponent<engine::Canvas>();
    ASSERT_NE(lifted, nullptr);
    EXPECT_TRUE(lifted->overrideSorting);
    EXPECT_EQ(lifted->sortingOrder, InputBlocker::InputEnabledOrder());
    // Checked against the blocker's own order too, since equality with InputEnabledOrder alone
    // would not prove that the target is on top.
    EXPECT_GT(lifted->sortingOrder, Talvex::Tutorial::InputBlockerSortingOrder);

    tutorial->Stop();
    // One frame is run after the stop before the element's canvas is looked up.
    Frames(1);
    EXPECT_FALSE(SortingOrderUtility::IsLifted(element));
    EXPECT_FALSE(InputBlocker::IsEnabled());
    EXPECT_FLOAT_EQ(InputBlocker::Alpha(), 0.0f);
    // Fetched anew, because the earlier pointer may belong to a canvas that the stop has removed.
    engine::Canvas* after = element.GetGameObject().GetComponent<engine::Canvas>();
    if (!c.ownCanvas) {
        EXPECT_EQ(after, nullptr) << "the lift's canvas stays behind";
    } else {
        ASSERT_NE(after, nullptr);
        // The lift set the override to true on a borrowed canvas, so the case with order 3 must
        // come back to false, and the one with order 40 must keep true.
        EXPECT_EQ(after->overrideSorting, c.ownOverride);
        EXPECT_EQ(after->sortingOrder, c.ownOrder);
    }
}

INSTANTIATE_TEST_SUITE_P(Elements, FocusLifting,
                         ::testing::Values(FocusCase{"WithoutACanvas", false, false, 0},
                                           FocusCase{"WithItsOwnCanvas", true, false, 3},
                                           FocusCase{"WithItsOwnSortingCanvas", true, true, 40}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(FocusFixture, ASecondFocusOnTheSameElementTakesItOver)
{
    BuildTutorialScene({2, 5, kDone, ""});
    engine::RectTransform& element = MakeElement("Target", false, false, 0);
    // These tutorials are never played; they serve only as two separate owners of a focus.
    auto first = std::make_shared<Talvex::Tutorial::UiTapTutorial>();
    auto second = std::make_shared<Talvex::Tutorial::UiTapTutorial>();
    TutorialUtils::SetFocus(first, element, 0.7f);
    AfterFixedUpdate();
    // The element is already lifted for the first tutorial. Focusing it again moves it from one
    // owner's list to the other's, so it is never in both.
    TutorialUtils::SetFocus(second, element, 0.5f);
    AfterFixedUpdate();
    EXPECT_TRUE(SortingOrderUtility::IsLifted(element));
    EXPECT_TRUE(TutorialUtils::FocusedBy(*first).empty());
    EXPECT_EQ(TutorialUtils::FocusedBy(*second), std::vector<engine::RectTransform*>{&element});
    // The first's stop lowers nothing of the second's, but the blocker is one for all.
    first->Stop();
    Frames(1);
    EXPECT_FALSE(SortingOrderUtility::IsLifted(element)) << "the first tutorial's stop callback still resets it";
    // The blocker has no owner: stopping either tutorial switches it off, even while the other
    // still holds a focus.
    EXPECT_FALSE(InputBlocker::IsEnabled());
}

TEST_F(FocusFixture, ALiftedElementKeepsItsFirstOrder)
{
    BuildTutorialScene({2, 5, kDone, ""});
    engine::RectTransform& element = MakeElement("Target", false, false, 0);
    SortingOrderUtility::ChangeSortingOrder(element, 30);
    AfterFixedUpdate();
    // An element that is already lifted ignores a new order, so it stays at 30. To change the
    // order it has to be reset first.
    SortingOrderUtility::ChangeSortingOrder(element, 50);
    AfterFixedUpdate();
    EXPECT_EQ(element.GetGameObject().GetComponent<engine::Canvas>()->sortingOrder, 30);
    // Lowers whatever is lifted without naming the element. The element had no canvas before, so a
    // frame later it has none again.
    SortingOrderUtility::ReleaseAll();
    Frames(1);
    EXPECT_EQ(element.GetGameObject().GetComponent<engine::Canvas>(), nullptr);
}

TEST_F(FocusFixture, AResetBeforeTheLiftAppliesFindsNothing)
{
    BuildTutorialScene({2, 5, kDone, ""});
    engine::RectTransform& element = MakeElement("Target", false, false, 0);
    SortingOrderUtility::ChangeSortingOrder(element, 30);
    // The lift is still waiting for its interval, so there is nothing to undo yet, and this reset
    // does not cancel the waiting lift: it is applied afterwards all the same.
    SortingOrderUtility::ResetSortingOrder(element);
    AfterFixedUpdate();
    EXPECT_TRUE(SortingOrderUtility::IsLifted(element));
    // The same call after the lift has been applied does take effect, and IsLifted turns false at
    // once, with no frame in between.
    SortingOrderUtility::ResetSortingOrder(element);
    EXPECT_FALSE(SortingOrderUtility::IsLifted(element));
}

// The add-bullet step as the player meets it: the button lifted above the blocker at 0.7, touchable; a tap on it
// buys, and the focus goes away with the step.
TEST_F(FocusFixture, TheAddBulletStepFocusesItsButton)
{
    // Sequence 3 is open at step 0 here, so the scene starts the add-bullet step by itself and no
    // tutorial is played by hand.
    BuildTutorialScene({2, 200,
                        R"({"Sequences":[{"Id":2,"IsCompleted":true,"ActiveStepIndex":0},)"
                        R"({"Id":3,"IsCompleted":false,"ActiveStepIndex":0}]})",
                        ""});
    // The step's focus goes through the same delayed lift, so the button is not above the blocker
    // before this.
    AfterFixedUpdate();
    engine::Button* button = AddBullet().UpgradeButton();
    ASSERT_NE(button, nullptr);
    auto& rect = *button->GetGameObject().GetComponent<engine::RectTransform>();
    EXPECT_TRUE(SortingOrderUtility::IsLifted(rect));
    EXPECT_FLOAT_EQ(InputBlocker::Alpha(), Talvex::Tutorial::AddBulletStep::FocusAlpha);
    EXPECT_EQ(Hand().ShownText(), Talvex::Tutorial::AddBulletStep::Prompt);
    // Calls the click handler directly in place of a touch. That ends the step, and with it the
    // focus.
    AddBullet().OnUpgradeButtonClicked();
    Frames(1);
    EXPECT_FALSE(SortingOrderUtility::IsLifted(rect));
    EXPECT_FALSE(InputBlocker::IsEnabled());
    // The next step's prompt shows that the sequence really moved on, and did not merely drop its
    // focus.
    EXPECT_EQ(Hand().ShownText(), Talvex::Tutorial::MergeBulletsStep::Prompt);
}

} // namespace

} // namespace TutorialTest

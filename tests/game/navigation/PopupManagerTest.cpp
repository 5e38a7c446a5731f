/*
 * Follows popups from registration through the wait list to showing and closing. Register adds an
 * entry, which is shown in a later frame once no other popup is active and the gate, the active
 * panel and its animations permit it, so the tests poll for a popup instead of expecting it at
 * once. Tables cover waiting order and duplicates; single tests cover event order, animation
 * timing, forced entries, closing by type and restoring. An ordinary close also takes time, while
 * CloseNow finishes within the call.
 */
#include "NavigationTestSupport.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace navtest {
namespace {

using PopupManagerTest = NavigationTest;

struct Registration
{
    const char* type;
    NavigationType navigation;
};

// The entries are registered while another popup is shown. The expected order is a space-separated
// list, compared with the wait list and then with the popups really shown.
struct OrderCase
{
    const char* name;
    std::vector<Registration> whileShown;
    const char* expectedOrder;
};

void PrintTo(const OrderCase& c, std::ostream* os)
{
    *os << c.name;
}

// Stack puts an entry at the front and Queue at the back. In the last case the list grows from
// PopupA to PopupC PopupA and then to PopupC PopupA PopupB.
const OrderCase kOrderCases[] = {
    {"StackedGoesBeforeEverythingThatWaits",
     {{"PopupA", NavigationType::Queue}, {"PopupB", NavigationType::Queue}, {"PopupC", NavigationType::Stack}},
     "PopupC PopupA PopupB"},
    {"NewestStackedFirst", {{"PopupA", NavigationType::Stack}, {"PopupB", NavigationType::Stack}}, "PopupB PopupA"},
    {"QueuedInArrivalOrder",
     {{"PopupA", NavigationType::Queue}, {"PopupC", NavigationType::Stack}, {"PopupB", NavigationType::Queue}},
     "PopupC PopupA PopupB"},
};

class WaitListOrderTest : public NavigationTest, public ::testing::WithParamInterface<OrderCase>
{};

TEST_P(WaitListOrderTest, PopupsFollowOneAnotherInWaitListOrder)
{
    // PopupX occupies the screen so that the entries under test pile up in the wait list instead
    // of opening.
    popups->Register("PopupX", NavigationType::Queue);
    ASSERT_TRUE(WaitForPopup("PopupX"));
    for (const Registration& r : GetParam().whileShown)
        popups->Register(r.type, r.navigation);
    EXPECT_EQ(Joined(popups->WaitingContentTypes()), GetParam().expectedOrder);
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < GetParam().whileShown.size(); ++i) {
        popups->Close();
        // Outlasts the 0.2 s closing animation; the loop then gives the next popup up to 60 frames
        // to become active.
        Seconds(0.25f);
        for (int f = 0; f < 60 && !popups->ActiveView(); ++f)
            Frames(1);
        shown.push_back(ActivePopup());
        // Lets this popup finish opening, so that the next turn closes an open popup and not one
        // in mid-animation.
        ASSERT_TRUE(WaitForPopup(ActivePopup()));
    }
    EXPECT_EQ(Joined(shown), GetParam().expectedOrder);
}

INSTANTIATE_TEST_SUITE_P(Table, WaitListOrderTest, ::testing::ValuesIn(kOrderCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The manager's and the view's events share one journal, which fixes their nesting: the manager
// announces first, the view reports its own events, then the manager confirms and the callback
// from the parameters runs last.
TEST_F(PopupManagerTest, NotificationOrderOfOneOpeningAndClosing)
{
    Watch(*popups, "popups");
    Watch(*popups->GetPopupView("PopupA"), "A");
    auto params = std::make_shared<PopupParams>("PopupA", NavigationType::Queue);
    params->OpenCallback = [this] { journal.push_back("openCallback"); };
    params->CloseCallback = [this](bool) { journal.push_back("closeCallback"); };
    popups->Register(params);
    ASSERT_TRUE(WaitForPopup("PopupA"));
    EXPECT_EQ(Joined(journal), "popups.Opening(PopupA) popups.ActiveViewChanged(PopupA) A:Opening A:Opened "
                               "popups.Opened(PopupA) openCallback");
    // The order is written into the object that was registered, so the caller can read it from its
    // own pointer.
    EXPECT_EQ(params->SortingOrder, 15) << "canvas order 10 + 5";
    journal.clear();
    popups->Close();
    Seconds(0.5f);
    EXPECT_EQ(Joined(journal), "popups.Closing(PopupA) A:Closing A:Closed popups.Closed(PopupA) closeCallback");
}

TEST_F(PopupManagerTest, PopAnimationRunsOnUnscaledTimeWhileTheGameIsPaused)
{
    // Scaled time stands still at 0, so any progress of the animation must come from unscaled
    // time.
    engine::Time::SetTimeScale(0.0f);
    popups->Register("PopupA", NavigationType::Stack);
    // Stops at the first frame with an active popup, while the scale is still close to its start
    // of 0.3; the tolerance leaves room for a first step.
    for (int f = 0; f < 10 && !popups->ActiveView(); ++f)
        Frames(1);
    ASSERT_EQ(ActivePopup(), "PopupA");
    engine::Transform& transform = popups->ActivePopupView()->GetTransform();
    EXPECT_NEAR(transform.LocalScale().x, 0.3f, 0.05f);
    EXPECT_FALSE(popups->ActivePopupView()->IsCloseButtonShown()) << "hidden during the pop-in";
    // The overshoot is over by the last frame, so the maximum has to be tracked on the way. The 24
    // frames last 0.4 s, after which the scale must be exactly 1.
    float largest = 0.0f;
    for (int f = 0; f < 24; ++f) {
        Frames(1);
        largest = std::max(largest, transform.LocalScale().x);
    }
    EXPECT_GT(largest, 1.0f) << "out-back overshoots";
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 1.0f);
    EXPECT_TRUE(popups->ActivePopupView()->IsCloseButtonShown());

    popups->Close();
    EXPECT_EQ(ActivePopup(), "PopupA") << "closing takes 0.2 s";
    // 14 frames are about 0.233 s, just past the closing time. The view is then switched off but
    // not destroyed, so the transform can still be read.
    Frames(14);
    EXPECT_EQ(ActivePopup(), "-");
    EXPECT_NEAR(transform.LocalScale().x, 0.3f, 1e-4f);
    EXPECT_FALSE(transform.GetGameObject().ActiveSelf());
}

TEST_F(PopupManagerTest, CloseButtonIsTakenOnlyOnceTheViewIsFullyOpen)
{
    popups->Register("PopupA", NavigationType::Stack);
    for (int f = 0; f < 10 && !popups->ActiveView(); ++f)
        Frames(1);
    PopupView* view = popups->ActivePopupView();
    ASSERT_NE(view, nullptr);
    // Tries both the button's event and the handler during the pop-in. The popup is still active
    // half a second later, so early clicks are dropped and not kept for when the view is open.
    view->CloseButton->onClick.Invoke();
    view->CloseButtonClicked();
    Seconds(0.5f);
    EXPECT_EQ(ActivePopup(), "PopupA");
    view->CloseButton->onClick.Invoke();
    Seconds(0.5f);
    EXPECT_EQ(ActivePopup(), "-");
}

TEST_F(PopupManagerTest, ClosedGateTurnsEntriesIntoStackAndOnlyAForcedEntryPasses)
{
    popups->ShouldOpenPopup = false;
    // While the gate is closed, Register changes the navigation type in the caller's own object
    // from Queue to Stack.
    auto queued = std::make_shared<PopupParams>("PopupA", NavigationType::Queue);
    popups->Register(queued);
    EXPECT_EQ(queued->NavigationType, NavigationType::Stack);
    Seconds(0.5f);
    EXPECT_EQ(ActivePopup(), "-");

    // The last argument marks the entry as forced, which lets it pass the closed gate while PopupA
    // keeps waiting.
    popups->Register(std::make_shared<PopupParams>("PopupB", NavigationType::Stack, true));
    ASSERT_TRUE(WaitForPopup("PopupB"));
    // A forced entry still never opens over another popup.
    popups->Register(std::make_shared<PopupParams>("PopupC", NavigationType::Stack, true));
    Seconds(0.5f);
    EXPECT_EQ(ActivePopup(), "PopupB");
    popups->Close();
    ASSERT_TRUE(WaitForPopup("PopupC"));
    popups->Close();
    // A full second gives PopupA ample time to appear if the gate did not hold it.
    Seconds(1.0f);
    EXPECT_EQ(ActivePopup(), "-") << "the gate still holds PopupA";
    popups->ShouldOpenPopup = true;
    EXPECT_TRUE(WaitForPopup("PopupA"));
}

TEST_F(PopupManagerTest, BlackListedPopupWaitsUntilAPanelOpens)
{
    panels->Open(GameOver);
    // The entry is held back while GameOver is the active panel, but it is not discarded: it stays
    // in the wait list and opens after the change to InGame.
    popups->Register("LeaderboardPopup", NavigationType::Queue);
    Seconds(1.0f);
    EXPECT_EQ(ActivePopup(), "-");
    EXPECT_TRUE(popups->ExistsInQueue("LeaderboardPopup"));
    panels->ChangePanel(InGame, false);
    EXPECT_TRUE(WaitForPopup("LeaderboardPopup"));
}

// The waiting count leaves out a popup that is already shown, since it has left the list by then.
struct DuplicateCase
{
    const char* name;
    const char* type;
    bool firstShown; // the first registration is shown (else still waiting) when the second comes
    std::size_t waitingAfterSecond;
    int incomingScreens;
};

void PrintTo(const DuplicateCase& c, std::ostream* os)
{
    *os << c.name;
}

// A discarded registration raises no IncomingPopupScreen. UpgradePopup therefore counts one screen
// in both rows, with 1 entry waiting if the first was held back and 0 if it was shown, while
// PopupA waits twice and counts two.
const DuplicateCase kDuplicateCases[] = {
    {"NoDuplicateTypeWaitingIsDiscarded", "UpgradePopup", false, 1, 1},
    {"NoDuplicateTypeShownIsDiscarded", "UpgradePopup", true, 0, 1},
    {"OtherTypesMayWaitTwice", "PopupA", false, 2, 2},
};

class DuplicateTest : public NavigationTest, public ::testing::WithParamInterface<DuplicateCase>
{};

TEST_P(DuplicateTest, RegistersOrDiscards)
{
    const DuplicateCase& c = GetParam();
    int incoming = 0;
    subscriptions.push_back(popups->IncomingPopupScreen.Subscribe([&incoming] { ++incoming; }));
    // The closed gate keeps the first registration in the list until the second one arrives.
    if (!c.firstShown) popups->ShouldOpenPopup = false;
    popups->Register(c.type, NavigationType::Queue);
    if (c.firstShown) {
        ASSERT_TRUE(WaitForPopup(c.type));
    }
    popups->Register(c.type, NavigationType::Queue);
    EXPECT_EQ(popups->WaitingContentTypes().size(), c.waitingAfterSecond);
    EXPECT_EQ(incoming, c.incomingScreens);
    // Checks both directions: the message must appear for UpgradePopup and must be absent for the
    // other type.
    EXPECT_EQ(Logged("Same content with type UpgradePopup exists in queue. Discarding..."),
              std::string(c.type) == "UpgradePopup");
}

INSTANTIATE_TEST_SUITE_P(Table, DuplicateTest, ::testing::ValuesIn(kDuplicateCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(PopupManagerTest, AllPopupsClosedFollowsTheLastCloseAfterOneFixedInterval)
{
    int allClosed = 0;
    // Each close overwrites closedAt, so at the end it holds the time of PopupB's close, the one
    // that AllPopupsClosed follows.
    double closedAt = -1, allClosedAt = -1;
    subscriptions.push_back(
        popups->Closed.Subscribe([&](const std::string&) { closedAt = engine::Time::RealtimeSinceStartup(); }));
    subscriptions.push_back(popups->AllPopupsClosed.Subscribe([&] {
        ++allClosed;
        allClosedAt = engine::Time::RealtimeSinceStartup();
    }));
    popups->Register("PopupA", NavigationType::Queue);
    popups->Register("PopupB", NavigationType::Queue);
    ASSERT_TRUE(WaitForPopup("PopupA"));
    popups->Close();
    ASSERT_TRUE(WaitForPopup("PopupB"));
    EXPECT_EQ(allClosed, 0) << "raised only when nothing waits";
    popups->Close();
    Seconds(1.0f);
    EXPECT_EQ(allClosed, 1);
    // The small margin absorbs rounding when two clock readings are subtracted.
    EXPECT_GE(allClosedAt - closedAt, engine::Time::FixedDeltaTime() - 1e-6);
}

TEST_F(PopupManagerTest, ExistsInQueueSeesEveryPlaceAndLeavesTheListAlone)
{
    // With the gate closed all three entries stay in the list, so the lookup is tried at its
    // front, middle and end.
    popups->ShouldOpenPopup = false;
    for (const char* type : {"PopupA", "PopupB", "PopupC"})
        popups->Register(type, NavigationType::Queue);
    const std::vector<std::string> before = popups->WaitingContentTypes();
    for (const char* type : {"PopupA", "PopupB", "PopupC"})
        EXPECT_TRUE(popups->ExistsInQueue(type)) << type;
    EXPECT_FALSE(popups->ExistsInQueue("PopupX"));
    // The lookup must neither remove nor reorder entries, so the list is compared with the copy
    // taken before.
    EXPECT_EQ(popups->WaitingContentTypes(), before);
    popups->EmptyQueue();
    EXPECT_TRUE(popups->IsQueueStackEmpty());
}

TEST_F(PopupManagerTest, CloseByTypeActsOnlyOnTheActivePopup)
{
    popups->Close("PopupA"); // nothing active: nothing happens
    EXPECT_FALSE(Logged("Popup is NOT active"));
    popups->Register("PopupA", NavigationType::Queue);
    ASSERT_TRUE(WaitForPopup("PopupA"));
    // Both calls name a popup other than the active one, so PopupA must survive them, even after
    // half a second.
    popups->Close("PopupB");
    popups->CloseNow("PopupB");
    EXPECT_TRUE(Logged("Popup is NOT active: PopupB"));
    Seconds(0.5f);
    EXPECT_EQ(ActivePopup(), "PopupA");
    // No time passes before the check, unlike an ordinary close, which first plays its animation.
    popups->CloseNow("PopupA");
    EXPECT_EQ(ActivePopup(), "-") << "closed within the call";
}

TEST_F(PopupManagerTest, ClosingNowDuringThePopInNeverReportsAnOpening)
{
    int opened = 0;
    subscriptions.push_back(popups->Opened.Subscribe([&opened](const std::string&) { ++opened; }));
    popups->Register("PopupA", NavigationType::Queue);
    for (int f = 0; f < 10 && !popups->ActiveView(); ++f)
        Frames(1);
    // Interrupts the pop-in. The following half second would bring to light a leftover animation
    // step that still raised Opened, logged a missing view or showed the close button.
    popups->CloseNow();
    Seconds(0.5f);
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(Logged("ActiveView is NULL!"));
    EXPECT_FALSE(popups->GetPopupView("PopupA")->IsCloseButtonShown());
}

TEST_F(PopupManagerTest, RestoreShowsAPopupAgainWithItsLastParameters)
{
    // A popup that was not opened before has no parameters to reuse, so Restore returns false and
    // logs it.
    EXPECT_FALSE(popups->Restore("PopupA", 7));
    EXPECT_TRUE(Logged("ATTEMPTED TO RESTORE A POPUP NEVER OPENED BEFORE! THIS IS NOT ALLOWED!"));
    auto params = std::make_shared<PopupParams>("PopupA", NavigationType::Queue);
    popups->Register(params);
    ASSERT_TRUE(WaitForPopup("PopupA"));
    popups->Close();
    Seconds(0.5f);
    // The closed gate keeps both entries waiting, so that the list shows Restore placing PopupA
    // ahead of PopupB, which was registered first.
    popups->ShouldOpenPopup = false;
    popups->Register("PopupB", NavigationType::Queue);
    EXPECT_TRUE(popups->Restore("PopupA", 7));
    EXPECT_EQ(Joined(popups->WaitingContentTypes()), "PopupA PopupB");
    popups->ShouldOpenPopup = true;
    ASSERT_TRUE(WaitForPopup("PopupA"));
    auto* view = dynamic_cast<TestPopup<1>*>(popups->ActivePopupView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->restoreCount, 1);
    // The cast throws unless the stored value is an int, so this checks the argument's type as
    // well as its value.
    EXPECT_EQ(std::any_cast<int>(view->restoreArgs), 7);
    // Restoring reuses the very object from the first registration and does not build a new one.
    EXPECT_EQ(popups->ActiveParams(), params);
}

TEST_F(PopupManagerTest, PopupsWaitForTheActivePanelsAnimations)
{
    engine::GameObject* object = GetScene().Instantiate("UI/AnimatedPanel", &panels->GetTransform());
    auto& animated = *object->GetComponent<AnimatedPanel>();
    // The panel starts out inactive, so that it is Open that brings it up.
    object->SetActive(false);
    panels->AddDefinition("AnimatedPanel", animated);
    panels->Open("AnimatedPanel");
    popups->Register("PopupA", NavigationType::Queue);
    Seconds(1.0f);
    EXPECT_EQ(ActivePopup(), "-");
    // The flag is set before the event is raised, so that code reacting to the event already finds
    // the animations done. Time alone did not release the popup during the second before.
    animated.done = true;
    animated.finished.Invoke(false);
    EXPECT_TRUE(WaitForPopup("PopupA"));
}

} // namespace
} // namespace navtest

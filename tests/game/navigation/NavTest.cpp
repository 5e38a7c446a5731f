/*
 * Checks what the back key leads to in each situation: closing a popup through its own close path,
 * changing from a game panel to the main menu, or quitting on a quick second press in the main
 * menu. The fixture replaces the clock and the crossfade, so time moves only when a test assigns
 * it and a panel change completes inside the call. Most tests call the handler directly, while one
 * sends a key tap through the input system. The last test covers how Nav looks up a manager again
 * after the one it knew was destroyed.
 */
#include "NavigationTestSupport.h"

#include "engine/platform/Input.h"
#include "game/navigation/BackKeyListener.h"

#include <chrono>

namespace navtest {
namespace {

class NavTest : public NavigationTest
{
protected:
    void SetUp() override
    {
        NavigationTest::SetUp();
        // Reads the member on each call, so a test moves the time by assigning to now.
        Nav::SetClock([this] { return now; });
        // Reports the screen as covered at once, so the panel behind it changes without waiting
        // for frames; the counter shows whether a transition was used.
        panels->crossfadeTransition = [this](std::function<void()> onCovered) {
            ++coverTransitions;
            onCovered();
        };
    }
    // The shared fixture defines no main menu, so a test that needs one adds it here. The object
    // is switched off first, like the views that a manager loads, and becomes active when opened.
    void DefineMainMenu()
    {
        engine::GameObject* object = GetScene().Instantiate("UI/MainMenuPanel", &panels->GetTransform());
        object->SetActive(false);
        panels->AddDefinition(CommonContentTypes::MainMenuPanel, *object->GetComponent<ContentBase>());
    }
    void ShowUpgradePopup()
    {
        popups->Register(GameContentTypes::UpgradePopup, NavigationType::Stack);
        ASSERT_TRUE(WaitForPopup(GameContentTypes::UpgradePopup));
    }

    // A fixed time, 50 years of 365 days after the clock's epoch, so the results do not depend on
    // when the tests run.
    std::chrono::system_clock::time_point now{std::chrono::hours(24 * 365 * 50)};
    int coverTransitions = 0;
};

TEST_F(NavTest, BackKeyClosesThePopupThroughItsOwnClosePath)
{
    int popupClosed = 0;
    subscriptions.push_back(ReportingPopup::PopupClosed.Subscribe([&popupClosed] { ++popupClosed; }));
    panels->Open(InGame);
    ShowUpgradePopup();
    Nav::HandleEscapeButton();
    // Checked before any frame runs: the popup's own close path has to be entered by the key press
    // itself.
    EXPECT_EQ(popupClosed, 1);
    Seconds(0.5f);
    EXPECT_EQ(ActivePopup(), "-");
    EXPECT_EQ(ActivePanel(), InGame) << "no main menu is defined";
}

TEST_F(NavTest, BackKeyDuringThePopInLeavesThePopupAlone)
{
    int popupClosed = 0;
    subscriptions.push_back(ReportingPopup::PopupClosed.Subscribe([&popupClosed] { ++popupClosed; }));
    popups->Register(GameContentTypes::UpgradePopup, NavigationType::Stack);
    // Stops as soon as the popup is the active view, which is earlier than WaitForPopup, so the
    // key arrives while it is still opening.
    for (int f = 0; f < 10 && !popups->ActiveView(); ++f)
        Frames(1);
    ASSERT_EQ(ActivePopup(), GameContentTypes::UpgradePopup);
    Nav::HandleEscapeButton();
    EXPECT_EQ(popupClosed, 0);
    EXPECT_TRUE(WaitForPopup(GameContentTypes::UpgradePopup));
}

TEST_F(NavTest, BackKeyOnAGamePanelWithoutAMainMenuKeepsThePanel)
{
    panels->Open(InGame);
    Watch(*panels, "panels");
    Nav::HandleEscapeButton();
    Seconds(0.5f);
    EXPECT_EQ(ActivePanel(), InGame);
    EXPECT_EQ(Joined(journal), "");
    EXPECT_EQ(coverTransitions, 0);
}

TEST_F(NavTest, BackKeyWithAPopupWithoutCloseButtonStillChangesToTheMainMenu)
{
    DefineMainMenu();
    panels->Open(InGame);
    popups->Register("Bare", NavigationType::Stack);
    // WaitForPopup would wait for a close button, which this popup lacks, so half a second, 30
    // frames, passes instead.
    Seconds(0.5f);
    ASSERT_EQ(ActivePopup(), "Bare");
    Nav::HandleEscapeButton();
    Seconds(0.5f);
    EXPECT_EQ(ActivePopup(), "Bare");
    EXPECT_EQ(ActivePanel(), CommonContentTypes::MainMenuPanel);
    EXPECT_EQ(coverTransitions, 1);
}

struct QuitCase
{
    const char* name;
    // Times since the start of the test, not gaps between presses.
    std::vector<int> pressesMs;
    bool quits;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const QuitCase& c, std::ostream* os)
{
    *os << c.name;
}

// A press quits when less than 1000 ms have passed since the recorded one; otherwise it becomes
// the recorded one. In the fourth case 1000 is too late and is recorded, then 1999 - 1000 = 999
// quits. The last case has gaps of 1000, 1001 and 1499 ms.
const QuitCase kQuitCases[] = {
    {"FirstPressOnlyRecords", {0}, false},
    {"SecondPressWithin999MsQuits", {0, 999}, true},
    {"SecondPressAt1000MsRecordsAgain", {0, 1000}, false},
    {"ThirdPressCountsFromTheSecond", {0, 1000, 1999}, true},
    {"SlowPressesNeverQuit", {0, 1000, 2001, 3500}, false},
};

class QuitTest : public NavTest, public ::testing::WithParamInterface<QuitCase>
{};

TEST_P(QuitTest, SecondPressOnTheMainMenuWithinOneSecondQuits)
{
    DefineMainMenu();
    panels->Open(CommonContentTypes::MainMenuPanel);
    const auto start = now;
    for (int ms : GetParam().pressesMs) {
        now = start + std::chrono::milliseconds(ms);
        Nav::HandleEscapeButton();
    }
    EXPECT_EQ(eng.IsQuitRequested(), GetParam().quits);
    EXPECT_EQ(ActivePanel(), CommonContentTypes::MainMenuPanel);
}

INSTANTIATE_TEST_SUITE_P(Table, QuitTest, ::testing::ValuesIn(kQuitCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(NavTest, TheDeviceBackKeyReachesTheHandler)
{
    int popupClosed = 0;
    subscriptions.push_back(ReportingPopup::PopupClosed.Subscribe([&popupClosed] { ++popupClosed; }));
    GetScene().CreateGameObject("BackKey").AddComponent<BackKeyListener>();
    ShowUpgradePopup();
    eng.GetSystem<engine::InputSystem>().QueueKeyTap("escape");
    // The tap is only queued above; the listener sees it when the next frame runs.
    Frames(1);
    EXPECT_EQ(popupClosed, 1);
}

TEST_F(NavTest, ManagersAreFoundAgainAfterTheCachedOneIsGone)
{
    EXPECT_EQ(Nav::Panel(), panels.Get());
    EXPECT_EQ(Nav::Popup(), popups.Get());
    EXPECT_EQ(Nav::Overlay(), overlays.Get());
    GetScene().Destroy(panels->GetGameObject());
    // The destroyed manager is gone after this frame, so Nav has to return null instead of the one
    // it returned before.
    Frames(1);
    EXPECT_EQ(Nav::Panel(), nullptr);
    PanelManager& replacement = GetScene().CreateGameObject("NewPanels").AddComponent<PanelManager>();
    EXPECT_EQ(Nav::Panel(), &replacement);
    Nav::HandleEscapeButton(); // no active panel: nothing to do
    EXPECT_FALSE(eng.IsQuitRequested());
}

} // namespace
} // namespace navtest

/*
 * Checks how the panel manager opens, closes and swaps panels. ChangePanel closes the shown panel
 * within the call and opens the next one later, or opens at once when no panel is shown. A shared
 * journal proves the event order, a table covers the starting states and the cover, and single
 * tests cover refused openings, lookup, parameter copies and the close callback. State is often
 * read both right after a call and again once time has passed, because a change can finish in a
 * later frame.
 */
#include "NavigationTestSupport.h"

#include <stdexcept>

namespace navtest {
namespace {

using PanelManagerTest = NavigationTest;

TEST_F(PanelManagerTest, ChangeClosesAtOnceAndOpensTheNextPanelOneFixedIntervalLater)
{
    // The callback writes to the same journal as the watchers, so its place after the Closed
    // events is checked too.
    auto first = std::make_shared<PanelParams>(InGame);
    first->CloseCallback = [this](bool) { journal.push_back("InGame:closeCallback"); };
    // The views' watchers subscribe before the manager does, so they report the views' own notifications first.
    Watch(*panels->GetPanelView(InGame), "InGame");
    Watch(*panels->GetPanelView(GameOver), "GameOver");
    panels->Open(first);
    // Drops the events of the first opening, so that the comparison below holds only those of the
    // change.
    journal.clear();
    Watch(*panels, "panels");

    panels->ChangePanel(GameOver, false);
    EXPECT_EQ(Joined(journal), "panels.Closing(InGamePanel) InGame:Closing InGame:Closed panels.Closed(InGamePanel) "
                               "InGame:closeCallback");
    EXPECT_FALSE(panels->GetPanelView(InGame)->GetGameObject().ActiveSelf());
    EXPECT_EQ(panels->PreviousPanelView(), panels->GetPanelView(InGame));
    journal.clear();
    Frames(1); // 1/60 s is less than one fixed interval
    EXPECT_EQ(ActivePanel(), "-");
    // Four frames come to about 0.067 s, enough for the delayed opening to begin. The panel is
    // then active but has not yet reported Opened.
    Frames(3);
    EXPECT_EQ(Joined(journal),
              "panels.Opening(GameOverPanel) panels.ActiveViewChanged(GameOverPanel) GameOver:Opening");
    EXPECT_EQ(ActivePanel(), GameOver);
}

// The active panel is read straight after ChangePanel and again half a second later, with "-"
// standing for none. The last field counts calls of the cover hook.
struct ChangeCase
{
    const char* name;
    const char* before; // "" for no panel
    const char* target;
    bool crossfade;
    const char* activeRightAway;
    const char* activeAtEnd;
    int coverTransitions;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ChangeCase& c, std::ostream* os)
{
    *os << c.name;
}

// In the crossfade row from InGamePanel the cover calls back inside the call, yet no panel is
// active right away: the next one still opens later. Changing to the shown panel starts no cover
// even though crossfade is true.
const ChangeCase kChangeCases[] = {
    {"NoPanelOpensAtOnce", "", "InGamePanel", false, "InGamePanel", "InGamePanel", 0},
    {"NoPanelWithCrossfadeStartsTheCoverAtOnce", "", "InGamePanel", true, "InGamePanel", "InGamePanel", 1},
    {"ToTheShownPanelDoesNothing", "InGamePanel", "InGamePanel", true, "InGamePanel", "InGamePanel", 0},
    {"WithCrossfadeOpensBehindTheCover", "InGamePanel", "GameOverPanel", true, "-", "GameOverPanel", 1},
    {"ToAnUnregisteredTypeLeavesNoPanel", "InGamePanel", "Nope", false, "-", "-", 0},
};

class ChangePanelTest : public NavigationTest, public ::testing::WithParamInterface<ChangeCase>
{};

TEST_P(ChangePanelTest, EndsWithTheExpectedPanel)
{
    const ChangeCase& c = GetParam();
    int transitions = 0;
    // The cover calls back synchronously here; the game's cross-fade calls back once the screen is covered.
    panels->crossfadeTransition = [&transitions](std::function<void()> onCovered) {
        ++transitions;
        onCovered();
    };
    std::shared_ptr<ContentParams> beforeParams;
    // The parameters are kept so that the row whose target is already shown can prove that the
    // same object stays in use.
    if (*c.before) {
        panels->Open(c.before);
        beforeParams = panels->ActiveParams();
    }
    panels->ChangePanel(c.target, c.crossfade);
    EXPECT_EQ(ActivePanel(), c.activeRightAway);
    Seconds(0.5f);
    EXPECT_EQ(ActivePanel(), c.activeAtEnd);
    EXPECT_EQ(transitions, c.coverTransitions);
    if (std::string(c.before) == c.target) {
        EXPECT_EQ(panels->ActiveParams(), beforeParams) << "parameters replaced";
    }
}

// GoogleTest builds test names from these strings, so each must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, ChangePanelTest, ::testing::ValuesIn(kChangeCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(PanelManagerTest, TwoChangesInOneFrameKeepTheSecondTarget)
{
    panels->Open(InGame);
    // This closes InGame and leaves GameOver due to open later. The second change then finds no
    // panel shown and opens Shop at once, so the delayed opening of GameOver is refused and
    // logged.
    panels->ChangePanel(GameOver, false);
    panels->ChangePanel(Shop, false);
    EXPECT_EQ(ActivePanel(), Shop);
    Seconds(0.5f);
    EXPECT_EQ(ActivePanel(), Shop);
    EXPECT_TRUE(Logged("ShopPanel is ALREADY opened. Close it or use ChangePanel"));
    EXPECT_FALSE(panels->GetPanelView(GameOver)->GetGameObject().ActiveSelf());
}

TEST_F(PanelManagerTest, OpenWhileAPanelIsShownIsRefusedAndChangesNothing)
{
    auto params = std::make_shared<PanelParams>(InGame);
    ASSERT_NE(panels->Open(params), nullptr);
    EXPECT_EQ(panels->Open(GameOver), nullptr);
    EXPECT_TRUE(Logged("InGamePanel is ALREADY opened. Close it or use ChangePanel"));
    EXPECT_EQ(ActivePanel(), InGame);
    // The refused call must not touch the parameters either, so the pointer is compared and not
    // just the type.
    EXPECT_EQ(panels->ActiveParams(), params);
    EXPECT_FALSE(panels->GetPanelView(GameOver)->GetGameObject().ActiveSelf());
}

TEST_F(PanelManagerTest, PanelViewLookupAndParameterCopies)
{
    // The inner catch checks the message and rethrows, so that the outer macro still sees the
    // exception type.
    EXPECT_THROW(
        {
            try {
                panels->GetPanelView("Nope");
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "Content type Nope is not defined as a panel!");
                throw;
            }
        },
        std::invalid_argument);
    auto params = std::make_shared<PanelParams>(InGame);
    PanelView* view = panels->Open(params);
    ASSERT_NE(view, nullptr);
    const std::shared_ptr<PanelParams> copy = view->GetParameters();
    ASSERT_NE(copy, nullptr);
    // The view hands out a separate object with the same content type, not the one passed to Open.
    EXPECT_NE(copy, params);
    EXPECT_EQ(copy->ContentType, InGame);
}

TEST_F(PanelManagerTest, ClosingAPanelHandsItsSuccessFlagToTheCallback)
{
    std::vector<bool> results;
    auto params = std::make_shared<PanelParams>(GameOver);
    params->CloseCallback = [&results](bool isSuccess) { results.push_back(isSuccess); };
    PanelView* view = panels->Open(params);
    // The flag has to be set before Close, which passes it to the callback within the call. The
    // single element in results also shows that the callback ran once.
    view->IsSuccess = true;
    panels->Close();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(ActivePanel(), "-");
    EXPECT_EQ(panels->PreviousPanelView(), view);
}

} // namespace
} // namespace navtest

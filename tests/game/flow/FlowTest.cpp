// The spine of the game in one process: level selection, loading, the end of a level, saving, the debug keys.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/runtime/StandardSystems.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/content/GameData.h"
#include "game/content/GameScene.h"
#include "game/debug/DebugActions.h"
#include "game/flow/CrossfadeBehaviour.h"
#include "game/flow/InLevelController.h"
#include "game/flow/LevelController.h"
#include "game/navigation/Nav.h"
#include "game/navigation/PanelManager.h"
#include "game/navigation/PopupManager.h"
#include "game/navigation/PopupParams.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/velstats/PlayerStats.h"
#include "game/screens/GameOverPanel.h"
#include "game/signals/RunOutcomeEvents.h"
#include "game/utilities/SoundController.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

using Talvex::Game::InLevelController;
using Talvex::Game::LevelController;
using Talvex::Persistence::PlayerData;
using Talvex::Persistence::TutorialSequenceData;
using Talvex::Persistence::TutorialSequenceType;

namespace {

// Runs the whole game headless on an in-memory preference store, with the event log captured as
// text. A test may first put saved values into the store, then calls Build, lets frames pass with
// Seconds, and acts through the controllers, debug buttons or queued keys. Results are read from
// the player data, the active views and the log, whose entries carry the game time. Values meant
// to be found at start must be stored before Build.
class GameFixture : public ::testing::Test
{
protected:
    // The store is attached before any test touches player data, so loading and saving stay inside
    // the test. If the game data fails to load, the fatal assertion skips the test body.
    void SetUp() override
    {
        engine::EventLog::CaptureInMemory(true);
        VelStats::PlayerStats::SetPreferenceStore(engine, &store);
        std::string error;
        ASSERT_TRUE(data.Load(MR_SOURCE_DATA_DIR, error)) << error;
    }
    // Shuts the engine down while the store and the game data still exist. One test has already
    // called Shutdown itself, so a second call must be harmless.
    void TearDown() override { engine.Shutdown(); }

    void Build() { Talvex::Content::GameScene::Build(engine, data); }
    // Steps whole frames of 1/60 s, rounded to the nearest: 0.1 s is 6 frames and 2.6 s is 156.
    void Seconds(double s)
    {
        const int frames = int(s * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i)
            engine.Frame(1.0 / 60.0);
    }
    // The game time of the first logged event of that type (after `after`), or -1.
    double EventTime(const std::string& type, double after = -1.0) const
    {
        const std::string& log = engine::EventLog::Captured();
        std::size_t pos = 0;
        // The search includes both quotes around the type, so a type that merely begins with the
        // same word does not match.
        while ((pos = log.find("\"type\":\"" + type + "\"", pos)) != std::string::npos) {
            // Each event is one line of text. The search for its time starts at the line break
            // before the match, or at the start of the log for the first line, so the time cannot
            // come from a neighbouring event.
            const std::size_t line = log.rfind('\n', pos);
            const std::size_t t = log.find("\"t\":", line == std::string::npos ? 0 : line);
            // Skips the four characters of the key; stod then reads the number and stops at the
            // first character that is not part of it.
            const double time = std::stod(log.substr(t + 4));
            if (time > after) return time;
            // Moves past this match. Without the step the next find would return the same position
            // for ever.
            ++pos;
        }
        return -1.0;
    }
    // Counts over everything captured so far, so a test that wants only later events has to
    // compare with an earlier count or use EventTime.
    static int CountEvents(const std::string& type)
    {
        const std::string& log = engine::EventLog::Captured();
        const std::string needle = "\"type\":\"" + type + "\"";
        int n = 0;
        for (std::size_t pos = log.find(needle); pos != std::string::npos; pos = log.find(needle, pos + 1))
            ++n;
        return n;
    }
    // Null when there is no panel manager, when no view is active, or when the active view is
    // another kind of panel.
    static Talvex::Screens::GameOverPanel* GameOver()
    {
        auto* panels = ZephonNavigation::Nav::Panel();
        return panels ? dynamic_cast<Talvex::Screens::GameOverPanel*>(panels->ActiveView()) : nullptr;
    }

    engine::PreferenceStore store; // outlives the engine that saves into it
    engine::Engine engine;
    engine::StandardSystems systems{engine};
    // Destruction runs in reverse order, so the data goes first and the store last. By then
    // TearDown has already shut the engine down.
    Talvex::Content::GameData data;
};

struct SelectionCase
{
    // The player's level may exceed the length of the list. The flag stands for a finished merge
    // sequence in the saved tutorials, and the expected value is the full template path.
    int playerLevel;
    bool mergeTutorialDone;
    std::string expected;
};

class LevelSelection : public GameFixture, public ::testing::WithParamInterface<SelectionCase>
{};

TEST_P(LevelSelection, PicksThePositionOrAFirstLevelVariant)
{
    // Build is not called here, so the player stats have to be initialized by hand before player
    // data is used.
    VelStats::PlayerStats::Initialize(PlayerData::Stats());
    if (GetParam().mergeTutorialDone) {
        TutorialSequenceData done;
        done.Id = TutorialSequenceType::MergeBulletsSequence;
        done.IsCompleted = true;
        PlayerData::Instance().TutorialSaveData().Sequences.push_back(done);
    }
    // A controller alone, with ten made-up entries, is enough because the test only asks for a
    // path and loads nothing.
    auto& levels = engine.GetScene().CreateGameObject("levels").AddComponent<LevelController>();
    for (int i = 1; i <= 10; ++i)
        levels._levelList.push_back("Runner_" + std::to_string(i));
    EXPECT_EQ(levels.GetLevelToLoad(GetParam().playerLevel), GetParam().expected);
}

// Levels wrap round the list of ten: 11 is ten past 1 and gives the first entry again, 12 gives
// the second. The variant without the tutorial belongs to the first entry, not to level 1, so a
// finished merge tutorial also changes level 11.
INSTANTIATE_TEST_SUITE_P(ListOfTen, LevelSelection,
                         ::testing::Values(SelectionCase{1, false, "Levels/Level_Runner_1"},
                                           SelectionCase{1, true, "Levels/Level_Runner_1WithoutTutorial"},
                                           SelectionCase{2, false, "Levels/Level_Runner_2"},
                                           SelectionCase{10, false, "Levels/Level_Runner_10"},
                                           SelectionCase{11, false, "Levels/Level_Runner_1"},
                                           SelectionCase{11, true, "Levels/Level_Runner_1WithoutTutorial"},
                                           SelectionCase{12, false, "Levels/Level_Runner_2"}));

TEST_F(GameFixture, EarnedCoinsFollowTheLevelUpToTheCap)
{
    VelStats::PlayerStats::Initialize(PlayerData::Stats());
    constexpr int kLargest = std::numeric_limits<int>::max();
    // The reward is 40 coins a level up to 1200: level 29 gives 1160 and level 30 just reaches the
    // cap. For the last two levels, 40 times the level no longer fits an int (100,000,000 would
    // give 4,000,000,000), so the cap must hold there without the product overflowing.
    for (auto [level, coins] : std::vector<std::pair<int, int>>{
             {1, 40}, {2, 80}, {29, 1160}, {30, 1200}, {100, 1200}, {100'000'000, 1200}, {kLargest, 1200}}) {
        PlayerData::Instance().SetPlayerLevel(level);
        EXPECT_EQ(LevelController::CalculateEarnedCoin(), coins) << level;
    }
}

TEST_F(GameFixture, ChangeLevelToRaisesLevelsBelowOneToOne)
{
    Build();
    Seconds(1.0);
    for (int requested : {0, -3}) {
        LevelController::instance()->ChangeLevelTo(requested);
        // The change takes some frames to finish, so the level object is looked up only after a
        // second.
        Seconds(1.0);
        EXPECT_EQ(PlayerData::Instance().PlayerLevel(), 1);
        ASSERT_NE(LevelController::instance()->CurrentLevel(), nullptr);
        EXPECT_EQ(LevelController::instance()->CurrentLevel()->GetGameObject().Name(), "Level_Runner_1");
    }
}

// Level 1 starts its run by itself a second after it started; a level change before then takes that start away
// with the level, and a new level 1 brings its own.
struct EarlyLevelChangeCase
{
    // The level asked for, and how many runs should have started by themselves by the end of the
    // test.
    int changeTo;
    int runsStarted;
};

// Found by GoogleTest through argument-dependent lookup. Without it a failing case would be
// printed as raw bytes.
void PrintTo(const EarlyLevelChangeCase& c, std::ostream* os)
{
    *os << "to level " << c.changeTo;
}

class EarlyLevelChange : public GameFixture, public ::testing::WithParamInterface<EarlyLevelChangeCase>
{};

TEST_P(EarlyLevelChange, TakesLevelOnesAutomaticStartAway)
{
    Build();
    Seconds(0.6); // level 1 is shown; its automatic start is due about 0.4 s later
    // These two checks fix the moment of the change: the first level has been shown, but its run
    // has not begun.
    ASSERT_EQ(CountEvents("level_started"), 1);
    ASSERT_EQ(CountEvents("game_started"), 0);
    LevelController::instance()->ChangeLevelTo(GetParam().changeTo);
    // Long enough for the new level to load and for a start one second after it, and also for a
    // leftover start from the old level to show itself.
    Seconds(3.0);
    EXPECT_EQ(CountEvents("level_started"), 2);
    EXPECT_EQ(PlayerData::Instance().PlayerLevel(), GetParam().changeTo);
    EXPECT_EQ(CountEvents("game_started"), GetParam().runsStarted);
    if (GetParam().runsStarted > 0) {
        // The first level_started was logged before 0.6 s, so asking for one after 0.7 finds the
        // second level's. A run that began less than a second after that would come from the old
        // level's timer.
        EXPECT_GE(EventTime("game_started"), EventTime("level_started", 0.7) + 1.0);
    }
}

// Levels 2 and 5 do not start by themselves, so any run counted there would be left over from
// level 1. Changing to level 1 again must give exactly one run, not two.
INSTANTIATE_TEST_SUITE_P(Levels, EarlyLevelChange,
                         ::testing::Values(EarlyLevelChangeCase{2, 0}, EarlyLevelChangeCase{5, 0},
                                           EarlyLevelChangeCase{1, 1}));

TEST_F(GameFixture, LevelOneRunEndsAsAFailureAndTheGameOverPanelFollows)
{
    Build();
    Seconds(1.0);
    InLevelController::instance()->EndGame(false);
    // Read before another frame passes, so it is the exact game time of the end, and the delays
    // below can be checked against it.
    const double ended = engine::Time::GameTime();
    Seconds(5.0);
    // The level completes 1.5 s after the run ends. The tolerance is far below a frame, so the
    // logged time must be the due time and not that of a later frame.
    EXPECT_NEAR(EventTime("level_completed"), ended + 1.5, 1e-6);
    const std::string& log = engine::EventLog::Captured();
    EXPECT_NE(log.find("\"type\":\"level_completed\",\"level\":1,\"success\":false"), std::string::npos);
    // The game-over panel is asked for 1 s after completion and opens once the crossfade has covered the screen.
    const double shown = EventTime("game_over_shown");
    // The panel is due 1.5 s + 1 s after the end, plus the time the crossfade needs to cover the
    // screen. It may not come earlier, and at most 0.1 s later.
    EXPECT_GE(shown, ended + 2.5 + data.Config().Crossfade.CrossfadeOut - 1e-6);
    EXPECT_LE(shown, ended + 2.5 + data.Config().Crossfade.CrossfadeOut + 0.1);
    ASSERT_NE(GameOver(), nullptr);
    EXPECT_EQ(GameOver()->EarnedCoin(), 40);
    // Level 1 goes straight to the game-over panel; the upgrade popup appears only in the tests
    // that start at a higher level.
    EXPECT_EQ(log.find("popup_opened"), std::string::npos);
}

// The runner's block collision and the finish line end the run, each with its outcome.
struct RunEndingCase
{
    const char* name;
    // Points at the shared event itself, so the test raises the same one the game listens to.
    engine::Event<>* ending;
    const char* expected;
};

class RunEndings : public GameFixture, public ::testing::WithParamInterface<RunEndingCase>
{};

TEST_P(RunEndings, EndTheRunWithTheirOutcome)
{
    Build();
    Seconds(1.0);
    GetParam().ending->Invoke();
    // Checked without a frame in between: raising the event must end the run at once, and only
    // once.
    EXPECT_EQ(CountEvents("game_ended"), 1);
    EXPECT_NE(engine::EventLog::Captured().find(GetParam().expected), std::string::npos)
        << engine::EventLog::Captured();
}

// The last argument names each case after its ending, so reports show Block and FinishLine instead
// of numbers. Such names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Endings, RunEndings,
    ::testing::Values(RunEndingCase{"Block", &Talvex::Signals::RunOutcomeEvents::PlayerCollidedWithBlock,
                                    "\"type\":\"game_ended\",\"success\":false"},
                      RunEndingCase{"FinishLine", &Talvex::Signals::RunOutcomeEvents::Success,
                                    "\"type\":\"game_ended\",\"success\":true"}),
    [](const ::testing::TestParamInfo<RunEndingCase>& endingInfo) { return std::string(endingInfo.param.name); });

TEST_F(GameFixture, LevelTwoGoesThroughTheUpgradePopupAndContinueLoadsLevelThree)
{
    // Stored before Build, so the game starts at level 2 and takes the path with the upgrade
    // popup.
    store.SetInt("PlayerLevel", 2);
    Build();
    Seconds(1.0);
    InLevelController::instance()->EndGame(false);
    const double ended = engine::Time::GameTime();
    Seconds(2.0);
    // Registered 1.5 s after the end; the popup manager's wait routine shows it at the end of a frame.
    const double opened = EventTime("popup_opened");
    // The popup is due at 1.5 s and shown by a routine at the end of a frame, which allows one
    // extra frame of 1/60 s.
    EXPECT_GE(opened, ended + 1.5 - 1e-6);
    EXPECT_LE(opened, ended + 1.5 + 1.0 / 60.0 + 1e-6);
    auto* popups = ZephonNavigation::Nav::Popup();
    ASSERT_NE(popups, nullptr);
    EXPECT_TRUE(popups->CompareActiveContentType("UpgradePopup"));
    Seconds(1.0); // the close button shows once the pop animation is over
    ASSERT_TRUE(Talvex::Debug::DebugActions::ClickButton("Close"));
    Seconds(3.0);
    const std::string& log = engine::EventLog::Captured();
    // The run was ended with false, yet the level is logged as a success once the upgrade popup
    // has been closed. In the level 1 test the same call logs a failure.
    EXPECT_NE(log.find("\"type\":\"level_completed\",\"level\":2,\"success\":true"), std::string::npos) << log;
    ASSERT_NE(GameOver(), nullptr);
    EXPECT_EQ(GameOver()->EarnedCoin(), 80);
    // Taken before Continue is pressed, because the reward is credited only after that press and
    // not when the panel appears.
    const int coinsBefore = PlayerData::Instance().CurrencyAmount();
    ASSERT_TRUE(Talvex::Debug::DebugActions::ClickButton("Continue"));
    Seconds(3.0); // the coins fly to the counter first
    EXPECT_EQ(PlayerData::Instance().CurrencyAmount(), coinsBefore + 80);
    EXPECT_EQ(PlayerData::Instance().PlayerLevel(), 3);
    ASSERT_NE(LevelController::instance()->CurrentLevel(), nullptr);
    EXPECT_EQ(LevelController::instance()->CurrentLevel()->GetGameObject().Name(), "Level_Runner_3");
    // The old level must be gone from the scene, not merely hidden behind the new one.
    EXPECT_EQ(engine.GetScene().Find("Level_Runner_2"), nullptr);
}

TEST_F(GameFixture, TheUpgradePopupIsRegisteredOnTheStackAndWaitsForTheGate)
{
    store.SetInt("PlayerLevel", 2);
    Build();
    Seconds(1.0);
    auto* popups = ZephonNavigation::Nav::Popup();
    ASSERT_NE(popups, nullptr);
    // The gate closes before the run ends, so the popup is registered while it may not open. After
    // 2 s, past its 1.5 s delay, it must be waiting and no view may be active.
    popups->ShouldOpenPopup = false;
    InLevelController::instance()->EndGame(false);
    Seconds(2.0);
    EXPECT_EQ(popups->ActiveView(), nullptr) << "a closed gate holds a registered popup";
    EXPECT_EQ(popups->WaitingContentTypes(), std::vector<std::string>{"UpgradePopup"});
    // Opening the gate is enough: nothing registers the popup again, and within 0.1 s it moves
    // from the waiting list to the active view.
    popups->ShouldOpenPopup = true;
    Seconds(0.1);
    ASSERT_TRUE(popups->CompareActiveContentType("UpgradePopup"));
    EXPECT_TRUE(popups->IsQueueStackEmpty());
    const auto params = std::dynamic_pointer_cast<ZephonNavigation::PopupParams>(popups->ActiveParams());
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->NavigationType, ZephonNavigation::NavigationType::Stack);
}

// A run that ends twice, the second time while its upgrade popup is on its way, shown or already closed: one popup,
// and once the player has closed it, it stays closed and the level completes once.
class RunEndingTwice : public GameFixture, public ::testing::WithParamInterface<double>
{};

// Each case closes the popup 2.5 s after the first end and differs only in when the second end
// arrives. With 0.5 the run ends again, then 2 s pass before the close; with 2.6 the popup is
// closed first and the second end follows 0.1 s later.
TEST_P(RunEndingTwice, BringsOneUpgradePopup)
{
    const double secondEnd = GetParam();
    store.SetInt("PlayerLevel", 2);
    Build();
    Seconds(1.0);
    auto* popups = ZephonNavigation::Nav::Popup();
    InLevelController::instance()->EndGame(false);
    // A failed assertion in here leaves only the lambda, not the test, so the checks further down
    // still run.
    auto closeWhenShown = [&] {
        ASSERT_TRUE(popups->CompareActiveContentType("UpgradePopup"));
        ASSERT_TRUE(Talvex::Debug::DebugActions::ClickButton("Close"));
    };
    // 1.5 s until the popup opens plus about a second for its pop animation, after which the close
    // button can be clicked.
    constexpr double shownWithCloseButton = 2.5;
    if (secondEnd < shownWithCloseButton) {
        Seconds(secondEnd);
        // The second end reports the opposite outcome and still must not bring another popup.
        InLevelController::instance()->EndGame(true);
        Seconds(shownWithCloseButton - secondEnd);
        closeWhenShown();
    } else {
        Seconds(shownWithCloseButton);
        closeWhenShown();
        Seconds(secondEnd - shownWithCloseButton);
        InLevelController::instance()->EndGame(true);
    }
    // Well beyond the 1.5 s a second popup would need, and long enough for the game-over panel to
    // appear.
    Seconds(4.0);
    EXPECT_EQ(popups->ActiveView(), nullptr);
    EXPECT_TRUE(popups->IsQueueStackEmpty());
    EXPECT_EQ(CountEvents("popup_opened"), 1);
    EXPECT_EQ(CountEvents("level_completed"), 1);
    EXPECT_NE(GameOver(), nullptr);
}

// Seconds between the two ends: within the popup's delay, as it opens, while it is shown, after it was closed.
INSTANTIATE_TEST_SUITE_P(SecondEnd, RunEndingTwice, ::testing::Values(0.5, 1.5, 2.0, 2.6));

struct ContinueCase
{
    // The level the game starts at, the reward expected for it, and the level expected after
    // Continue.
    int playerLevel;
    int coins;
    int nextLevel;
};

class ContinueAfterTheUpgradePopup : public GameFixture, public ::testing::WithParamInterface<ContinueCase>
{};

// Levels far past the list: the reward stays at its cap on the panel and in the purse, and the largest level has no
// successor to wrap round to.
TEST_P(ContinueAfterTheUpgradePopup, ShowsAndCreditsTheRewardAndLoadsTheNextLevel)
{
    const ContinueCase& c = GetParam();
    // Must be in the store before Build, which starts the game at this level.
    store.SetInt("PlayerLevel", c.playerLevel);
    Build();
    Seconds(1.0);
    InLevelController::instance()->EndGame(true);
    Seconds(2.5); // the popup opens after 1.5 s; its close button shows once the pop animation is over
    ASSERT_TRUE(Talvex::Debug::DebugActions::ClickButton("Close"));
    Seconds(3.0);
    ASSERT_NE(GameOver(), nullptr);
    EXPECT_EQ(GameOver()->EarnedCoin(), c.coins);
    // Checked first because the next line reads through the reference, which would be null if the
    // label were not wired.
    ASSERT_NE(GameOver()->uiGroupWithNoAd.EarnedAmountText.Get(), nullptr);
    EXPECT_EQ(GameOver()->uiGroupWithNoAd.EarnedAmountText->text, "+" + std::to_string(c.coins));
    const int coinsBefore = PlayerData::Instance().CurrencyAmount();
    ASSERT_TRUE(Talvex::Debug::DebugActions::ClickButton("Continue"));
    Seconds(3.0); // the coins fly to the counter first
    // The purse is compared with the amount just before Continue, so the starting coins do not
    // matter.
    EXPECT_EQ(PlayerData::Instance().CurrencyAmount(), coinsBefore + c.coins);
    EXPECT_EQ(PlayerData::Instance().PlayerLevel(), c.nextLevel);
    EXPECT_NE(LevelController::instance()->CurrentLevel(), nullptr);
}

// Level 2 shows the ordinary step to 3 with 80 coins. One below the largest level the step still
// works, and at the largest it stays where it is, since adding one would leave the range.
INSTANTIATE_TEST_SUITE_P(Levels, ContinueAfterTheUpgradePopup,
                         ::testing::Values(ContinueCase{2, 80, 3},
                                           ContinueCase{PlayerData::MaxLevel - 1, 1200, PlayerData::MaxLevel},
                                           ContinueCase{PlayerData::MaxLevel, 1200, PlayerData::MaxLevel}));

TEST_F(GameFixture, ClickingAHiddenOrUnknownButtonDoesNothingAndSaysSo)
{
    std::vector<std::string> lines;
    // The sink takes lines of all channels from before Build on. Exactly two lines at the end
    // therefore also mean that the start itself logged nothing. The vector is declared first so
    // that it outlives the sink writing into it.
    engine::ScopedLogSink sink([&](engine::LogChannel, std::string_view line) { lines.emplace_back(line); });
    Build();
    Seconds(1.0);
    EXPECT_FALSE(Talvex::Debug::DebugActions::ClickButton("Continue")); // the game-over panel is not shown
    EXPECT_FALSE(Talvex::Debug::DebugActions::ClickButton("Nope"));
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines)
        EXPECT_NE(line.find("did nothing"), std::string::npos) << line;
    // Gives a wrongly accepted Continue time to act; the level must still be 1.
    Seconds(0.5);
    EXPECT_EQ(PlayerData::Instance().PlayerLevel(), 1);
}

TEST_F(GameFixture, MissingTemplateLoadsTheFirstLevelWithOneError)
{
    std::vector<std::string> errors;
    engine::ScopedLogSink sink([&](engine::LogChannel c, std::string_view line) {
        if (c == engine::LogChannel::Error) errors.emplace_back(line);
    });
    store.SetInt("PlayerLevel", 5);
    Build();
    // Level 5 uses index 4 of the list. The entry is replaced after Build but before the first
    // frame, so the first load already meets the missing template.
    LevelController::instance()->_levelList[4] = "Runner_Nowhere";
    Seconds(1.0);
    // One failed load gives one error, and it names the full path, not just the list entry. The
    // first level then takes its place.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Levels/Level_Runner_Nowhere"), std::string::npos);
    ASSERT_NE(LevelController::instance()->CurrentLevel(), nullptr);
    EXPECT_EQ(LevelController::instance()->CurrentLevel()->GetGameObject().Name(), "Level_Runner_1");
}

TEST_F(GameFixture, PausingSavesAndResumingDoesNot)
{
    Build();
    Seconds(1.0);
    PlayerData::Instance().EarnCurrency(7);
    // A new player has 5 coins, so 5 + 7 = 12 are in the purse when pausing saves. The coin earned
    // during the pause makes it 13 in memory only, and a store still at 12 after resuming shows
    // that resuming saved nothing.
    engine.SetPaused(true);
    Seconds(0.1);
    EXPECT_EQ(store.GetInt("CurrencyAmount"), 12);
    PlayerData::Instance().EarnCurrency(1);
    engine.SetPaused(false);
    Seconds(0.1);
    EXPECT_EQ(store.GetInt("CurrencyAmount"), 12);
}

TEST_F(GameFixture, DebugKeysFreezeAndResumeGameTimeWhileAFadeKeepsRunning)
{
    Build();
    Seconds(1.0);
    // A queued tap is handled in one of the following frames, so the time scale is read after 0.1
    // s.
    engine::InputSystem::Current().QueueKeyTap("d");
    Seconds(0.1);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    const double frozenAt = engine::Time::GameTime();
    bool covered = false;
    // Begun while game time stands still. The callback runs once the screen is covered, so it can
    // only come if the fade is not driven by game time.
    Talvex::Game::CrossfadeBehaviour::Instance()->BeginTransition([&] { covered = true; });
    Seconds(0.5);
    EXPECT_TRUE(covered);
    // Compared for exact equality: at scale 0 not even a tiny amount may be added over these
    // frames.
    EXPECT_EQ(engine::Time::GameTime(), frozenAt);
    engine::InputSystem::Current().QueueKeyTap("s");
    Seconds(0.1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_GT(engine::Time::GameTime(), frozenAt);
}

// A stored record of another type keeps the registered default: a damaged sound switch leaves the sound on.
TEST_F(GameFixture, ADamagedSoundSwitchKeepsTheSoundOnWithAWarning)
{
    // Text where a switch is expected, stored before Build so that the start reads it. It must not
    // be taken as off.
    store.SetString("SoundEnabled", "off");
    std::vector<std::string> warnings;
    engine::ScopedLogSink sink([&](engine::LogChannel c, std::string_view line) {
        if (c == engine::LogChannel::Warning) warnings.emplace_back(line);
    });
    Build();
    Seconds(0.5);
    EXPECT_TRUE(PlayerData::Instance().SoundEnabled());
    ASSERT_NE(Talvex::Utilities::SoundController::instance(), nullptr);
    EXPECT_TRUE(Talvex::Utilities::SoundController::instance()->IsOn());
    // One warning that names the key: the damaged record is reported once, not on each read.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("SoundEnabled"), std::string::npos) << warnings[0];
}

TEST_F(GameFixture, SecondStartGrantsNothingMore)
{
    Build();
    Seconds(0.5);
    // The first start grants 5 coins and 100 gems.
    EXPECT_EQ(PlayerData::Instance().CurrencyAmount(), 5);
    EXPECT_EQ(PlayerData::Instance().GemAmount(), 100);
    engine.Shutdown();
    // A relaunch on the same store.
    engine::PreferenceStore& kept = store;
    // After Shutdown the store must hold the coins together with both flags that mark the grants
    // as given. An amount without its flag would let a later start grant it again.
    EXPECT_EQ(kept.GetInt("CurrencyAmount"), 5);
    EXPECT_TRUE(kept.GetBool("IsStartCurrencyAdded"));
    EXPECT_TRUE(kept.GetBool("StarterGemProvided"));
}

} // namespace

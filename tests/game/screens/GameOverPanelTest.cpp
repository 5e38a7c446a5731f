// The game-over panel in the whole game: both layouts, the gauge's multiplier, and the buttons that leave it. A fast
// double tap (both clicks queued before the frame that handles them) must leave the panel once: one credit, one load.
#include "game/screens/GameOverPanel.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/runtime/StandardSystems.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/GameData.h"
#include "game/content/GameScene.h"
#include "game/debug/DebugActions.h"
#include "game/flow/InLevelController.h"
#include "game/navigation/Nav.h"
#include "game/navigation/PanelManager.h"
#include "game/navigation/PopupManager.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/velstats/PlayerStats.h"
#include "game/screens/ScreenBuilders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <vector>

using Talvex::Debug::DebugActions;
using Talvex::Game::InLevelController;
using Talvex::Persistence::PlayerData;
using Talvex::Screens::GameOverPanel;

namespace {

// The shipped data with the game-over panel's layout chosen.
class DataCopy
{
public:
    // Copies the whole data directory, because the game loads it as a unit, and changes one flag
    // in the copy. The shipped files stay untouched.
    explicit DataCopy(bool adsAvailable)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "mr_gameover_XXXXXX").string();
        // `mkdtemp` replaces the six X's inside the string itself, so afterwards `pattern` holds
        // the name of the directory it created.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        _dir = pattern;
        std::filesystem::copy(MR_SOURCE_DATA_DIR, _dir, std::filesystem::copy_options::recursive);
        std::ifstream in(_dir / "screens.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string json = text.str();
        const std::string plain = "\"adsAvailable\": false";
        // If the shipped file no longer holds exactly this text, `find` gives `npos` and `replace`
        // throws. The test then fails instead of running with the wrong layout.
        json.replace(json.find(plain), plain.size(), adsAvailable ? "\"adsAvailable\": true" : plain);
        std::ofstream(_dir / "screens.json", std::ios::trunc) << json;
    }
    // Removes the directory with all its contents, so the path must not be used once this object
    // is gone.
    ~DataCopy() { std::filesystem::remove_all(_dir); }
    const std::filesystem::path& Path() const { return _dir; }

private:
    std::filesystem::path _dir;
};

class GameOverFixture : public ::testing::Test
{
protected:
    // Called by each test rather than from `SetUp`, since the layout and the player's level
    // differ. The order matters: events are captured and the store is attached before the scene is
    // built, so the first level's events and the stored level count from the start.
    void Build(bool adsAvailable, int playerLevel = 1)
    {
        _data = std::make_unique<DataCopy>(adsAvailable);
        engine::EventLog::CaptureInMemory(true);
        VelStats::PlayerStats::SetPreferenceStore(engine, &store);
        std::string error;
        ASSERT_TRUE(data.Load(_data->Path(), error)) << error;
        store.SetInt("PlayerLevel", playerLevel);
        Talvex::Content::GameScene::Build(engine, data);
        Seconds(1.0);
    }
    // `data` is declared last and is therefore destroyed first. Shutting down here ends the engine
    // while the data and the store that its scene was built with still exist.
    void TearDown() override { engine.Shutdown(); }

    void Seconds(double s)
    {
        // Adding 0.5 rounds to the nearest frame. A call with 1.0 / 60.0 gives one frame even if
        // the product comes out just under 1, and 0.05 gives three.
        const int frames = int(s * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i)
            engine.Frame(1.0 / 60.0);
    }
    // Ends the run and waits for the panel, closing the upgrade popup that comes first from level 2 on.
    GameOverPanel* EndRun(bool success)
    {
        // The waits are game time, not real time: 2.5 s for a popup to appear and 3.5 s for the
        // panel to open. If another view is active by then, the result is null, which callers must
        // check.
        InLevelController::instance()->EndGame(success);
        Seconds(2.5);
        if (auto* popups = ZephonNavigation::Nav::Popup(); popups && popups->ActiveView()) {
            EXPECT_TRUE(DebugActions::ClickButton("Close"));
        }
        Seconds(3.5);
        auto* panels = ZephonNavigation::Nav::Panel();
        return panels ? dynamic_cast<GameOverPanel*>(panels->ActiveView()) : nullptr;
    }
    // Counts the events of one type in everything captured so far. The closing quote in the needle
    // keeps out longer type names that begin the same way. The total only grows during a test, so
    // callers compare it with an earlier count.
    static int Count(const std::string& type)
    {
        const std::string& log = engine::EventLog::Captured();
        const std::string needle = "\"type\":\"" + type + "\"";
        int n = 0;
        for (std::size_t pos = log.find(needle); pos != std::string::npos; pos = log.find(needle, pos + 1))
            ++n;
        return n;
    }
    static int Coins() { return PlayerData::Instance().CurrencyAmount(); }
    static int Level() { return PlayerData::Instance().PlayerLevel(); }

    std::unique_ptr<DataCopy> _data;
    // Members are destroyed in reverse order, so the store has to stay above the engine. `systems`
    // takes the engine in its constructor and has to stay below it.
    engine::PreferenceStore store; // outlives the engine that saves into it
    engine::Engine engine;
    engine::StandardSystems systems{engine};
    Talvex::Content::GameData data;
};

TEST_F(GameOverFixture, PlainLayoutShowsTheRewardAndContinueCreditsItAndLoadsTheNextLevel)
{
    // Level 2 brings up the upgrade popup, which `EndRun` closes. The run is ended as a failure,
    // yet the panel must show the victory emoji because of that popup.
    Build(false, 2);
    GameOverPanel* panel = EndRun(false);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->levelCompleteMessage->text, "LEVEL\nCOMPLETED!");
    EXPECT_EQ(panel->uiGroupWithNoAd.EarnedAmountText->text, "+80");
    EXPECT_FALSE(panel->uiGroupWithAd.GroupMainObject->ActiveInHierarchy());
    EXPECT_FALSE(panel->rejectButton->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(panel->emojiImage->sprite, panel->victoryEmoji); // the popup's closing completes as a success
    // The emoji's background turns once every 5 s, on and on.
    const float before0 = panel->emojiBackground->GetTransform().LocalEulerAngles().z;
    // One and a quarter turns are 450 degrees, which leaves 90.
    Seconds(GameOverPanel::EmojiTurnSeconds * 1.25);
    const float turned = panel->emojiBackground->GetTransform().LocalEulerAngles().z - before0;
    // The difference of two angles can be as low as -360; adding 720 keeps it positive for `fmod`
    // without changing the remainder. At 72 degrees a second a frame turns 1.2 degrees, so the
    // tolerance allows for about five frames.
    EXPECT_NEAR(std::fmod(turned + 720.0f, 360.0f), 90.0f, 6.0f);
    const int before = Coins();
    ASSERT_TRUE(DebugActions::ClickButton("Continue"));
    Seconds(0.5);
    EXPECT_EQ(Coins(), before) << "credited when the first coin reaches the counter";
    Seconds(3.0);
    EXPECT_EQ(Coins(), before + 80);
    EXPECT_EQ(Level(), 3);
}

TEST_F(GameOverFixture, TheGaugeGrantsTheFieldRightOfItOrTheLastField)
{
    Build(true);
    GameOverPanel* panel = EndRun(false);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->multiplierFields.size(), 5u);
    EXPECT_EQ(panel->multiplierFields[0].FieldText->text, "x2");
    EXPECT_EQ(panel->multiplierFields[2].FieldText->text, "x5");
    // The chain is refreshed before the position is read, so the value compared reflects the
    // current layout. The same world x is what `MultiplierAt` expects.
    const auto x = [](const engine::Ref<engine::RectTransform>& r) {
        r->RefreshChain();
        return r->GetTransform().Position().x;
    };
    // Just left of the first field, that field is the nearest to the right: x2. Just right of the
    // second, the third counts: x5. Right of the fifth there is none left, so the last field's x2
    // applies.
    EXPECT_EQ(panel->MultiplierAt(x(panel->multiplierFields[0].Field) - 1.0f), 2);
    EXPECT_EQ(panel->MultiplierAt(x(panel->multiplierFields[1].Field) + 1.0f), 5);
    EXPECT_EQ(panel->MultiplierAt(x(panel->multiplierFields[4].Field) + 1.0f), 2);
    // The shown amount follows the gauge while it sweeps.
    for (int i = 0; i < 20; ++i) {
        // Twenty steps of three frames follow the gauge for one second. The expected amount is
        // worked out from where the gauge stands at each step: the base at level 1 is 40, so the
        // x5 field shows 200.
        Seconds(0.05);
        const int m = panel->MultiplierAt(x(panel->uiGroupWithAd.MultiplierGauge));
        EXPECT_EQ(panel->ResultEarnedAmount(), m * 40);
        EXPECT_EQ(panel->multipliedAmountText->text, std::to_string(m * 40));
    }
    EXPECT_EQ(panel->rejectButtonText->text, "Restart");
    EXPECT_EQ(panel->uiGroupWithAd.ClaimButtonText->text, "Continue");
}

// Two taps and the level the player ends on. `first` and `second` are the names the debug click
// looks for, not the shown texts: the button named "Restart" reads "Lose" after a won run.
struct DoubleClickCase
{
    const char* name;
    bool success;
    const char* first;
    const char* second;
    int levelAfter; // from level 1
};

void PrintTo(const DoubleClickCase& c, std::ostream* os)
{
    *os << c.name;
}

class LeavingTheGameOverPanel : public GameOverFixture, public ::testing::WithParamInterface<DoubleClickCase>
{};

// The first tap decides what happens and the second must change nothing: not the coins, not the
// number of loads, not the level. The panel is then opened a second time to show that the lock was
// lifted.
TEST_P(LeavingTheGameOverPanel, TheFirstClickWinsAndTheExitRunsOnce)
{
    const DoubleClickCase& c = GetParam();
    Build(true);
    GameOverPanel* panel = EndRun(c.success);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->rejectButtonText->text, c.success ? "Lose" : "Restart");
    // Coins and loads are noted before the taps, because the start of the game has already added
    // to both.
    const int before = Coins();
    const int loadsBefore = Count("level_started");

    // Both taps queued before the frame that handles them, as a fast double tap arrives.
    ASSERT_TRUE(DebugActions::ClickButton(c.first));
    // Still accepted, because the first tap has only been queued and no handler has yet disabled
    // the buttons.
    ASSERT_TRUE(DebugActions::ClickButton(c.second));
    Seconds(1.0 / 60.0);
    EXPECT_FALSE(panel->uiGroupWithAd.ClaimButton->interactable);
    EXPECT_FALSE(panel->rejectButton->interactable);
    // Read after the frame that handled the taps, since the amount follows the gauge until then.
    // It is a multiple of the base 40, and the smallest multiplier of 2 makes it at least 80.
    const int granted = panel->ResultEarnedAmount(); // the gauge stopped at the click
    EXPECT_EQ(granted % 40, 0);
    EXPECT_GE(granted, 80);
    // A third tap a moment later finds both buttons dead.
    Seconds(0.2);
    // A button that no longer takes clicks makes the debug click return false.
    EXPECT_FALSE(DebugActions::ClickButton("Restart"));

    Seconds(4.0);
    // A second credit would show as twice the granted amount, and a second exit as one more load.
    EXPECT_EQ(Coins(), before + granted);
    EXPECT_EQ(Count("level_started"), loadsBefore + 1);
    EXPECT_EQ(Level(), c.levelAfter);

    // The next opening takes clicks again.
    GameOverPanel* again = EndRun(false);
    // The same panel object is reused for the next game over, so whatever the first exit disabled
    // has to be enabled again on opening.
    ASSERT_EQ(again, panel);
    EXPECT_TRUE(panel->uiGroupWithAd.ClaimButton->interactable);
    EXPECT_TRUE(panel->rejectButton->interactable);
    const int before2 = Coins();
    ASSERT_TRUE(DebugActions::ClickButton("Continue"));
    Seconds(1.0 / 60.0);
    const int granted2 = panel->ResultEarnedAmount();
    Seconds(4.0);
    EXPECT_EQ(Coins(), before2 + granted2);
    EXPECT_EQ(Count("level_started"), loadsBefore + 2);
}

// The level rises to 2 when the run was won, whichever button is used, or when "Continue" is
// tapped first. It stays at 1 only when a lost run is left by "Restart". "ClaimThenRestart" and
// "RestartThenClaim" swap the same two taps and must end on different levels.
INSTANTIATE_TEST_SUITE_P(Clicks, LeavingTheGameOverPanel,
                         ::testing::Values(DoubleClickCase{"ClaimClaim", false, "Continue", "Continue", 2},
                                           DoubleClickCase{"ClaimReject", true, "Continue", "Restart", 2},
                                           DoubleClickCase{"ClaimThenRestart", false, "Continue", "Restart", 2},
                                           DoubleClickCase{"RejectReject", true, "Restart", "Restart", 2},
                                           DoubleClickCase{"RestartRestart", false, "Restart", "Restart", 1},
                                           DoubleClickCase{"RestartThenClaim", false, "Restart", "Continue", 1}),
                         [](const auto& param) { return std::string(param.param.name); });

// Calls the handlers directly, past the event queue and the buttons' `interactable` flags, so the
// protection has to be in the handlers themselves. The restart comes first after a lost run, so
// the level stays 1, but the amount is still credited.
TEST_F(GameOverFixture, CallsFromBothButtonsInOneFrameLeaveOnce)
{
    Build(true);
    GameOverPanel* panel = EndRun(false);
    ASSERT_NE(panel, nullptr);
    const int before = Coins();
    const int loads = Count("level_started");
    panel->OnRestartButtonClicked();
    panel->OnClaimButtonClicked();
    panel->OnRestartButtonClicked();
    // Read right after the calls, with no frame in between: the first call must already have fixed
    // the amount.
    const int granted = panel->ResultEarnedAmount();
    Seconds(4.0);
    EXPECT_EQ(Coins(), before + granted);
    EXPECT_EQ(Count("coins_earned"), 2); // the start grant and this one
    EXPECT_EQ(Count("level_started"), loads + 1);
    EXPECT_EQ(Level(), 1);
}

} // namespace

namespace {

// An upright rectangle in world units, with the minimum corner given first.
struct Box
{
    float minX, minY, maxX, maxY;
    // The comparisons are strict, so boxes that merely share an edge do not overlap: 0 to 100 and
    // 100 to 200 stand apart.
    bool Overlaps(const Box& o) const { return minX < o.maxX && o.minX < maxX && minY < o.maxY && o.minY < maxY; }
    // Half a unit of slack absorbs rounding in the layout. With a margin of 40 from an edge at 0,
    // a box starting at 39.5 still passes.
    bool Inside(const Box& o, float margin) const
    {
        return minX >= o.minX + margin - 0.5f && maxX <= o.maxX - margin + 0.5f && minY >= o.minY + margin - 0.5f &&
               maxY <= o.maxY - margin + 0.5f;
    }
};

// Corners 0 and 2 lie diagonally opposite, which describes the whole rectangle as long as it is
// not rotated. The object must have a `RectTransform`; this is not checked.
Box BoxOf(const engine::Transform& transform)
{
    const auto c = transform.GetGameObject().GetComponent<engine::RectTransform>()->WorldCorners();
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

// What a player reads at a glance stands inside the margins and overlaps nothing else of its screen.
void ExpectApartAndInside(const engine::Transform& root, const std::vector<std::string>& paths)
{
    const Box screen = BoxOf(root);
    // The reference margin at the screen's scale.
    const float margin = Talvex::Screens::Ui::Margin * (screen.maxX - screen.minX) / 1080.0f;
    std::vector<Box> boxes;
    for (const std::string& path : paths) {
        const engine::Transform* t = root.Find(path);
        // An ASSERT ends only this helper, not the calling test, and works only in a function that
        // returns nothing. It keeps a wrong path from being dereferenced.
        ASSERT_NE(t, nullptr) << path;
        boxes.push_back(BoxOf(*t));
        EXPECT_TRUE(boxes.back().Inside(screen, margin)) << path;
    }
    // Starting at `i + 1` compares each pair once and no box with itself: five paths make ten
    // pairs.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << paths[i] << " and " << paths[j];
}

TEST_F(GameOverFixture, TheInGamePanelsLabelsStandApart)
{
    // The run is not ended here, so the active view is the panel shown while a level is being
    // played.
    Build(false);
    auto* panels = ZephonNavigation::Nav::Panel();
    ASSERT_NE(panels, nullptr);
    auto* panel = panels->ActiveView();
    ASSERT_NE(panel, nullptr);
    ExpectApartAndInside(panel->GetTransform(),
                         {"LevelText", "CurrencyElement", "Settings/SettingsButton", "ExperienceUI"});
}

TEST_F(GameOverFixture, ThePlainGameOverPanelsPartsStandApart)
{
    Build(false);
    GameOverPanel* panel = EndRun(false);
    ASSERT_NE(panel, nullptr);
    // The paths name the parts inside "PlainLayout" and not the group itself, which would overlap
    // its own children.
    ExpectApartAndInside(panel->GetTransform(),
                         {"Title", "CurrencyElement", "EmojiArea", "PlainLayout/EarnedAmount", "PlainLayout/Continue"});
}

TEST_F(GameOverFixture, TheMultiplierGameOverPanelsPartsStandApart)
{
    Build(true);
    GameOverPanel* panel = EndRun(false);
    ASSERT_NE(panel, nullptr);
    // The fullest of the three screens: eight parts, so 28 pairs. The group "MultiplierLayout" is
    // left out for the same reason as the plain one, and a part added to the panel has to be
    // listed here to be checked.
    ExpectApartAndInside(panel->GetTransform(),
                         {"Title", "CurrencyElement", "EmojiArea", "MultiplierLayout/EarnedAmount",
                          "MultiplierLayout/MultiplierArea", "MultiplierLayout/MultipliedAmount",
                          "MultiplierLayout/Continue", "MultiplierLayout/Restart"});
}

} // namespace

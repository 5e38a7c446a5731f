// The debug options over a whole game: the level, coin and reset actions, the movement tuning passed on, the
// options as scripts reach them (checked at load, then run), the test triggers, the Tab and F1 keys.
#include "game/debug/DebugOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/runtime/StandardSystems.h"
#include "engine/tween/Tweens.h"
#include "game/content/GameData.h"
#include "game/content/GameScene.h"
#include "game/debug/DebugActions.h"
#include "game/debug/DebugFigures.h"
#include "game/debug/DebugPanel.h"
#include "game/debug/HideShowButtons.h"
#include "game/debug/TestTriggers.h"
#include "game/flow/LevelController.h"
#include "game/navigation/ContentTypes.h"
#include "game/navigation/Nav.h"
#include "game/navigation/PanelManager.h"
#include "game/navigation/PopupManager.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/velstats/PlayerStats.h"
#include "game/runner/MovementDebugController.h"
#include "game/screens/GameOverPanel.h"
#include "game/utilities/Singleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Talvex::Debug::DebugOptionKind;
using Talvex::Debug::DebugOptions;
using Talvex::Debug::DebugValue;
using Talvex::Game::LevelController;
using Talvex::Persistence::PlayerData;

namespace {

// Builds the whole game for each test on a preference store of its own, with the debug panel
// installed. Tests then act through DebugOptions, a script or key taps, and run frames to let the
// effects arrive.
class DebugGame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::EventLog::CaptureInMemory(true);
        // Set before the scene is built, so that progress read or saved while the game starts
        // already goes to this store.
        VelStats::PlayerStats::SetPreferenceStore(engine, &store);
        std::string error;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // game without data.
        ASSERT_TRUE(data.Load(MR_SOURCE_DATA_DIR, error)) << error;
        Talvex::Content::GameScene::Build(engine, data);
        panel = &Talvex::Debug::DebugPanel::Install(engine.GetScene());
        // The game has one second behind it when a test body begins, which is why the scripts
        // below start at 1.1 s or later.
        Seconds(1.0);
    }
    void TearDown() override
    {
        // The input system was given the script itself as a source, so it is taken out again
        // before shutdown, and only if Play added it.
        if (scriptAdded) engine.GetSystem<engine::InputSystem>().RemoveSource(script);
        engine.Shutdown();
    }
    void Seconds(double s)
    {
        // Adding 0.5 rounds to the nearest frame, so 0.1 s gives 6 frames; plain truncation would
        // lose one whenever the product fell just short of a whole number.
        const int frames = int(s * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i)
            engine.Frame(1.0 / 60.0);
    }
    // Registers the debug actions before loading, because the lines are checked against them at
    // load. A failed assertion leaves this helper but not the calling test, which goes on without
    // the script.
    void Play(const std::string& lines)
    {
        Talvex::Debug::DebugActions::Register(script, &store);
        std::string error;
        ASSERT_TRUE(script.LoadText(lines, "test.jsonl", error)) << error;
        engine.GetSystem<engine::InputSystem>().AddSource(script);
        scriptAdded = true;
    }
    // Loads a line without running it and returns the error, or an empty text when it loads. No
    // store is needed, since no action is carried out.
    static std::string LoadError(const std::string& line)
    {
        engine::ScriptedInput s;
        Talvex::Debug::DebugActions::Register(s, nullptr);
        std::string error;
        return s.LoadText(line, "test.jsonl", error) ? std::string() : error;
    }
    static int CurrentLevelNumber() { return PlayerData::Instance().PlayerLevel(); }

    engine::PreferenceStore store; // outlives the engine that saves into it
    // Declared ahead of the engine, so it is destroyed after it; the input system may refer to it
    // until then.
    engine::ScriptedInput script;
    bool scriptAdded = false;
    engine::Engine engine;
    // Built from the engine, so it must be declared after it and is destroyed before it.
    engine::StandardSystems systems{engine};
    Talvex::Content::GameData data;
    Talvex::Debug::DebugPanel* panel = nullptr;
};

// The value set as TargetLevelNo and the level number expected after loading.
struct LoadLevelCase
{
    int target;
    int loaded;
};

class LoadLevel : public DebugGame, public ::testing::WithParamInterface<LoadLevelCase>
{};

TEST_P(LoadLevel, LoadsTheTargetOrLevelOneBelowTwo)
{
    // No case expects level 3, so a load that did nothing could not pass.
    PlayerData::Instance().SetPlayerLevel(3);
    DebugOptions& options = DebugOptions::Current();
    ASSERT_TRUE(options.SetValue("TargetLevelNo", GetParam().target));
    ASSERT_TRUE(options.Run("LoadLevel"));
    // Time for the load to finish before the level is looked at.
    Seconds(1.5);
    EXPECT_EQ(CurrentLevelNumber(), GetParam().loaded);
    ASSERT_NE(LevelController::instance()->CurrentLevel(), nullptr);
}

// 0, 1 and -4 all end at level 1; from 2 upwards the target itself is loaded.
INSTANTIATE_TEST_SUITE_P(Targets, LoadLevel,
                         ::testing::Values(LoadLevelCase{0, 1}, LoadLevelCase{1, 1}, LoadLevelCase{-4, 1},
                                           LoadLevelCase{2, 2}, LoadLevelCase{5, 5}));

// The first run, with the amount untouched, must add nothing. This relies on the options starting
// afresh with each game, as an amount left by another test would be added here.
TEST_F(DebugGame, AddCoinAddsTheCoinAmountAndNothingByDefault)
{
    DebugOptions& options = DebugOptions::Current();
    const int before = PlayerData::Instance().CurrencyAmount();
    options.Run("AddCoin");
    EXPECT_EQ(PlayerData::Instance().CurrencyAmount(), before);
    options.SetValue("coinAmount", 30);
    options.Run("AddCoin");
    EXPECT_EQ(PlayerData::Instance().CurrencyAmount(), before + 30);
}

TEST_F(DebugGame, ResetPreferencesWipesEveryKindOfProgress)
{
    PlayerData& player = PlayerData::Instance();
    player.EarnCurrency(50);
    player.SetPlayerLevel(4);
    player.SetSoundEnabled(false);
    player.SetAddBulletLevel(3);
    // Writes the pending changes to the store, where the key checks below look for them.
    VelStats::PlayerStats::SaveDirtyStats();
    // The test itself changes four of these: currency, level, sound and bullet level. The other
    // three have to be written by the game.
    const std::vector<std::string> keys = {"CurrencyAmount",   "PlayerLevel",    "SoundEnabled",       "NodeSaveData",
                                           "TutorialSaveData", "AddBulletLevel", "LeaderboardPosition"};
    // Without this check the one after the reset would also pass for keys that had never been
    // saved.
    for (const std::string& key : keys)
        ASSERT_TRUE(store.HasKey(key)) << key;
    DebugOptions::Current().Run("ResetPreferences");
    for (const std::string& key : keys)
        EXPECT_FALSE(store.HasKey(key)) << key;
}

TEST_F(DebugGame, MovementOptionsReachTheLiveTuning)
{
    // A further second of play, so that the level and its tuning are in place before the search.
    Seconds(1.0);
    auto* tuning = ZephonUtils::SceneInstance<Talvex::Runner::MovementDebugController>::Find();
    ASSERT_NE(tuning, nullptr) << "the level brings its movement tuning";
    int changes = 0;
    auto changed = Talvex::Runner::MovementDebugController::SpeedValueChangedByDebugger.Subscribe([&] { ++changes; });
    DebugOptions& options = DebugOptions::Current();
    EXPECT_TRUE(options.SetValue("HorizontalMoveSpeed", 40.0f));
    EXPECT_TRUE(options.SetValue("HorizontalSmoothingTime", 0.3f));
    EXPECT_TRUE(options.SetValue("MaxSwerveAmount", 2)); // an int is taken for a float
    EXPECT_FLOAT_EQ(tuning->GetHorizontanMoveSpeed(), 40.0f);
    EXPECT_FLOAT_EQ(tuning->GetHorizontalSmoothingTime(), 0.3f);
    EXPECT_FLOAT_EQ(tuning->GetMaxSwerveAmount(), 2.0f);
    // One notice for each of the three values set, the converted int included.
    EXPECT_EQ(changes, 3);
    // std::get throws if the value holds another type, so this also proves that the option gives
    // back a float after being set with an int.
    EXPECT_FLOAT_EQ(std::get<float>(options.Find("MaxSwerveAmount")->get()), 2.0f);
    // Changed behind the options' back: the option must read the live tuning and not a copy from
    // its last SetValue.
    tuning->MaxSwerveAmount = 0.7f; // as a new level's tuning would start
    EXPECT_FLOAT_EQ(std::get<float>(options.Find("MaxSwerveAmount")->get()), 0.7f);
}

// Uses a bare engine without the game's scene, so no tuning exists. The option then has to hold
// its own value, 32 at first and 20 once set.
TEST(DebugOptionsAlone, WithoutATuningTheMovementOptionsKeepTheirValues)
{
    engine::Engine game;
    DebugOptions& options = DebugOptions::Current();
    EXPECT_FLOAT_EQ(options.GetHorizontalMoveSpeed(), 32.0f);
    options.SetValue("HorizontalMoveSpeed", 20.0f);
    EXPECT_FLOAT_EQ(options.GetHorizontalMoveSpeed(), 20.0f);
    EXPECT_EQ(ZephonUtils::SceneInstance<Talvex::Runner::MovementDebugController>::Find(), nullptr)
        << "the options never make a tuning";
    game.Shutdown();
}

// The type of the literal matters: 12 is held as an int, 12.5f as a float and true as a bool, and
// SetValue decides by that type.
struct SetValueCase
{
    const char* name;
    DebugValue value;
    bool isTaken;
};

class SetValueKinds : public DebugGame, public ::testing::WithParamInterface<SetValueCase>
{};

// A value that is taken raises PropertyChanged exactly once; a refused one must raise nothing, so
// listeners never hear of a change that did not happen.
TEST_P(SetValueKinds, TakeOnlyWhatFitsTheProperty)
{
    DebugOptions& options = DebugOptions::Current();
    std::vector<std::string> notified;
    auto s = options.PropertyChanged.Subscribe([&](const std::string& n) { notified.push_back(n); });
    EXPECT_EQ(options.SetValue(GetParam().name, GetParam().value), GetParam().isTaken);
    EXPECT_EQ(notified.size(), GetParam().isTaken ? 1u : 0u);
}

// An int widens to a float, but 3.5 is not cut down to an int, and bools and numbers never stand
// in for each other. LoadLevel is refused because it is an action, and an unknown name is refused
// without an exception.
INSTANTIATE_TEST_SUITE_P(
    Values, SetValueKinds,
    ::testing::Values(SetValueCase{"HorizontalMoveSpeed", 12.5f, true}, SetValueCase{"HorizontalMoveSpeed", 12, true},
                      SetValueCase{"HorizontalMoveSpeed", true, false}, SetValueCase{"TargetLevelNo", 3, true},
                      SetValueCase{"TargetLevelNo", 3.5f, false},
                      SetValueCase{"IsTargetEnvironmentActive", false, true},
                      SetValueCase{"IsTargetEnvironmentActive", 0, false}, SetValueCase{"LoadLevel", 1, false},
                      SetValueCase{"NoSuchOption", 1, false}));

// Compares the whole list, so a new, missing or moved category fails here.
TEST_F(DebugGame, CategoriesComeInThePanelsOrder)
{
    const std::vector<std::string> expected = {"Movement", "Level", "Coin", "Utilities", "Environment", "Screens"};
    EXPECT_EQ(DebugOptions::Current().Categories(), expected);
    EXPECT_FALSE(DebugOptions::Current().Run("TargetLevelNo")); // a property is not an action
}

struct ScriptLineCase
{
    const char* line;
    const char* error; // empty: the line loads
};

// Runs on the full fixture although the lines are only loaded, so a game and its options exist
// while names and values are checked.
class ScriptLines : public DebugGame, public ::testing::WithParamInterface<ScriptLineCase>
{};

TEST_P(ScriptLines, AreCheckedWhenTheScriptLoads)
{
    const std::string error = LoadError(GetParam().line);
    // A good line must give no error at all; for a bad one it is enough that the message contains
    // the expected part.
    if (std::string(GetParam().error).empty())
        EXPECT_EQ(error, "");
    else
        EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// Some values fail on range and not on type: 1e39 is beyond the largest float, about 3.4e38, and
// 3000000000 is beyond the largest 32-bit int, 2147483647. The others leave out the value or
// argument, give it the wrong form, or use an action where a property belongs and the reverse.
INSTANTIATE_TEST_SUITE_P(
    Options, ScriptLines,
    ::testing::Values(
        ScriptLineCase{R"({"t":0,"kind":"debug","action":"SetOption","arg":{"name":"TargetLevelNo","value":5}})", ""},
        ScriptLineCase{R"({"t":0,"kind":"debug","action":"SetOption","arg":{"name":"MaxSwerveAmount","value":0.5}})",
                       ""},
        ScriptLineCase{
            R"({"t":0,"kind":"debug","action":"SetOption","arg":{"name":"IsTargetEnvironmentActive","value":true}})",
            ""},
        ScriptLineCase{R"({"t":0,"kind":"debug","action":"RunOption","arg":"ActivateOnlyTrees"})", ""},
        ScriptLineCase{R"({"t":0,"kind":"debug","action":"OpenLeaderboard"})", ""},
        ScriptLineCase{R"({"t":0,"kind":"debug","action":"OpenMergeTable"})", ""},
        ScriptLineCase{R"({"t":0,"kind":"debug","action":"SetOption","arg":{"name":"TargetLevelNo","value":2.5}})",
                       "does not fit TargetLevelNo (an integer)"},
        ScriptLineCase{R"({"t":0,"kind":"debug","action":"SetOption","arg":{"name":"MaxSwerveAmount","value":1e39}})",
                       "does not fit MaxSwerveAmount (a number)"},
        ScriptLineCase{R"({"t":0,"kind":"debug","action":"SetOption","arg":{"name":"coinAmount","value":3000000000}})",
                       "does not fit coinAmount"},
        ScriptLineCase{R"({"t":0,"kind":"debug","action":"SetOption","arg":{"name":"coinAmount"}})",
                       "does not fit coinAmount"},
        ScriptLineCase{R"({"t":0,"kind":"debug","action":"SetOption","arg":{"name":"LoadLevel","value":1}})",
                       "no debug property \"LoadLevel\""},
        ScriptLineCase{R"({"t":0,"kind":"debug","action":"SetOption","arg":"TargetLevelNo"})", "must be {"},
        ScriptLineCase{R"({"t":0,"kind":"debug","action":"RunOption","arg":"coinAmount"})",
                       "no debug action \"coinAmount\""},
        ScriptLineCase{R"({"t":0,"kind":"debug","action":"RunOption"})", "must be an action's name"}));

// Each value is set a tenth of a second before the action that uses it. The game is at 1.0 s when
// the script is added and at 3.5 s after the wait, which leaves about two seconds for the level to
// load.
TEST_F(DebugGame, AScriptSetsOptionsAndRunsTheirActions)
{
    const int coins = PlayerData::Instance().CurrencyAmount();
    Play(R"({"t":1.2,"kind":"debug","action":"SetOption","arg":{"name":"coinAmount","value":40}}
{"t":1.3,"kind":"debug","action":"RunOption","arg":"AddCoin"}
{"t":1.4,"kind":"debug","action":"SetOption","arg":{"name":"TargetLevelNo","value":4}}
{"t":1.5,"kind":"debug","action":"RunOption","arg":"LoadLevel"}
)");
    Seconds(2.5);
    EXPECT_EQ(PlayerData::Instance().CurrencyAmount(), coins + 40);
    EXPECT_EQ(CurrentLevelNumber(), 4);
    EXPECT_EQ(DebugOptions::Current().coinAmount, 40);
}

// The line is due at 1.1 s on the engine's clock, a tenth of a second after the fixture's start,
// so it falls well inside the second that follows.
TEST_F(DebugGame, OpenLeaderboardStacksTheLeaderboardPopup)
{
    Play(R"({"t":1.1,"kind":"debug","action":"OpenLeaderboard"})"
         "\n");
    Seconds(1.0);
    auto* popups = ZephonNavigation::Nav::Popup();
    ASSERT_NE(popups, nullptr);
    EXPECT_TRUE(popups->CompareActiveContentType(ZephonNavigation::GameContentTypes::LeaderboardPopup));
}

TEST_F(DebugGame, OpenMergeTableUsesTheOpenerWhenOneIsSet)
{
    DebugOptions& options = DebugOptions::Current();
    // Run reports that the action exists, not that it had an effect, so it is true even here.
    EXPECT_TRUE(options.Run("OpenMergeTable")); // no opener: logged, nothing else
    int opened = 0;
    options.MergeTableOpener = [&] { ++opened; };
    options.Run("OpenMergeTable");
    EXPECT_EQ(opened, 1);
}

// A kinematic "Player" (or other) body walks into a trigger volume holding T.
class Triggers : public DebugGame
{
protected:
    // Places the volume at z 500, the spot Walk moves its body to. The collider is made a trigger
    // before T is added.
    template <class T> T& Trigger()
    {
        engine::GameObject& o = engine.GetScene().CreateGameObject("Trigger");
        o.GetTransform().SetPosition({0.0f, 0.0f, 500.0f});
        o.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
        return o.AddComponent<T>();
    }
    // The body starts 100 units short and rests for 6 frames, so it is known to physics outside
    // the volume before it is moved in. It stays there afterwards, and each call makes a new one.
    void Walk(const std::string& tag)
    {
        engine::GameObject& o = engine.GetScene().CreateGameObject("Walker");
        o.SetTag(tag);
        o.GetTransform().SetPosition({0.0f, 0.0f, 400.0f});
        auto& body = o.AddComponent<engine::Rigidbody>();
        // Kinematic and without gravity, the body stays where the transform puts it and does not
        // fall out of the volume.
        body.SetIsKinematic(true);
        body.SetUseGravity(false);
        o.AddComponent<engine::BoxCollider>();
        Seconds(0.1);
        o.GetTransform().SetPosition({0.0f, 0.0f, 500.0f});
        Seconds(0.5);
    }
    // Null when there is no panel manager or when another kind of panel is active, so a test can
    // use it for "not shown".
    static Talvex::Screens::GameOverPanel* GameOver()
    {
        auto* panels = ZephonNavigation::Nav::Panel();
        return panels ? dynamic_cast<Talvex::Screens::GameOverPanel*>(panels->ActiveView()) : nullptr;
    }
};

// The untagged body comes first: were the tag ignored, the panel would already be up at the first
// check. It is still inside the volume when the player arrives.
TEST_F(Triggers, EndLevelTriggerShowsTheGameOverPanelWithEightyCoinsForThePlayerOnly)
{
    Trigger<Talvex::Debug::EndLevelTrigger>()._isSuccess = false;
    Walk("Untagged");
    EXPECT_EQ(GameOver(), nullptr);
    Walk("Player");
    ASSERT_NE(GameOver(), nullptr);
    EXPECT_EQ(GameOver()->EarnedCoin(), 80);
}

// Same order as above, the wrong tag first, so the popup seen at the end can be put down to the
// player.
TEST_F(Triggers, LeaderboardTriggerOpensThePopupForThePlayerOnly)
{
    Trigger<Talvex::Debug::OpenLeaderboardPopupTrigger>();
    auto* popups = ZephonNavigation::Nav::Popup();
    Walk("Enemy");
    EXPECT_FALSE(popups->CompareActiveContentType(ZephonNavigation::GameContentTypes::LeaderboardPopup));
    Walk("Player");
    EXPECT_TRUE(popups->CompareActiveContentType(ZephonNavigation::GameContentTypes::LeaderboardPopup));
}

TEST_F(DebugGame, TabHidesThenShowsTheOnScreenButtons)
{
    // Looked up once while still shown; the pointer goes on being used after the buttons are
    // hidden.
    engine::GameObject* buttons = engine.GetScene().Find("PanelCanvas");
    ASSERT_NE(buttons, nullptr);
    auto& input = engine.GetSystem<engine::InputSystem>();
    // The buttons start out shown, so the first tap hides them. Each tap gets 6 frames, and a tap
    // that acted in two of them would flip the state back and fail.
    for (bool isShown : {false, true, false}) {
        input.QueueKeyTap("tab");
        Seconds(0.1);
        EXPECT_EQ(buttons->ActiveSelf(), isShown);
    }
}

// The panel starts closed. The log is searched for the opening line, which the capture begun in
// SetUp has kept.
TEST_F(DebugGame, F1TogglesThePanelAndLogsIt)
{
    auto& input = engine.GetSystem<engine::InputSystem>();
    EXPECT_FALSE(panel->IsOpen);
    input.QueueKeyTap("f1");
    Seconds(0.1);
    EXPECT_TRUE(panel->IsOpen);
    input.QueueKeyTap("f1");
    Seconds(0.1);
    EXPECT_FALSE(panel->IsOpen);
    EXPECT_NE(engine::EventLog::Captured().find(R"("type":"debug_panel","open":true)"), std::string::npos);
}

// No frame runs between the collections, so the differences come from what the test adds: two
// objects, one of them inactive, and then one tween. The frame time is that of the fixture's last
// frame, 1000 / 60, or about 16.67 ms.
TEST_F(DebugGame, FiguresCountEveryObjectAndThePoolsOfTheRun)
{
    const Talvex::Debug::DebugFigures before = Talvex::Debug::DebugFigures::Collect();
    engine::GameObject& parent = engine.GetScene().CreateGameObject("Extra");
    engine.GetScene().CreateGameObject("Child", &parent.GetTransform()).SetActive(false);
    const Talvex::Debug::DebugFigures after = Talvex::Debug::DebugFigures::Collect();
    EXPECT_EQ(after.objects, before.objects + 2); // inactive ones too
    EXPECT_FLOAT_EQ(after.frameTimeMs, 1000.0f / 60.0f);
    EXPECT_FALSE(after.pooledCopies.empty()) << "the level's pools are listed by tag";
    engine::Tweens::Scale(parent.GetTransform(), 2.0f, 1.0f);
    EXPECT_EQ(Talvex::Debug::DebugFigures::Collect().tweens, after.tweens + 1);
}

} // namespace

// The settings menu and its toggles in a game: applied at once, stored, and read back by the next game.
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Services.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/flow/GameController.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/velstats/PlayerStats.h"
#include "game/screens/ScreenBuilders.h"
#include "game/screens/ScreensConfig.h"
#include "game/screens/SettingElements.h"
#include "game/screens/SettingsView.h"
#include "game/utilities/SoundController.h"

#include <gtest/gtest.h>

#include <optional>

using Talvex::Persistence::PlayerData;
using Talvex::Screens::HapticSettingElement;
using Talvex::Screens::SettingsView;
using Talvex::Screens::SoundSettingElement;

namespace {

// Plays the settings menu through one or more games that share a single preference store. Start()
// builds a new engine with the sound controller, the game controller and the settings view, and
// Quit() saves and shuts it down, so calling Start() again acts as a restart. Clicks invoke the
// button events directly, and the tests then compare the live service, the stored value and the
// shown sprite.
class SettingsFixture : public ::testing::Test
{
protected:
    void TearDown() override { Quit(); }

    SettingsView& Start()
    {
        eng.emplace();
        eng->GetSystem<engine::RoutineRunner>();
        eng->GetSystem<engine::TweenManager>();
        VelStats::PlayerStats::SetPreferenceStore(*eng, &store);
        engine::Scene& scene = eng->GetScene();
        engine::Scene::BuildScope scope(scene);
        engine::GameObject& sound = scene.CreateGameObject("SoundController");
        sound.AddComponent<engine::AudioSource>();
        sound.AddComponent<Talvex::Utilities::SoundController>();
        scene.CreateGameObject("GameController").AddComponent<Talvex::Game::GameController>();
        return Talvex::Screens::BuildSettingsView(scene.CreateGameObject("Ui"), config);
    }
    void Quit()
    {
        // TearDown() also calls this, so it must do nothing when no engine is running; using an
        // empty optional would be undefined.
        if (!eng) return;
        // Changed stats are written out before the engine goes, so the next Start() can read them
        // from the store.
        VelStats::PlayerStats::SaveDirtyStats();
        eng->Shutdown();
        eng.reset();
    }
    // The result is used unchecked, so the element must exist in the scene. The flag is true
    // because the menu's container may be closed.
    template <class T> T& Element() { return *eng->GetScene().FindObjectOfType<T>(true); }
    // The event runs inside this call, with no pointer input and no frame, so its effects can be
    // checked on the next line.
    static void Click(const engine::Ref<engine::Button>& button) { button->onClick.Invoke(); }
    static bool SoundIsOn() { return Talvex::Utilities::SoundController::instance()->IsOn(); }

    Talvex::Screens::ScreensConfig config;
    engine::PreferenceStore store; // outlives the engines that save into it
    // An optional lets a test end one engine and build another in its place.
    std::optional<engine::Engine> eng;
};

TEST_F(SettingsFixture, TheButtonOpensAndClosesTheMenu)
{
    SettingsView& view = Start();
    EXPECT_FALSE(view.settingsContainer->ActiveSelf());
    Click(view.toggleSettingsButton);
    EXPECT_TRUE(view.settingsContainer->ActiveSelf());
    EXPECT_TRUE(view.IsOpen());
    Click(view.toggleSettingsButton);
    EXPECT_FALSE(view.settingsContainer->ActiveSelf());
}

TEST_F(SettingsFixture, SoundOffIsAppliedStoredAndShownAfterReopeningAndAfterARestart)
{
    SettingsView& view = Start();
    Click(view.toggleSettingsButton);
    auto& sound = Element<SoundSettingElement>();
    // Nothing has been stored yet, so this also checks that sound is on by default.
    EXPECT_TRUE(sound.IsEnabled());
    EXPECT_EQ(sound.image->sprite, config.settings.soundOnSprite);
    Click(sound.button);
    EXPECT_FALSE(SoundIsOn());
    EXPECT_FALSE(PlayerData::Instance().SoundEnabled());
    EXPECT_EQ(sound.image->sprite, config.settings.soundOffSprite);

    Click(view.toggleSettingsButton);
    Click(view.toggleSettingsButton);
    // Closing and opening again must show the current state, not go back to the sprite for sound
    // on.
    EXPECT_EQ(sound.image->sprite, config.settings.soundOffSprite);

    Quit();
    // References taken from the first game, such as view and sound, are dead after Quit(), so the
    // view and the element are fetched again.
    SettingsView& again = Start();
    // This is checked before the menu is opened, so the setting cannot have been applied by the
    // toggle.
    EXPECT_FALSE(SoundIsOn()) << "the game controller applies the stored switch at start";
    Click(again.toggleSettingsButton);
    EXPECT_FALSE(Element<SoundSettingElement>().IsEnabled());
    EXPECT_EQ(Element<SoundSettingElement>().image->sprite, config.settings.soundOffSprite);
}

TEST_F(SettingsFixture, TwoQuickClicksSwitchVibrationOffAndOnStoringEach)
{
    SettingsView& view = Start();
    Click(view.toggleSettingsButton);
    auto& haptic = Element<HapticSettingElement>();
    Click(haptic.button);
    EXPECT_FALSE(engine::HapticsService::Current().IsEnabled());
    EXPECT_FALSE(PlayerData::Instance().VibrationEnabled());
    // No frame passes between the two clicks, so each one has to switch and store in full on its
    // own.
    Click(haptic.button);
    EXPECT_TRUE(engine::HapticsService::Current().IsEnabled());
    EXPECT_TRUE(PlayerData::Instance().VibrationEnabled());
    EXPECT_EQ(haptic.image->sprite, config.settings.vibrationOnSprite);
    EXPECT_TRUE(SoundIsOn()) << "the toggles are independent";
}

} // namespace

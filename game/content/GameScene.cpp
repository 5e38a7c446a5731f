/*
 * Turns loaded game data into prefab factories and one populated scene. Build runs
 * RegisterTemplates first, then creates the objects inside a single build scope and wires them
 * through pointers and callbacks. The factories run later, when a level or screen is created, and
 * keep pointers into the GameData, so the data must stay alive and in place for as long as
 * templates can be used. Screen templates and the panel and popup managers meet only through the
 * key strings that both sides build from the same prefix and content type.
 */
#include "game/content/GameScene.h"

#include "game/content/GameEventLog.h"
#include "game/content/GameSounds.h"
#include "game/content/LevelBuilder.h"
#include "game/content/RunBuilders.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilders.h"
#include "game/flow/CrossfadeBehaviour.h"
#include "game/flow/GameController.h"
#include "game/flow/InLevelController.h"
#include "game/flow/LevelBehaviour.h"
#include "game/flow/LevelController.h"
#include "game/flow/LoadingPanel.h"
#include "game/flow/StateController.h"
#include "game/leaderboard/LeaderboardBuilders.h"
#include "game/merge/GridController.h"
#include "game/merge/MergeBuilders.h"
#include "game/merge/MergePanel.h"
#include "game/merge/UpgradePopup.h"
#include "game/merge/model/UpgradeConfig.h"
#include "game/merge/upgrades/UpgradeElementBuilders.h"
#include "game/navigation/BackKeyListener.h"
#include "game/navigation/BlackenManager.h"
#include "game/navigation/ContentManagerBase.h"
#include "game/navigation/ContentTypes.h"
#include "game/navigation/OverlayManager.h"
#include "game/navigation/PanelManager.h"
#include "game/navigation/PopupManager.h"
#include "game/runner/ExperienceUI.h"
#include "game/runner/InputController.h"
#include "game/runner/RunnerBuilders.h"
#include "game/screens/CurrencyElement.h"
#include "game/screens/GameOverPanel.h"
#include "game/screens/InGamePanel.h"
#include "game/screens/ScreenBuilders.h"
#include "game/tutorial/TutorialBuilders.h"
#include "game/tutorial/TutorialStepController.h"
#include "game/utilities/SoundController.h"

namespace Talvex::Content {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using namespace ZephonNavigation;

// Used both for the registry keys and for the values in Definitions, so a screen type and its
// template always resolve to the same string.
constexpr const char* kUiPrefix = "UI/";

using engine::CreateChild;
using engine::Stretch;

// A text at anchor (x, y) of its parent, in reference pixels.
engine::Text& Label(GameObject& parent, const std::string& name, const std::string& text, Vector2 anchor, int size)
{
    return engine::CreateLabel(parent, name, text, anchor, {900, 200}, size);
}

// ---- Screens: the panels' and popups' templates (layouts in game/screens/ScreenBuilders) ----
void RegisterScreens(engine::PrefabRegistry& prefabs, const Screens::ScreensConfig& config,
                     const Runner::RunnerConfig& runnerConfig)
{
    // The factories capture these pointers by value, because the parameters themselves are gone by
    // the time a panel is created. The two configs they point to must still exist then.
    const Screens::ScreensConfig* screens = &config;
    const Runner::RunnerConfig* runner = &runnerConfig;
    prefabs.Register(std::string(kUiPrefix) + GameContentTypes::InGamePanel, [screens, runner](GameObject& root) {
        engine::Scene::BuildScope scope(root.GetScene());
        Screens::InGamePanel& panel = Screens::BuildInGamePanel(root, *screens);
        GameObject& yearBar = Runner::BuildExperienceUI(root.GetTransform(), *runner).GetGameObject();
        // The bar is switched off before the panel receives it, so a new in-game panel starts
        // without it showing. The panel's pointer is the handle for turning it on.
        yearBar.SetActive(false);
        panel.yearBar = &yearBar;
    });
    prefabs.Register(std::string(kUiPrefix) + GameContentTypes::GameOverPanel,
                     [screens](GameObject& root) { Screens::BuildGameOverPanel(root, *screens); });
    prefabs.Register(std::string(kUiPrefix) + GameContentTypes::UpgradePopup, [](GameObject& root) {
        Merge::UpgradePopup& popup = Merge::BuildUpgradePopup(root);
        // Both restyling steps are conditional: a popup root without an image, or a popup without
        // a close button, keeps the look its builder gave it.
        if (auto* card = root.GetComponent<engine::Image>()) {
            card->sprite = "rounded_40";
            card->color = engine::Color::White();
        }
        if (engine::Button* close = popup.CloseButton.Get()) Screens::StyleCloseButton(*close);
    });
    prefabs.Register(std::string(kUiPrefix) + GameContentTypes::LeaderboardPopup,
                     [](GameObject& root) { Leaderboard::BuildLeaderboardPopup(root); });
}
// ---- end of the screens ----

ContentDefinitionsConfig Definitions(std::initializer_list<const char*> types)
{
    // Maps a content type to its registry key under the default variation, so a type "X" yields
    // "UI/X". A type passed here needs a template registered under that key in RegisterScreens.
    ZephonUtils::SerializableDictionary<std::string, std::string> templates;
    for (const char* type : types)
        templates.Set(type, std::string(kUiPrefix) + type);
    ContentDefinitionsConfig config;
    config.variations.Set(ContentManagerBase::DefaultVariation, templates);
    return config;
}

// Makes a root object with a canvas on it. Build uses the orders 0 for panels, 10 for popups, 20
// for overlays and 900 for loading; the gaps leave room for layers in between.
engine::Canvas& MakeCanvas(engine::Scene& scene, const std::string& name, int sortingOrder)
{
    GameObject& o = scene.CreateGameObject(name);
    RectTransform::Ensure(o);
    auto& canvas = o.AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

} // namespace

void GameScene::RegisterTemplates(engine::Engine& engine, const GameData& data)
{
    engine::PrefabRegistry& prefabs = engine.Prefabs();
    Merge::RegisterMergeTemplates(prefabs, data.MergeConfig());
    Runner::RegisterRunnerTemplates(prefabs, data.RunnerConfig());
    RegisterRunTemplates(prefabs, data);
    const GameData* game = &data;
    for (const auto& [name, level] : data.Levels()) {
        // Takes the address of the template held in data.Levels(), not of a copy, so that
        // container must not change after registration. The level is built only when the factory
        // is called.
        const LevelTemplate* layout = &level;
        prefabs.Register(std::string(Game::LevelController::TemplatePrefix) + name,
                         [layout, game](GameObject& root) { BuildLevel(root, *layout, *game); });
    }
    RegisterScreens(prefabs, data.ScreensConfig(), data.RunnerConfig());
}

void GameScene::Build(engine::Engine& engine, const GameData& data)
{
    // Comes first so that the screen keys named in the definitions below are already registered
    // when the managers receive them.
    RegisterTemplates(engine, data);
    engine::Scene& scene = engine.GetScene();
    // Lives until Build returns. Fields assigned after AddComponent, such as the fade times and
    // the level list, are therefore set while the scope is still open.
    engine::Scene::BuildScope scope(scene);

    scene.CreateGameObject("GameEventLog").AddComponent<GameEventLog>();
    Merge::BuildUpgradeContainer(scene, data.UpgradeConfig());
    Merge::BuildWeaponData(scene, data.MergeConfig());
    Runner::BuildMovementTuning(scene, data.RunnerConfig());
    Runner::BuildLevelExperienceController(scene, data.RunnerConfig());
    // Every sound is synthesised here, once per game, from the recipes.
    engine::SoundBank::Current().AddRecipes(data.Sounds());
    BuildObjectPool(scene, data.PoolConfig());
    GameObject& sound = scene.CreateGameObject("SoundController");
    // The audio source is added before the two sound components. GameSounds shares this object but
    // finds the controller through its instance lookup, not through the object.
    sound.AddComponent<engine::AudioSource>();
    sound.AddComponent<Utilities::SoundController>();
    sound.AddComponent<GameSounds>();

    Runner::InputController::CreateCatcher(scene);
    Merge::MergePanel& mergePanel = Merge::BuildMergePanel(scene, data.MergeConfig());

    // The tutorial system, and the merge panel's wait for its merge sequence (the runner's wait for the swerve
    // sequence is set where each level builds its player).
    Tutorial::BuildTutorialSystem(scene, mergePanel);
    // Adapts the tutorial's event to a handler that takes only a sequence id, so the panel needs
    // no tutorial type. The subscription is returned to the panel, which thereby decides how long
    // it listens.
    mergePanel.subscribeSequenceCompleted = [](Merge::MergePanel::SequenceHandler handler) {
        return Tutorial::TutorialStepController::SequenceCompleted.Subscribe(
            [handler = std::move(handler)](Tutorial::TutorialSequence& sequence) { handler(sequence.Id()); });
    };

    engine::Canvas& panelCanvas = MakeCanvas(scene, "PanelCanvas", 0);
    auto& panels = panelCanvas.GetGameObject().AddComponent<PanelManager>();
    panels.LoadDefinitions(Definitions({GameContentTypes::InGamePanel, GameContentTypes::GameOverPanel}));
    // The fade is looked up at each transition because it is created further down. When there is
    // none, the callback runs at once so that the panel change still goes ahead, and an empty
    // callback is skipped.
    panels.crossfadeTransition = [](std::function<void()> onCovered) {
        if (Game::CrossfadeBehaviour* fade = Game::CrossfadeBehaviour::Instance())
            fade->FullTransition(onCovered);
        else if (onCovered)
            onCovered();
    };

    engine::Canvas& popupCanvas = MakeCanvas(scene, "PopupCanvas", 10);
    auto& popups = popupCanvas.GetGameObject().AddComponent<PopupManager>();
    popups.LoadDefinitions(Definitions({GameContentTypes::UpgradePopup, GameContentTypes::LeaderboardPopup}));
    PopupManagerConfig popupConfig;
    // Lists the same two types as the definitions above. A new popup type must be added to both
    // lists if it is to be covered by the duplicate rule as well.
    popupConfig.noDuplicateList = ListContainer({GameContentTypes::UpgradePopup, GameContentTypes::LeaderboardPopup});
    popups.Configure(popupConfig);

    engine::Canvas& overlayCanvas = MakeCanvas(scene, "OverlayCanvas", 20);
    overlayCanvas.GetGameObject().AddComponent<OverlayManager>();

    GameObject& background = scene.CreateGameObject("PopupBackground", &popupCanvas.GetTransform());
    Stretch(background);
    background.AddComponent<engine::Image>().color = engine::Color(0, 0, 0, 0.6f); // the popups' dim
    background.SetActive(false);
    // Needs the popup canvas, the overlay canvas and the dim object, so it follows all three. The
    // dim itself starts inactive, which keeps the scene undimmed before any popup is shown.
    auto& blacken = scene.CreateGameObject("BlackenManager").AddComponent<BlackenManager>();
    blacken.popupRoot = &popupCanvas.GetTransform();
    blacken.overlayRoot = &overlayCanvas.GetTransform();
    blacken.backgroundObject = &background.GetTransform();

    engine::Color fadeColor;
    engine::Color::FromHex(data.Config().Crossfade.Color.c_str(), fadeColor);
    // The colour is an argument of Create and has to be parsed beforehand, while the two durations
    // are fields set on the finished component.
    Game::CrossfadeBehaviour& fade = Game::CrossfadeBehaviour::Create(scene, fadeColor);
    fade.CrossfadeIn = data.Config().Crossfade.CrossfadeIn;
    fade.CrossfadeOut = data.Config().Crossfade.CrossfadeOut;

    // Its order of 900 lies far beyond the 0, 10 and 20 used above, and the stretched image has
    // alpha 1, so the loading panel covers those canvases completely instead of tinting them.
    engine::Canvas& loadingCanvas = MakeCanvas(scene, "LoadingCanvas", 900);
    GameObject& loading = CreateChild(loadingCanvas.GetGameObject(), "LoadingPanel");
    Stretch(loading);
    loading.AddComponent<engine::Image>().color = engine::Color(0.1f, 0.1f, 0.15f, 1);
    Label(loading, "Text", "LOADING", {0.5f, 0.5f}, 72);
    loading.AddComponent<Game::LoadingPanel>();

    scene.CreateGameObject("StateController").AddComponent<Game::StateController>();
    scene.CreateGameObject("GameController").AddComponent<Game::GameController>();
    scene.CreateGameObject("InLevelController").AddComponent<Game::InLevelController>();
    auto& levels = scene.CreateGameObject("LevelController").AddComponent<Game::LevelController>();
    levels._levelList = data.Config().Levels;
    scene.CreateGameObject("BackKeyListener").AddComponent<BackKeyListener>();
}

} // namespace Talvex::Content

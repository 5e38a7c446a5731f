/*
 * Carries the player from one level to the next. LoadLevel stores the level number, covers the
 * screen and only then lets CreateLevel build the level, whose Initialize uncovers the screen
 * again through a callback. Completion arrives as an event, and after a delay EndRoutine opens the
 * game-over panel with the reward. The player level in PlayerData is the state shared by these
 * steps, so it has to be set before the others run.
 */
#include "game/flow/LevelController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/EventLog.h"
#include "engine/tween/Tweens.h"
#include "game/flow/CrossfadeBehaviour.h"
#include "game/flow/LoadingPanel.h"
#include "game/navigation/ContentTypes.h"
#include "game/navigation/Nav.h"
#include "game/navigation/PanelManager.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/velstats/PlayerStats.h"
#include "game/signals/GameOverPanelParams.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Talvex::Game {

using Persistence::PlayerData;
using Persistence::TutorialSequenceType;

namespace {
// Two variants of list position 0; the saved state of the merge bullets tutorial decides between
// them.
constexpr const char* kFirstLevel = "Runner_1";
constexpr const char* kFirstLevelWithoutTutorial = "Runner_1WithoutTutorial";
} // namespace

void LevelController::Awake()
{
    Singleton::Awake();
    _completed = LevelBehaviour::Completed.Subscribe([this](bool isSuccess) { OnLevelCompleted(isSuccess); });
}

void LevelController::OnDisable()
{
    _completed.Reset();
}

void LevelController::Start()
{
    LoadLevel(PlayerData::Instance().PlayerLevel());
}

std::string LevelController::GetLevelToLoad(int playerLevel) const
{
    if (_levelList.empty()) return {};
    const int count = int(_levelList.size());
    // The list repeats when the levels run out. With 5 names, level 2 gives index 1, level 5 gives
    // 4 and level 6 gives 0 again; level 0 gives -1 and takes the last branch.
    const int index = (playerLevel - 1) % count; // remainder with the sign of the dividend
    std::string name;
    if (index == 0) {
        name = PlayerData::Instance().TutorialSaveData().IsSequenceCompleted(TutorialSequenceType::MergeBulletsSequence)
                   ? kFirstLevelWithoutTutorial
                   : kFirstLevel;
    } else if (index > 0) {
        name = _levelList[std::size_t(index)];
    } else {
        // A level number below 1 has no position in the list; the first level stands in for it.
        name = kFirstLevel;
    }
    return TemplatePrefix + name;
}

void LevelController::LoadLevel(int levelNo)
{
    // Stored before the fade because CreateLevel takes no argument and reads the level from
    // PlayerData once the screen is covered.
    PlayerData::Instance().SetPlayerLevel(levelNo);
    VelStats::PlayerStats::SaveDirtyStats();
    // The callback may run only when the fade has ended, and the controller may be gone by then;
    // the reference lets it notice.
    engine::Ref<LevelController> self(this);
    auto covered = [self] {
        if (!self) return;
        if (auto* panels = ZephonNavigation::Nav::Panel())
            panels->ChangePanel(ZephonNavigation::GameContentTypes::InGamePanel, false);
        self->CreateLevel();
    };
    // Without a fade in the scene the same steps run at once, so loading does not depend on it.
    if (CrossfadeBehaviour* fade = CrossfadeBehaviour::Instance())
        fade->BeginTransition(covered);
    else
        covered();
}

void LevelController::CreateLevel()
{
    engine::Scene& scene = GetGameObject().GetScene();
    const int playerLevel = PlayerData::Instance().PlayerLevel();
    std::string path = GetLevelToLoad(playerLevel);
    engine::GameObject* level = engine::Engine::Current().Prefabs().Contains(path) ? scene.Instantiate(path) : nullptr;
    if (!level) {
        // Start-up validation makes this unreachable with the shipped data; modified data still gets a level.
        engine::Log::Error("LevelController: no level template at '" + path + "'; loading the first level instead");
        const bool tutorialDone =
            PlayerData::Instance().TutorialSaveData().IsSequenceCompleted(TutorialSequenceType::MergeBulletsSequence);
        path = std::string(TemplatePrefix) + (tutorialDone ? kFirstLevelWithoutTutorial : kFirstLevel);
        level = scene.Instantiate(path);
    }
    LevelBehaviour* behaviour = level ? level->GetComponent<LevelBehaviour>() : nullptr;
    // A template without the component gets one here, so its start, completion and disposal are
    // announced like those of other levels.
    if (level && !behaviour) behaviour = &level->AddComponent<LevelBehaviour>();
    // Set before Initialize, so handlers of Started already find the new level through
    // CurrentLevel.
    _currentLevel = behaviour;
    engine::EventLog::Write("level_started", {{"level", playerLevel}, {"template", path}});
    // Initialize runs this after Started and before input is turned on. It is also called directly
    // when no level could be made, so that the screen does not stay covered.
    auto onLoaded = [] {
        if (CrossfadeBehaviour* fade = CrossfadeBehaviour::Instance()) fade->EndTransition();
        if (LoadingPanel* loading = LoadingPanel::instance()) loading->Close();
    };
    if (behaviour)
        behaviour->Initialize(onLoaded);
    else
        onLoaded();
}

void LevelController::ChangeLevelTo(int levelNo)
{
    // Must come first. Dispose stops all tweens, which would include the fade LoadLevel starts,
    // and without a fade it would destroy the level just created.
    Dispose();
    LoadLevel(std::max(levelNo, 1));
}

// Level 10 earns 400; level 30 reaches the cap of 1200, and level 31, at 1240, is cut to it.
int LevelController::CalculateEarnedCoin()
{
    // In 64 bits: 40 times a stored level past about 53.7 million does not fit an int.
    const std::int64_t coins = std::min<std::int64_t>(std::int64_t{40} * PlayerData::Instance().PlayerLevel(), 1200);
    // The lower bound keeps the cast in range: 40 times the lowest int is about -85.9 billion.
    return static_cast<int>(std::max<std::int64_t>(coins, std::numeric_limits<int>::min()));
}

void LevelController::OnLevelCompleted(bool isSuccess)
{
    engine::EventLog::Write("level_completed",
                            {{"level", PlayerData::Instance().PlayerLevel()}, {"success", isSuccess}});
    StartCoroutine(EndRoutine(isSuccess));
}

void LevelController::EndGame(bool success)
{
    StartCoroutine(EndRoutine(success));
}

engine::Routine LevelController::EndRoutine(bool isSuccess)
{
    co_await engine::WaitForSeconds{GameOverDelaySeconds};
    // The reward is worked out after the wait, from the player level at that moment.
    auto params = std::make_shared<Signals::GameOverPanelParams>(isSuccess, CalculateEarnedCoin());
    if (auto* panels = ZephonNavigation::Nav::Panel()) panels->ChangePanel(params, true);
}

void LevelController::Dispose()
{
    // Reaches every tween, not just the level's own, so callers start new ones only afterwards.
    engine::Tweens::KillAll(engine::KillMode::Stop);
    if (LevelBehaviour* level = _currentLevel.Get()) {
        // Disposing is raised while the level object still exists, so its handlers can still use
        // it.
        level->Dispose();
        level->GetGameObject().GetScene().Destroy(level->GetGameObject());
    }
    _currentLevel.Reset();
}

} // namespace Talvex::Game

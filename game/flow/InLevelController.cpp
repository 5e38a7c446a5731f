/*
 * Turns the two run outcome signals into level completion. Both lead to EndGame, which announces
 * the result and then picks a routine by player level: level 1 completes after a delay, while
 * higher levels first go through the upgrade popup and complete when it closes. The level is
 * looked up again at each step, so no step relies on a level pointer from before a wait.
 */
#include "game/flow/InLevelController.h"

#include "engine/platform/EventLog.h"
#include "engine/platform/Services.h"
#include "game/flow/LevelController.h"
#include "game/navigation/ContentTypes.h"
#include "game/navigation/Nav.h"
#include "game/navigation/PopupManager.h"
#include "game/persistence/PlayerData.h"
#include "game/signals/RunOutcomeEvents.h"
#include "game/signals/UpgradePopupEvents.h"

namespace Talvex::Game {

using Persistence::PlayerData;

void InLevelController::Awake()
{
    Singleton::Awake();
    _playerCollidedWithBlock = Signals::RunOutcomeEvents::PlayerCollidedWithBlock.Subscribe([this] { EndGame(false); });
    _finishLineSuccess = Signals::RunOutcomeEvents::Success.Subscribe([this] { EndGame(true); });
}

void InLevelController::OnDisable()
{
    _upgradePopupClosed.Reset();
    _playerCollidedWithBlock.Reset();
    _finishLineSuccess.Reset();
}

void InLevelController::StartGame()
{
    GameStarted.Invoke();
    engine::EventLog::Write("game_started", {{"level", PlayerData::Instance().PlayerLevel()}});
    engine::AnalyticsService::Current().LevelStart(PlayerData::Instance().PlayerLevel());
}

void InLevelController::EndGame(bool isSucces)
{
    // Raised and reported on each call, even when the run has already ended once; only the popup
    // below is held to once per level.
    GameEnded.Invoke(isSucces);
    engine::EventLog::Write("game_ended", {{"success", isSucces}});
    engine::AnalyticsService::Current().LevelComplete(PlayerData::Instance().PlayerLevel(), isSucces);
    if (PlayerData::Instance().PlayerLevel() < 2) {
        StartCoroutine(GameOverRoutine(isSucces));
        return;
    }
    // A run may end twice (a block, then the finish line): the level's upgrade popup is already on its way, shown
    // or closed, and closing it completed the level.
    LevelController* levels = LevelController::instance();
    const engine::Ref<LevelBehaviour> level(levels ? levels->CurrentLevel() : nullptr);
    // The null test matters: with no current level both references are empty and would compare
    // equal, and the popup would be skipped.
    if (level && level == _upgradeLevel) return;
    _upgradeLevel = level;
    StartCoroutine(UpgradeRoutine());
}

engine::Routine InLevelController::UpgradeRoutine()
{
    co_await engine::WaitForSeconds{EndDelaySeconds};
    // Registered, not opened: it waits for the popup manager's gate and for any popup shown before it.
    if (auto* popups = ZephonNavigation::Nav::Popup())
        popups->Register(ZephonNavigation::GameContentTypes::UpgradePopup, ZephonNavigation::NavigationType::Stack);
    // Subscribed only after the delay, so a close raised before then does not complete the level.
    // The run's result is not carried along: closing the popup completes the level as a success.
    _upgradePopupClosed = Signals::UpgradePopupEvents::PopupClosed.Subscribe([this] { OnUpgradePopupClosed(); });
}

void InLevelController::OnUpgradePopupClosed()
{
    _upgradePopupClosed.Reset();
    if (LevelController* levels = LevelController::instance())
        if (LevelBehaviour* level = levels->CurrentLevel()) level->LevelComplete(true, 0.0f);
}

// At level 1 a run that ends twice starts this routine twice. The second LevelComplete on the same
// level does nothing, so the first result stands.
engine::Routine InLevelController::GameOverRoutine(bool isSucces)
{
    co_await engine::WaitForSeconds{EndDelaySeconds};
    if (LevelController* levels = LevelController::instance())
        if (LevelBehaviour* level = levels->CurrentLevel()) level->LevelComplete(isSucces, 0.0f);
}

} // namespace Talvex::Game

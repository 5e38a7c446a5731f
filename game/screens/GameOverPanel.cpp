#include "game/screens/GameOverPanel.h"

#include "engine/platform/EventLog.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/LevelController.h"
#include "game/persistence/PlayerData.h"
#include "game/signals/GameOverPanelParams.h"

#include <limits>

namespace Talvex::Screens {

using Persistence::PlayerData;

void GameOverPanel::Awake()
{
    if (engine::Button* b = continueButton.Get()) b->AddListener(*this, [this] { Continue(); });
    if (engine::Button* b = restartButton.Get()) b->AddListener(*this, [this] { Restart(); });
}

void GameOverPanel::Open(std::shared_ptr<ZephonNavigation::PanelParams> params)
{
    PanelView::Open(params);
    _panelParams = std::dynamic_pointer_cast<Signals::GameOverPanelParams>(params);
    _claimed = false;
    const bool success = _panelParams && _panelParams->IsSuccess();
    if (engine::Text* t = titleText.Get()) t->text = success ? "LEVEL\nCOMPLETED!" : "LEVEL\nFAILED!";
    if (engine::Text* t = earnedText.Get()) t->text = std::to_string(EarnedCoin());
    if (engine::Button* b = restartButton.Get()) b->GetGameObject().SetActive(!success);
    engine::EventLog::Write("game_over_shown", {{"success", success}, {"coins", EarnedCoin()}});
}

int GameOverPanel::EarnedCoin() const
{
    return _panelParams ? _panelParams->EarnedCoin() : 0;
}

void GameOverPanel::Continue()
{
    if (_claimed) return;
    _claimed = true;
    const int coins = EarnedCoin();
    PlayerData::Instance().EarnCurrency(coins);
    engine::EventLog::Write("coins_earned", {{"amount", coins}, {"reason", "level_reward"}});
    Game::LevelController* levels = Game::LevelController::instance();
    if (!levels) return;
    levels->Dispose();
    ClosePanel();
    // The largest level has no successor: it is played again rather than wrapping round to level 1.
    const int level = PlayerData::Instance().PlayerLevel();
    levels->LoadLevel(level == std::numeric_limits<int>::max() ? level : level + 1);
}

void GameOverPanel::Restart()
{
    if (_claimed) return;
    _claimed = true;
    Game::LevelController* levels = Game::LevelController::instance();
    if (!levels) return;
    levels->Dispose();
    ClosePanel();
    levels->LoadLevel(PlayerData::Instance().PlayerLevel());
}

} // namespace Talvex::Screens

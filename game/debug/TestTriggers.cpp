/*
 * Turns the player's entry into a trigger volume into a navigation request: a panel change with
 * the level's outcome, or a popup registration. Both triggers share one tag test, so other
 * colliders have no effect, and both do nothing when the navigation manager they need is absent.
 */
#include "game/debug/TestTriggers.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/navigation/ContentTypes.h"
#include "game/navigation/Nav.h"
#include "game/navigation/NavigationType.h"
#include "game/navigation/PanelManager.h"
#include "game/navigation/PopupManager.h"
#include "game/signals/GameOverPanelParams.h"

#include <memory>

namespace Talvex::Debug {

namespace {

bool IsPlayer(const engine::Collider& other)
{
    return other.GetGameObject().CompareTag("Player");
}

} // namespace

void EndLevelTrigger::OnTriggerEnter(engine::Collider& other)
{
    if (!IsPlayer(other)) return;
    if (auto* panels = ZephonNavigation::Nav::Panel())
        panels->ChangePanel(std::make_shared<Signals::GameOverPanelParams>(_isSuccess, EarnedCoin), false);
}

// Public, so it can also be called without a collision; the trigger itself goes through it.
void OpenLeaderboardPopupTrigger::OpenLeaderboardPopup()
{
    if (auto* popups = ZephonNavigation::Nav::Popup())
        popups->Register(ZephonNavigation::GameContentTypes::LeaderboardPopup, ZephonNavigation::NavigationType::Stack);
}

void OpenLeaderboardPopupTrigger::OnTriggerEnter(engine::Collider& other)
{
    if (IsPlayer(other)) OpenLeaderboardPopup();
}

} // namespace Talvex::Debug

// Test components that level designers drop into scenes: trigger volumes that end the level or open a popup when
// the runner walks in, and the empty test popup. The runner is the collider whose object is tagged "Player".
#pragma once

#include "engine/core/Component.h"
#include "game/navigation/PopupView.h"

namespace engine {
class Collider;
}

namespace Talvex::Debug {

// Changes the panel to the game-over panel with the outcome _isSuccess and 80 coins.
class EndLevelTrigger : public engine::Behaviour
{
public:
    static constexpr int EarnedCoin = 80;

    // Scene data.
    bool _isSuccess = true;

private:
    void OnTriggerEnter(engine::Collider& other) override;
};

class OpenLeaderboardPopupTrigger : public engine::Behaviour
{
public:
    // Registers "LeaderboardPopup" on the popup stack.
    void OpenLeaderboardPopup();

private:
    void OnTriggerEnter(engine::Collider& other) override;
};

// Placed in scenes, with no behaviour.
class OpenTestPopupTrigger : public engine::Behaviour
{};

class TestPopup : public ZephonNavigation::PopupView
{};

} // namespace Talvex::Debug

// The game-over panel: shows the outcome and the earned coins; "Continue" credits them and loads the next level,
// "Restart" (after a failed run) loads the same level again.
#pragma once

#include "engine/core/Object.h"
#include "game/navigation/PanelView.h"

namespace engine {
class Text;
class Button;
} // namespace engine

namespace Talvex::Signals {
class GameOverPanelParams;
}

namespace Talvex::Screens {

class GameOverPanel : public ZephonNavigation::PanelView
{
public:
    // Scene data.
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> earnedText;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Button> restartButton;

    using PanelView::Open;
    void Open(std::shared_ptr<ZephonNavigation::PanelParams> params) override;
    int EarnedCoin() const;

    void Continue();
    void Restart();

protected:
    void Awake() override;

private:
    std::shared_ptr<Signals::GameOverPanelParams> _panelParams;
    bool _claimed = false;
};

// The panel shown during a level.
class InGamePanel : public ZephonNavigation::PanelView
{};

} // namespace Talvex::Screens

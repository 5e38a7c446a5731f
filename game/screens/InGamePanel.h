// The panel shown while a level is loaded: the level label, the year bar during a run, and the stat messages that
// pop up at random spots (a gate's "+5 Fire Rate") in the positive or the negative colour. Its handlers live from
// Open to Close. The stat messages are children of their spawn point and destroy themselves after their animation.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/navigation/PanelParams.h"
#include "game/navigation/PanelView.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
class Text;
} // namespace engine

namespace Talvex::Screens {

class Compliment;

class InGamePanelParams : public ZephonNavigation::PanelParams
{
public:
    InGamePanelParams();
    std::shared_ptr<ZephonNavigation::PanelParams> CreateShallowCopy() const override;
};

class InGamePanel : public ZephonNavigation::PanelView
{
public:
    static constexpr float StatMessageSeconds = 1.0f;
    static constexpr float StatMessageRise = 160.0f; // reference pixels

    // Raised by the restart button; nothing in the game listens to it.
    static inline engine::Event<bool> LevelRestarted;

    // Scene data.
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::GameObject> yearBar;
    std::vector<engine::Ref<engine::RectTransform>> damageNumberSpawnPoints;
    // The praise word over the run, for whoever has something to praise.
    engine::Ref<Compliment> compliment;
    engine::Color positiveColor{0.13f, 0.77f, 0.37f, 1.0f};
    engine::Color negativeColor{0.94f, 0.27f, 0.27f, 1.0f};
    int statMessageFontSize = 72;

    using PanelView::Open;
    void Open(std::shared_ptr<ZephonNavigation::PanelParams> params) override;
    void Close() override;

    void RestartButtonOnClick() { LevelRestarted.Invoke(false); }
    void UpdateLevelText();
    void InitializeElements() { UpdateLevelText(); }
    // Only a strictly positive change is positive; the player decides that and passes it in.
    void OnPlayerReceivedStatChange(bool isPositiveChange, const std::string& damageNumberText);
    // The message under one spawn point picked at random; null without spawn points.
    engine::Text* SpawnDamageNumber(const std::string& text, engine::Color color);
    void OnGameStarted();
    void OnGameEnded(bool isSuccess);

private:
    void SetYearBarActive(bool isActive);

    engine::Subscription _levelStarted;
    engine::Subscription _gameStarted;
    engine::Subscription _gameEnded;
    engine::Subscription _statChange;
};

} // namespace Talvex::Screens

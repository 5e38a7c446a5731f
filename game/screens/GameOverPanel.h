// The game-over panel: the outcome, the earned coins and the buttons that leave it. In the plain layout one
// "Continue" button grants the earned amount; in the multiplier layout a gauge sweeps over the multiplier fields,
// the amount follows the field under it, and a second button ("Lose" after a win, "Restart" after a failure) leaves
// too. The first click of either button disables both; the exit (credit, dispose, load) runs at most once per opening.
#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/navigation/PanelView.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace Talvex::Signals {
class GameOverPanelParams;
}

namespace Talvex::Screens {

class MovingCoinAnimator;

struct MultiplierField
{
    engine::Ref<engine::RectTransform> Field;
    engine::Ref<engine::Text> FieldText;
    int MultiplierValue = 1;
};

// The multiplier layout.
struct AdGroup
{
    engine::Ref<engine::RectTransform> MultiplierArea;
    engine::Ref<engine::RectTransform> EarnedAmountArea;
    engine::Ref<engine::GameObject> GroupMainObject;
    engine::Ref<engine::Text> EarnedAmountText;
    engine::Ref<engine::Button> ClaimButton;
    engine::Ref<engine::Text> ClaimButtonText;
    engine::Ref<engine::RectTransform> MultiplierGauge;
    engine::Ref<engine::RectTransform> MultiplierGaugeStartPos;
    engine::Ref<engine::RectTransform> MultiplierGaugeEndPos;
    engine::Ref<engine::RectTransform> InitialCoinTransform;
};

// The plain layout.
struct NonAdGroup
{
    engine::Ref<engine::RectTransform> EarnedAmountArea;
    engine::Ref<engine::GameObject> GroupMainObject;
    engine::Ref<engine::Button> ClaimButton;
    engine::Ref<engine::Text> ClaimButtonText;
    engine::Ref<engine::Text> EarnedAmountText;
    engine::Ref<engine::RectTransform> InitialCoinTransform;
};

class GameOverPanel : public ZephonNavigation::PanelView
{
public:
    static constexpr float GaugeSweepSeconds = 0.6f;
    static constexpr float ScoreCountSeconds = 1.0f;
    static constexpr float EmojiTurnSeconds = 5.0f;

    // Scene data, set before the first opening (which picks the layout once).
    std::string victoryEmoji = "emoji_victory";
    std::string defeatEmoji = "emoji_defeat";
    std::vector<MultiplierField> multiplierFields; // left to right
    engine::Ref<engine::Text> levelCompleteMessage;
    engine::Ref<MovingCoinAnimator> movingCoin;
    engine::Ref<engine::Transform> coinTarget; // where the coins fly: the panel's coin counter icon
    engine::Ref<engine::GameObject> emojiBackground;
    engine::Ref<engine::Image> emojiImage;
    engine::Ref<engine::Button> rejectButton; // multiplier layout only
    engine::Ref<engine::Text> multipliedAmountText;
    engine::Ref<engine::Text> rejectButtonText;
    AdGroup uiGroupWithAd;
    NonAdGroup uiGroupWithNoAd;
    bool adsAvailable = false;

    using PanelView::Open;
    void Open(std::shared_ptr<ZephonNavigation::PanelParams> params) override;
    void Close() override;

    void OnClaimButtonClicked();
    void OnRestartButtonClicked();

    int EarnedCoin() const;
    bool IsSuccess() const;
    int ResultEarnedAmount() const { return _resultEarnedAmount; }
    void SetResultEarnedAmount(int value);
    // Both buttons; a click disables them until the next opening.
    void TogglePlayerInteraction(bool isInteractable);
    // Runs the gauge back and forth (true) or stops it where it is (false).
    void MultiplierMovement(bool isEnabled);
    // The multiplier of the first field right of the gauge's world x; the last field's when none is.
    int MultiplierAt(float gaugeX) const;

private:
    void InitializePanel();
    void UpdatePanel();
    void UpdateCurrencyElement();
    void UpdateEndMessage();
    void UpdateEmoji();
    void PlayEmojiBGAnimation();
    void UpdateClaimButton();
    void UpdateRejectButton();
    void UpdateMultiplierElement();
    void SetActiveAdGroupMainObject(bool isActive);
    // Leaves the panel once: the score counts down, the coins fly; the first arrival credits, the last runs exit.
    void Leave(bool loadNextLevel);
    void OnPopupExit(std::function<void()> action);
    void PlayScoreAnimation(int startValue, int endValue, engine::Text* text, const std::string& prefix);
    engine::GameObject* ActiveGroupObject() const;

    engine::Ref<engine::Text> _earnedAmountText;
    engine::Ref<engine::Button> _claimButton;
    engine::Ref<engine::Text> _claimButtonText;
    engine::Tween _emojiBackgroundTweener;
    engine::Tween _gaugeTweener;
    bool _isFirstOpen = true;
    bool _isLeaving = false;
    std::shared_ptr<Signals::GameOverPanelParams> _panelParams;
    int _resultEarnedAmount = 0;
};

} // namespace Talvex::Screens

/*
 * Runs the panel shown at the end of a level. Open stores the result, picks one of two layouts the
 * first time and refreshes texts, buttons and emoji; with ads, a sweeping gauge keeps recomputing
 * the reward. Both buttons end in Leave, which stops the gauge, has the reward credited and loads
 * a level. The gauge writes _resultEarnedAmount while the score count and the credit read it, so
 * the gauge must stop before they do.
 */
#include "game/screens/GameOverPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/EventLog.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/LevelController.h"
#include "game/persistence/PlayerData.h"
#include "game/screens/KiloFormatter.h"
#include "game/screens/MovingCoinAnimator.h"
#include "game/signals/GameOverPanelParams.h"

#include <limits>

namespace Talvex::Screens {

using Persistence::PlayerData;

namespace {

float WorldX(const engine::RectTransform& rect)
{
    // The refresh comes first, so that the position read next reflects the current layout.
    rect.RefreshChain();
    return rect.GetTransform().Position().x;
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value)
{
    if (engine::Text* t = text.Get()) t->text = value;
}

} // namespace

void GameOverPanel::Open(std::shared_ptr<ZephonNavigation::PanelParams> params)
{
    PanelView::Open(params);
    // Missing params, or params of another type, give null here; the panel then counts as a defeat
    // with 0 coins.
    _panelParams = std::dynamic_pointer_cast<Signals::GameOverPanelParams>(params);
    // The layout is bound once, so adsAvailable must be set before the first opening and then stay
    // the same: later steps read it again to find the group in use.
    if (_isFirstOpen) {
        _isFirstOpen = false;
        InitializePanel();
    }
    // Leaving sets this flag, hides the claim button and disables both buttons; a reopened panel
    // needs all of that undone.
    _isLeaving = false;
    GetGameObject().SetActive(true);
    SetActiveAdGroupMainObject(true);
    if (engine::Button* b = _claimButton.Get()) b->GetGameObject().SetActive(true);
    TogglePlayerInteraction(true);
    UpdatePanel();
    engine::EventLog::Write("game_over_shown", {{"success", IsSuccess()}, {"coins", EarnedCoin()}});
}

void GameOverPanel::Close()
{
    // The sweep loops without end and would go on rewriting the reward of a closed panel.
    MultiplierMovement(false);
    if (engine::GameObject* group = ActiveGroupObject()) group->SetActive(false);
    PanelView::Close();
}

int GameOverPanel::EarnedCoin() const
{
    return _panelParams ? _panelParams->EarnedCoin() : 0;
}

bool GameOverPanel::IsSuccess() const
{
    return _panelParams && _panelParams->IsSuccess();
}

void GameOverPanel::SetResultEarnedAmount(int value)
{
    // Number and text are set together, so the amount credited later is the one last shown.
    _resultEarnedAmount = value;
    SetText(multipliedAmountText, KiloFormatter::KiloFormat(value));
}

void GameOverPanel::InitializePanel()
{
    if (adsAvailable) {
        _claimButton = uiGroupWithAd.ClaimButton;
        _claimButtonText = uiGroupWithAd.ClaimButtonText;
        _earnedAmountText = uiGroupWithAd.EarnedAmountText;
    } else {
        _claimButton = uiGroupWithNoAd.ClaimButton;
        _claimButtonText = uiGroupWithNoAd.ClaimButtonText;
        _earnedAmountText = uiGroupWithNoAd.EarnedAmountText;
    }
    // The layout that is not used stays hidden for good.
    if (engine::GameObject* unused =
            (adsAvailable ? uiGroupWithNoAd.GroupMainObject : uiGroupWithAd.GroupMainObject).Get())
        unused->SetActive(false);
    // Only the layout with ads offers this second button.
    if (engine::Button* reject = rejectButton.Get()) reject->GetGameObject().SetActive(adsAvailable);
    if (MovingCoinAnimator* coins = movingCoin.Get()) {
        coins->SetInitialTransform(
            (adsAvailable ? uiGroupWithAd.InitialCoinTransform : uiGroupWithNoAd.InitialCoinTransform).Get());
    }
    if (adsAvailable)
        for (const MultiplierField& field : multiplierFields)
            SetText(field.FieldText, "x" + std::to_string(field.MultiplierValue));
}

void GameOverPanel::UpdatePanel()
{
    // Has to precede the gauge: it resets the reward to the plain earned amount, which the sweep
    // then multiplies.
    UpdateCurrencyElement();
    UpdateEndMessage();
    UpdateEmoji();
    UpdateClaimButton();
    if (adsAvailable) {
        UpdateMultiplierElement();
        UpdateRejectButton();
    }
}

void GameOverPanel::UpdateCurrencyElement()
{
    SetText(_earnedAmountText, "+" + std::to_string(EarnedCoin()));
    // Without ads nothing changes this value afterwards, so the plain amount is what gets
    // credited.
    SetResultEarnedAmount(EarnedCoin());
}

void GameOverPanel::UpdateEndMessage()
{
    SetText(levelCompleteMessage, "LEVEL\nCOMPLETED!");
}

void GameOverPanel::UpdateEmoji()
{
    if (engine::GameObject* background = emojiBackground.Get()) background->SetActive(true);
    if (engine::Image* image = emojiImage.Get()) image->sprite = IsSuccess() ? victoryEmoji : defeatEmoji;
    PlayEmojiBGAnimation();
}

void GameOverPanel::PlayEmojiBGAnimation()
{
    // A reopened panel would otherwise have two endless spins turning the same transform.
    _emojiBackgroundTweener.Kill();
    engine::GameObject* background = emojiBackground.Get();
    if (!background) return;
    engine::Transform& spin = background->GetTransform();
    spin.SetLocalRotation(engine::Quaternion::Identity());
    // Each loop adds another 360 degrees to where the last one ended, so the spin is steady with
    // no jump back. Unscaled time keeps it turning while the game time is stopped.
    _emojiBackgroundTweener = engine::Tweens::LocalRotate(spin, {0.0f, 0.0f, 360.0f}, EmojiTurnSeconds)
                                  .SetRelative()
                                  .SetEase(engine::Ease::Linear)
                                  .SetLoops(-1, engine::LoopType::Incremental)
                                  .SetUpdate(engine::TweenTime::Unscaled);
}

void GameOverPanel::UpdateClaimButton()
{
    if (engine::Button* b = _claimButton.Get()) {
        // This runs at every opening, so without the clearing each one would add another handler.
        b->RemoveAllListeners();
        b->AddListener(*this, [this] { OnClaimButtonClicked(); });
    }
    SetText(_claimButtonText, "Continue");
}

void GameOverPanel::UpdateRejectButton()
{
    engine::Button* b = rejectButton.Get();
    if (!b) return;
    b->RemoveAllListeners();
    // After a success both buttons take the same path to the next level; after a defeat this one
    // replays the level while the claim button still moves on.
    if (IsSuccess()) {
        SetText(rejectButtonText, "Lose");
        b->AddListener(*this, [this] { OnClaimButtonClicked(); });
    } else {
        SetText(rejectButtonText, "Restart");
        b->AddListener(*this, [this] { OnRestartButtonClicked(); });
    }
}

void GameOverPanel::UpdateMultiplierElement()
{
    MultiplierMovement(true);
}

void GameOverPanel::SetActiveAdGroupMainObject(bool isActive)
{
    if (engine::GameObject* group = ActiveGroupObject()) group->SetActive(isActive);
}

engine::GameObject* GameOverPanel::ActiveGroupObject() const
{
    return (adsAvailable ? uiGroupWithAd.GroupMainObject : uiGroupWithNoAd.GroupMainObject).Get();
}

void GameOverPanel::TogglePlayerInteraction(bool isInteractable)
{
    if (engine::Button* b = _claimButton.Get()) b->interactable = isInteractable;
    if (engine::Button* b = rejectButton.Get()) b->interactable = isInteractable;
}

int GameOverPanel::MultiplierAt(float gaugeX) const
{
    // Takes the first field, in list order, whose world x lies to the right of the gauge, so the
    // list must run from left to right. With fields at 100, 200 and 300 worth 2, 3 and 4, a gauge
    // at 150 gives 3. An unset field is passed over.
    for (const MultiplierField& field : multiplierFields)
        if (const engine::RectTransform* rect = field.Field.Get(); rect && WorldX(*rect) > gaugeX)
            return field.MultiplierValue;
    // A gauge beyond the last field, at 350 in that example, gets the last value, 4. An empty list
    // gives 1, which leaves the reward as earned.
    return multiplierFields.empty() ? 1 : multiplierFields.back().MultiplierValue;
}

void GameOverPanel::MultiplierMovement(bool isEnabled)
{
    // Killed whether enabling or disabling, so a new sweep replaces the old one instead of running
    // beside it.
    _gaugeTweener.Kill();
    engine::RectTransform* gauge = uiGroupWithAd.MultiplierGauge.Get();
    if (!isEnabled || !gauge) return;
    const engine::RectTransform* start = uiGroupWithAd.MultiplierGaugeStartPos.Get();
    const engine::RectTransform* end = uiGroupWithAd.MultiplierGaugeEndPos.Get();
    if (!start || !end) return;
    // The tween takes its first value from the gauge itself, so without this the sweep would begin
    // wherever the gauge last stopped.
    gauge->SetAnchoredPosition(start->AnchoredPosition());
    engine::Ref<engine::RectTransform> ref(gauge);
    // Yoyo carries the gauge to the end position and back, GaugeSweepSeconds each way, until the
    // tween is killed. The lambdas hold refs because the gauge or the panel may be destroyed while
    // it runs.
    _gaugeTweener =
        engine::Tweens::To<engine::Vector2>([ref] { return ref ? ref->AnchoredPosition() : engine::Vector2::Zero(); },
                                            [ref](engine::Vector2 v) {
                                                if (ref) ref->SetAnchoredPosition(v);
                                            },
                                            end->AnchoredPosition(), GaugeSweepSeconds)
            .SetTarget(engine::Ref<engine::Object>(gauge))
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetUpdate(engine::TweenTime::Unscaled)
            .OnUpdate([self = engine::Ref<GameOverPanel>(*this), ref] {
                if (!self || !ref) return;
                // 50 earned coins under a field worth 3 make the reward 150, both on screen and
                // for the credit.
                self->SetResultEarnedAmount(self->MultiplierAt(WorldX(*ref)) * self->EarnedCoin());
            });
}

void GameOverPanel::OnClaimButtonClicked()
{
    Leave(true);
}

void GameOverPanel::OnRestartButtonClicked()
{
    // Only the choice of level differs from a claim; the reward is still credited.
    Leave(false);
}

void GameOverPanel::Leave(bool loadNextLevel)
{
    // Both buttons lead here; whichever is clicked first wins and the other no longer reacts.
    TogglePlayerInteraction(false);
    // Stops a second call that arrives despite the disabled buttons, which would credit the coins
    // and load a level twice.
    if (_isLeaving) return;
    _isLeaving = true;
    // The amount is the one shown at the click: the gauge stops there.
    MultiplierMovement(false);
    // Counts only the text down to 0; _resultEarnedAmount keeps its value for the credit.
    PlayScoreAnimation(_resultEarnedAmount, 0, _earnedAmountText.Get(), "");
    // This may run after the coin animation, so the panel is held by ref and the level controller
    // is looked up only then.
    OnPopupExit([self = engine::Ref<GameOverPanel>(*this), loadNextLevel] {
        if (!self) return;
        Game::LevelController* levels = Game::LevelController::instance();
        if (!levels) return;
        levels->Dispose();
        self->ClosePanel();
        // At player level 7, a claim loads level 8 and a restart loads level 7.
        const int level = PlayerData::Instance().PlayerLevel();
        // The largest level has no successor: it is played again rather than wrapping round to level 1.
        if (loadNextLevel && level != std::numeric_limits<int>::max())
            levels->LoadLevel(level + 1);
        else
            levels->LoadLevel(level);
    });
}

void GameOverPanel::OnPopupExit(std::function<void()> action)
{
    if (engine::Button* b = _claimButton.Get()) b->GetGameObject().SetActive(false);
    auto credit = [self = engine::Ref<GameOverPanel>(*this)] {
        if (!self) return;
        // Read when the credit runs, not at the click; the stopped gauge no longer changes it in
        // between.
        const int coins = self->_resultEarnedAmount;
        PlayerData::Instance().EarnCurrency(coins);
        engine::EventLog::Write("coins_earned", {{"amount", coins}, {"reason", "level_reward"}});
    };
    MovingCoinAnimator* coins = movingCoin.Get();
    // With no coin animation both steps run at once, credit first, so the coins are earned before
    // the level changes.
    if (!coins) {
        credit();
        action();
        return;
    }
    // Without a coin target the animator keeps whatever target it already has.
    if (engine::Transform* target = coinTarget.Get()) coins->SetTargetPosition(*target);
    coins->Move(credit, std::move(action));
}

void GameOverPanel::PlayScoreAnimation(int startValue, int endValue, engine::Text* text, const std::string& prefix)
{
    if (!text) return;
    // Runs on unscaled time, so the count finishes even while the game time is stopped.
    engine::Tweens::Counter(startValue, endValue, ScoreCountSeconds,
                            [ref = engine::Ref<engine::Text>(text), prefix](int value) {
                                if (ref) ref->text = prefix + KiloFormatter::KiloFormat(value);
                            })
        .SetTarget(engine::Ref<engine::Object>(text))
        .SetEase(engine::Ease::OutCubic)
        .SetUpdate(engine::TweenTime::Unscaled);
}

} // namespace Talvex::Screens

/*
 * Ties a coin text and icon to the stored currency. A change of the stat starts a counting tween,
 * and its completion makes the stored amount the next starting point; a refused purchase shakes
 * the icon. Start makes both subscriptions and OnDestroy drops them. SetViews has to come before
 * Start, which writes the first text.
 */
#include "game/screens/CurrencyElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/StatKeys.h"
#include "game/screens/KiloFormatter.h"
#include "game/signals/GameEvents.h"

namespace Talvex::Screens {

namespace {

using Persistence::PlayerData;

constexpr float CountDuration = 1.0f;
// Degrees to either side of upright; three passes of 0.1 s make the shake last 0.3 s.
constexpr float ShakeAngle = 5.0f;
constexpr float ShakeDuration = 0.1f;
constexpr int ShakeRepetitions = 3;

} // namespace

void CurrencyElement::SetViews(engine::Text* currencyText, engine::Transform* coinContainer)
{
    _currencyText = currencyText;
    _coinContainer = coinContainer;
}

void CurrencyElement::Start()
{
    // The first amount is shown at once, without counting.
    _currentCoin = PlayerData::Instance().CurrencyAmount();
    if (_currencyText) _currencyText->text = KiloFormatter::KiloFormat(_currentCoin);
    const auto* stat = PlayerData::Stats().Find(std::string(Persistence::StatKeys::CurrencyAmount));
    // Both the lookup result and the entry it points to can be empty, so both are tested.
    if (stat && *stat)
        _coinChanged = (*stat)->Changed.Subscribe([this] { OnCoinChanged(); });
    else
        engine::Log::Error("CurrencyElement: the stat registry has no CurrencyAmount; the counter stays still");
    _insufficientFunds = Signals::GameEvents::InsufficientFundOccured.Subscribe([this] { ShakeElement(); });
}

void CurrencyElement::OnDestroy()
{
    // The handlers capture this, so the subscriptions must end before the element is gone.
    _coinChanged.Reset();
    _insufficientFunds.Reset();
}

void CurrencyElement::OnCoinChanged()
{
    // Only starts the counter, so listeners of the event below still get the earlier amount from
    // CurrentCoin while it runs.
    UpdateCoin();
    CurrencyChanged.Invoke();
}

void CurrencyElement::UpdateCoin()
{
    const std::int32_t target = PlayerData::Instance().CurrencyAmount();
    // With 100 shown and 150 stored the text runs from 100 to 150. A further change to 180 in the
    // meantime starts at 100 again, because _currentCoin moves only on completion.
    engine::Tweens::Counter(_currentCoin, target, CountDuration,
                            [text = _currencyText](int value) {
                                if (text) text->text = KiloFormatter::KiloFormat(static_cast<std::int32_t>(value));
                            })
        .SetTarget(engine::Ref<engine::Object>(*this))
        .OnComplete([self = engine::Ref<CurrencyElement>(*this)] {
            if (self) self->SetCurrentCoin();
        });
}

void CurrencyElement::SetCurrentCoin()
{
    // Reads the store again instead of taking the tween's target, as the amount may have changed
    // during the count.
    _currentCoin = PlayerData::Instance().CurrencyAmount();
}

void CurrencyElement::ShakeElement()
{
    engine::Transform* icon = _coinContainer.Get();
    if (!icon) return;
    // Completes a shake still under way, so its end handler cannot straighten the icon in the
    // middle of the new one.
    engine::Tweens::KillTweensOf(engine::Ref<engine::Object>(icon), engine::KillMode::Complete);
    icon->SetLocalRotation(engine::Quaternion::Identity());
    icon->SetLocalEulerAngles({0.0f, 0.0f, ShakeAngle});
    // Each pass turns from +5 to -5, and Restart jumps back to +5 for the next.
    engine::Tweens::LocalRotate(icon, {0.0f, 0.0f, -ShakeAngle}, ShakeDuration)
        .SetLoops(ShakeRepetitions, engine::LoopType::Restart)
        .OnComplete([target = engine::Ref<engine::Transform>(icon)] {
            // The last pass ends tilted at -5, so the icon has to be set upright here.
            if (target) target->SetLocalRotation(engine::Quaternion::Identity());
        });
}

CurrencyElement& BuildCurrencyElement(engine::GameObject& parent, engine::Vector2 anchor)
{
    engine::Scene& scene = parent.GetScene();
    // Lasts until the function returns, so the SetViews call falls within it.
    engine::Scene::BuildScope scope(scene);

    engine::GameObject& root = scene.CreateGameObject("CurrencyElement", &parent.GetTransform());
    engine::RectTransform& rect = engine::RectTransform::Ensure(root);
    // Equal anchors pin the element to one point, which makes the size delta its full size.
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta({360, 110});

    engine::GameObject& icon = scene.CreateGameObject("CoinIcon", &root.GetTransform());
    engine::RectTransform& iconRect = engine::RectTransform::Ensure(icon);
    iconRect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    iconRect.SetSizeDelta({90, 90});
    // With a centred pivot the 90 wide icon spans 10 to 100, clear of the text that begins at 115.
    iconRect.SetAnchoredPosition({55, 0});
    auto& iconImage = icon.AddComponent<engine::Image>();
    iconImage.sprite = "coin";
    iconImage.color = engine::Color(1.0f, 0.8f, 0.1f, 1.0f);
    iconImage.raycastTarget = false;

    engine::GameObject& amount = scene.CreateGameObject("Amount", &root.GetTransform());
    engine::RectTransform& amountRect = engine::RectTransform::Ensure(amount);
    amountRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The text stretches with the root: 360 wide less 115 leaves 245.
    amountRect.SetOffsetMin({115, 0});
    amountRect.SetOffsetMax({0, 0});
    auto& text = amount.AddComponent<engine::Text>();
    text.fontSize = 56;
    text.alignment = engine::TextAnchor::MiddleLeft;
    // A long amount runs past that width instead of wrapping to a second line.
    text.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    text.raycastTarget = false;

    auto& element = root.AddComponent<CurrencyElement>();
    element.SetViews(&text, &icon.GetTransform());
    return element;
}

} // namespace Talvex::Screens

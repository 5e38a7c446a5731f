/*
 * Drives the level label, the year bar and the floating stat messages from game events. Open fills
 * the label, subscribes and hides the bar before handing over to the base class; Close drops the
 * subscriptions. A stat change picks a colour and goes to SpawnDamageNumber, which builds a label
 * under a random spawn point and leaves it to three tweens.
 */
#include "game/screens/InGamePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilders.h"
#include "game/navigation/ContentTypes.h"
#include "game/persistence/PlayerData.h"
#include "game/signals/LevelEvents.h"
#include "game/signals/PlayerEvents.h"
#include "game/signals/RunEvents.h"

namespace Talvex::Screens {

InGamePanelParams::InGamePanelParams() : PanelParams(ZephonNavigation::GameContentTypes::InGamePanel) {}

std::shared_ptr<ZephonNavigation::PanelParams> InGamePanelParams::CreateShallowCopy() const
{
    return std::make_shared<InGamePanelParams>(*this);
}

void InGamePanel::Open(std::shared_ptr<ZephonNavigation::PanelParams> params)
{
    UpdateLevelText();
    _levelStarted = Signals::LevelEvents::Started.Subscribe([this] { UpdateLevelText(); });
    _gameStarted = Signals::RunEvents::GameStarted.Subscribe([this] { OnGameStarted(); });
    _gameEnded = Signals::RunEvents::GameEnded.Subscribe([this](bool isSuccess) { OnGameEnded(isSuccess); });
    _statChange = Signals::PlayerEvents::PlayerReceivedStatChange.Subscribe(
        [this](bool isPositive, const std::string& text) { OnPlayerReceivedStatChange(isPositive, text); });
    // Close leaves the bar as it is and a closed panel hears no GameEnded, so each opening starts
    // with the bar hidden until GameStarted.
    SetYearBarActive(false);
    PanelView::Open(std::move(params));
}

void InGamePanel::Close()
{
    // The handlers capture this, so the subscriptions must not outlast the time the panel is open.
    _levelStarted.Reset();
    _gameStarted.Reset();
    _gameEnded.Reset();
    _statChange.Reset();
    PanelView::Close();
}

void InGamePanel::UpdateLevelText()
{
    if (engine::Text* text = levelText.Get())
        text->text = "LEVEL " + std::to_string(Persistence::PlayerData::Instance().PlayerLevel());
}

void InGamePanel::OnPlayerReceivedStatChange(bool isPositiveChange, const std::string& damageNumberText)
{
    SpawnDamageNumber(damageNumberText, isPositiveChange ? positiveColor : negativeColor);
}

engine::Text* InGamePanel::SpawnDamageNumber(const std::string& text, engine::Color color)
{
    if (damageNumberSpawnPoints.empty()) return nullptr;
    // The result indexes the vector directly, so the upper bound has to be exclusive: with 3
    // points only 0 to 2 are valid.
    const int index = engine::Random::Range(0, static_cast<int>(damageNumberSpawnPoints.size()));
    engine::RectTransform* point = damageNumberSpawnPoints[static_cast<std::size_t>(index)].Get();
    // A picked point that no longer exists also gives null; no other point is tried.
    if (!point) return nullptr;

    engine::Text& label = engine::CreateLabel(point->GetGameObject(), "StatMessage", text, {0.5f, 0.5f},
                                              {900.0f, 140.0f}, statMessageFontSize);
    label.color = color;
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    engine::GameObject& object = label.GetGameObject();
    engine::RectTransform::Ensure(object).SetAnchoredPosition({0.0f, 0.0f});

    // Pops in, rises and fades; the object goes with the rise, also when that is killed with the panel.
    engine::Transform& transform = object.GetTransform();
    transform.SetLocalScale(engine::Vector3{0.5f, 0.5f, 1.0f});
    const engine::Ref<engine::GameObject> self(object);
    // Runs on completion or on a kill, possibly when the object is already gone, so it looks the
    // object up through the Ref first.
    auto remove = [self] {
        if (engine::GameObject* o = self.Get()) o->GetScene().Destroy(*o);
    };
    // OutBack overshoots full size and settles back. All three tweens use unscaled time, so a
    // message still finishes while the game's time scale is 0.
    engine::Tweens::Scale(transform, engine::Vector3::One(), 0.2f)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(engine::TweenTime::Unscaled);
    // The end is relative to where the label stands: from local y 0 it rises to 160.
    engine::Tweens::LocalMoveY(transform, transform.LocalPosition().y + StatMessageRise, StatMessageSeconds)
        .SetUpdate(engine::TweenTime::Unscaled)
        .OnComplete(remove)
        .OnKill(remove);
    const engine::Ref<engine::Text> labelRef(label);
    // The fade waits 0.5 s and takes 0.5 s, so it reaches zero alpha as the 1 s rise ends and
    // removes the object.
    engine::Tweens::Fade(
        engine::Ref<engine::Object>(labelRef.Get()),
        [labelRef] { return labelRef ? labelRef->color : engine::Color::Clear(); },
        [labelRef](engine::Color c) {
            if (labelRef) labelRef->color = c;
        },
        0.0f, StatMessageSeconds * 0.5f)
        .SetDelay(StatMessageSeconds * 0.5f)
        .SetUpdate(engine::TweenTime::Unscaled);
    // The label destroys itself after about a second, so callers must not keep this pointer.
    return &label;
}

void InGamePanel::OnGameStarted()
{
    SetYearBarActive(true);
}

void InGamePanel::OnGameEnded(bool)
{
    SetYearBarActive(false);
}

void InGamePanel::SetYearBarActive(bool isActive)
{
    if (engine::GameObject* bar = yearBar.Get()) bar->SetActive(isActive);
}

} // namespace Talvex::Screens

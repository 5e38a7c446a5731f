/*
 * Mirrors the state of the gate on the same object into labels, bars, an icon model and the
 * middle. Start finds the gate, subscribes to its events and draws everything once; after that
 * each event redraws only the parts tied to it. The update methods take no values from the events
 * but read the gate afresh, so they can run in any order and do nothing without a gate. Hit points
 * are the exception: their position and damage come with the event.
 */
#include "game/level/SectionGateView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/ModelView.h"
#include "engine/text/NumberText.h"
#include "game/level/DamageNumberSpawn.h"
#include "game/level/SectionGate.h"
#include "game/merge/BulletIconByLevelDict.h"
#include "game/shooting/VFXSpawner.h"

#include <algorithm>

namespace Talvex::Level {

namespace {
void SetLabel(const engine::Ref<engine::ModelView>& label, std::string text)
{
    if (engine::ModelView* view = label.Get()) view->model.label = std::move(text);
}
// Returns the clamped value even when the bar is missing, so the stored bar value follows the gate
// anyway. A stat of 3 out of 6 gives an x scale of 0.5, and a share of 1.4 is drawn as 1.
float SetBar(const engine::Ref<engine::Transform>& bar, float value)
{
    const float shown = std::clamp(value, 0.0f, 1.0f);
    if (engine::Transform* fill = bar.Get()) {
        engine::Vector3 scale = fill->LocalScale();
        scale.x = shown;
        fill->SetLocalScale(scale);
    }
    return shown;
}
} // namespace

void SectionGateView::Start()
{
    _sectionGate = GetComponent<SectionGate>();
    SectionGate* gate = _sectionGate.Get();
    if (gate) {
        // Despite its name this event follows a bullet deposit, hence the bullet bar.
        _subscriptions.push_back(gate->SlotStatStored.Subscribe([this] { UpdateBulletBar(); }));
        _subscriptions.push_back(gate->TookDamage.Subscribe([this](float) { UpdateSlotBar(); }));
        // The event does not say which stat climbed, so the texts of both are refreshed.
        _subscriptions.push_back(gate->StatLevelUp.Subscribe([this] {
            UpdateSlotTexts();
            UpdateBulletTexts();
            UpdateBulletIcon();
        }));
        _subscriptions.push_back(gate->CollisionPointRecieved.Subscribe(
            [this](engine::Vector3 point, float damage) { OnCollisionPoint(point, damage); }));
        _subscriptions.push_back(gate->CollidedWithPlayer.Subscribe([this] { SetMiddleActive(false); }));
        _subscriptions.push_back(gate->Enabled.Subscribe([this] { SetMiddleActive(true); }));
    }
    UpdateVisuals();
    // The gate may have been enabled before this subscription existed, so the first state is read
    // from it, not awaited.
    SetMiddleActive(gate && gate->GetCanInteract());
}

void SectionGateView::OnDestroy()
{
    // The handlers capture this, so the subscriptions must not outlive the view.
    _subscriptions.clear();
}

void SectionGateView::UpdateVisuals()
{
    UpdateSlotTexts();
    UpdateBulletTexts();
    UpdateSlotBar();
    UpdateBulletBar();
    UpdateBulletIcon();
}

void SectionGateView::UpdateSlotTexts()
{
    const SectionGate* gate = _sectionGate.Get();
    if (!gate) return;
    const float slot = gate->GetSlotStatEffect();
    // The plus is written for 0 too: "+0" at level 1.
    SetLabel(_currentSlotEffectText, "+" + engine::NumberText::ToString(slot));
    SetLabel(_nextSlotEffectText, "+" + engine::NumberText::ToString(slot + 1.0f));
}

void SectionGateView::UpdateBulletTexts()
{
    const SectionGate* gate = _sectionGate.Get();
    if (!gate) return;
    const float bullet = gate->GetBulletStatEffect();
    SetLabel(_currentBulletEffectText, engine::NumberText::ToString(bullet));
    SetLabel(_nextBulletEffectText, engine::NumberText::ToString(bullet + 1.0f));
    SetLabel(_slotEffectMidText, "Bullet Lv. " + engine::NumberText::ToString(bullet));
}

void SectionGateView::UpdateSlotBar()
{
    if (const SectionGate* gate = _sectionGate.Get()) _slotBarValue = SetBar(_slotPB, gate->GetPercentOfSlotStat());
}

void SectionGateView::UpdateBulletBar()
{
    if (const SectionGate* gate = _sectionGate.Get())
        _bulletBarValue = SetBar(_bulletPB, gate->GetPercentOfBulletStat());
}

// The shown level starts at 0 while the bullet effect starts at 1, so the first call gets past the
// equality test and builds an icon.
void SectionGateView::UpdateBulletIcon()
{
    const SectionGate* gate = _sectionGate.Get();
    if (!gate) return;
    const int level = static_cast<int>(gate->GetBulletStatEffect());
    if (level == _iconLevel) return;
    // Stored before the lookup, so a level without an icon logs its error once and not on every
    // later event.
    _iconLevel = level;
    if (engine::GameObject* old = _iconModel.Get()) GetGameObject().GetScene().Destroy(*old);
    // Cleared before the early returns below, so no reference to the destroyed icon is kept when
    // no new one is made.
    _iconModel.Reset();
    engine::Transform* parent = _bulletIcon.Get();
    const Merge::BulletIconByLevelDict* icons = Merge::BulletIconByLevelDict::Instance();
    if (!parent || !icons) return;
    const std::string icon = icons->GetBulletIconByLevel(level);
    if (!icon.empty()) _iconModel = GetGameObject().GetScene().Instantiate(icon, parent);
}

void SectionGateView::OnCollisionPoint(engine::Vector3 point, float damage)
{
    // With the default offset a hit at height 2 shows its effect and its number at 1.5.
    const engine::Vector3 at = point + _offsetVFX;
    Shooting::VFXSpawner::SpawnVFX(HitVfxTag, at, engine::Quaternion::Identity(), HitVfxSeconds);
    SpawnDamageNumberAt(GetGameObject().GetScene(), _damageTextTemplate, at, damage);
}

void SectionGateView::SetMiddleActive(bool isActive)
{
    _isMiddleActive = isActive;
    for (const auto& element : _middleElements)
        if (engine::GameObject* o = element.Get()) o->SetActive(isActive);
    // The middle model itself is only recoloured, in all its parts; the listed elements are what
    // appears and disappears.
    if (engine::ModelView* middle = _gateMiddle.Get())
        for (engine::ModelPart& part : middle->model.parts)
            part.color = isActive ? _activeMaterial : _inactiveMaterial;
}

} // namespace Talvex::Level

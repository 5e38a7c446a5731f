/*
 * Keeps a gate's label, panel and frame in step with the gate's state. Events from the gate arrive
 * while the view is enabled; hits and lock changes lead to UpdateColors, which reads the current
 * amount afresh instead of keeping a copy. The lock state is the exception: it is remembered in
 * _isGateLocked from the last event.
 */
#include "game/level/GateView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ModelView.h"
#include "engine/text/NumberText.h"
#include "game/level/BaseGateBehavior.h"
#include "game/level/GateWithSetChangeAmount.h"
#include "game/shooting/VFXSpawner.h"

namespace Talvex::Level {

namespace {
void Paint(engine::ModelView* view, engine::Color color)
{
    if (!view) return;
    // Every part gets the same colour, alpha included, so differences between the model's parts
    // are lost.
    for (engine::ModelPart& part : view->model.parts)
        part.color = color;
}
} // namespace

std::string GateView::HandleSign(float x)
{
    const std::string text = engine::NumberText::ToString(x);
    // Zero gets no sign, and a negative number already carries its minus.
    return x > 0.0f ? "+" + text : text;
}

void GateView::OnEnable()
{
    RegisterEvents();
}

void GateView::OnDisable()
{
    UnregisterEvents();
}

void GateView::RegisterEvents()
{
    BaseGateBehavior* gate = _gateController.Get();
    // Without a gate nothing is subscribed, and the amount reads as 0, which shows as good.
    if (!gate) return;
    _lockStateChanged =
        gate->GateLockStateChanged.Subscribe([this](bool isLocked) { OnGateLockedStateChanged(isLocked); });
    _tookDamage = gate->TookDamage.Subscribe([this](float damage) { OnTookDamage(damage); });
    _gateTriggered = gate->GateTriggered.Subscribe([this] { OnEnteredGateTrigger(); });
}

void GateView::UnregisterEvents()
{
    _lockStateChanged.Reset();
    _tookDamage.Reset();
    _gateTriggered.Reset();
}

void GateView::Start()
{
    DamageableViewBase::Start();
    UpdateColors();
}

void GateView::OnTookDamage(float damageToPresent)
{
    DamageableViewBase::OnTookDamage(damageToPresent);
    SpawnTakeHitVFX();
    // A hit can carry the amount across zero: -2 hit by 3 becomes 1 and the panel turns from bad
    // to good.
    UpdateColors();
}

void GateView::UpdateEffectCoefText()
{
    SetEffectCoefText(GetEffectText());
}

std::string GateView::GetEffectText() const
{
    return HandleSign(GetEffectCoef());
}

float GateView::GetEffectCoef() const
{
    const BaseGateBehavior* gate = _gateController.Get();
    return gate ? gate->EffectAmount() : 0.0f;
}

void GateView::SetEffectCoefText(const std::string& text)
{
    if (engine::ModelView* label = _effectCoefText.Get()) label->model.label = text;
}

void GateView::SpawnTakeHitVFX()
{
    if (engine::Transform* at = _gateHitVFXPos.Get())
        Shooting::VFXSpawner::SpawnVFX(HitVfxTag, *at, engine::Vector3::Zero(), HitVfxSeconds);
}

void GateView::OnEnteredGateTrigger()
{
    // The objects are switched off, not destroyed. In a gate made by BuildStatGate the view and
    // the number sit on the parent side, so the number stays visible.
    if (BaseGateBehavior* gate = _gateController.Get()) gate->GetGameObject().SetActive(false);
    if (engine::ModelView* middle = _gateColorMeshRenderer.Get()) middle->GetGameObject().SetActive(false);
}

void GateView::UpdateColors()
{
    SetMiddleMaterial(GetMiddleStatusMaterial());
    SetFrameMaterial(GetFrameStatusMaterial());
}

engine::Color GateView::GetMiddleStatusMaterial() const
{
    // The lock comes before the sign, so a locked gate looks inactive whatever its amount. The
    // frame does not look at the lock.
    if (_isGateLocked) return _gateColors.inactiveColor;
    return GetEffectCoef() >= 0.0f ? _gateColors.goodColor : _gateColors.badColor;
}

engine::Color GateView::GetFrameStatusMaterial() const
{
    return GetEffectCoef() >= 0.0f ? _gateFrameMaterials.goodColor : _gateFrameMaterials.badColor;
}

void GateView::SetMiddleMaterial(engine::Color material)
{
    Paint(_gateColorMeshRenderer.Get(), material);
}

void GateView::SetFrameMaterial(engine::Color material)
{
    // With the flag off the frame keeps the colours of its model.
    if (!_frameChangesColor) return;
    for (const auto& frame : _gateFrameRenderers)
        Paint(frame.Get(), material);
}

void GateView::OnGateLockedStateChanged(bool isLocked)
{
    _isGateLocked = isLocked;
    UpdateColors();
}

void GateViewWithSetChange::Start()
{
    GateView::Start();
    // The cast gives null for a missing gate or one of another kind, and the label is then left
    // alone. The step is written only here, so a later change to it would not show.
    const auto* gate = dynamic_cast<const GateWithSetChangeAmount*>(_gateController.Get());
    if (engine::ModelView* label = _changePerHitText.Get(); label && gate)
        label->model.label = HandleSign(gate->GetChangePerHit());
}

} // namespace Talvex::Level

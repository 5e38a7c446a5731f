/*
 * Connects a lock's damage and death events to its health bar and falling pieces. Awake finds the
 * controller and builds the animator from _blockers, so that list must be filled by then. Each hit
 * moves the bar, feeds the lost share to the animator and starts a routine that drops the pieces
 * it covers.
 */
#include "game/level/GateLockView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routines/Routine.h"
#include "game/level/BaseGateLockController.h"
#include "game/level/GateView.h"

namespace Talvex::Level {

void GateLockView::Awake()
{
    _gateLockController = GetComponent<BaseGateLockController>();
    _gateBlockerAnimator = std::make_unique<GateBlockerAnimator>(_blockers);
    ShowHealthBar(false);
}

void GateLockView::OnEnable()
{
    BaseGateLockController* lock = _gateLockController.Get();
    if (!lock) return;
    _tookDamage = lock->TookDamage.Subscribe([this](float damage) { OnTookDamage(damage); });
    _died = lock->Died.Subscribe([this] { OnDied(); });
}

void GateLockView::OnDisable()
{
    _tookDamage.Reset();
    _died.Reset();
}

void GateLockView::OnTookDamage(float damage)
{
    ShowHealthBar(true);
    UpdateHealthBar();
    if (GateView* view = _gateView.Get()) view->SpawnDamageNumberVFX(damage);
}

void GateLockView::UpdateHealthBar()
{
    const BaseGateLockController* lock = _gateLockController.Get();
    if (!lock) return;
    // The order matters: the old bar value is recorded before SetHealthBarValue overwrites it, so
    // the tracker receives the difference. From 1.0 to 0.7 it gains 0.3.
    _gateBlockerAnimator->UpdateLastHealthBarValue(_healthBarValue);
    SetHealthBarValue(lock->GetHealthPercentage());
    _gateBlockerAnimator->UpdatePercentageTracker(_healthBarValue);
    if (IsActiveAndEnabled()) _dropRoutine = StartCoroutine(TryPlayDropAnimation(engine::Ref<GateLockView>(this)));
}

engine::Routine GateLockView::TryPlayDropAnimation(engine::Ref<GateLockView> view)
{
    // The view is checked again after every frame's wait, since it can be destroyed while pieces
    // are still due.
    while (view && view->_gateBlockerAnimator->ShouldDrop()) {
        view->_gateBlockerAnimator->PlayDropAnimation();
        co_await engine::NextFrame{};
    }
}

void GateLockView::OnDied()
{
    // This piece falls even when the lost share does not yet cover one.
    if (_gateBlockerAnimator->CheckIfAnyBlockersLeft()) _gateBlockerAnimator->PlayDropAnimation();
    ShowHealthBar(false);
}

bool GateLockView::IsHealthBarShown() const
{
    const engine::GameObject* bar = _healthBar.Get();
    return bar && bar->ActiveSelf();
}

void GateLockView::ShowHealthBar(bool isShown)
{
    if (engine::GameObject* bar = _healthBar.Get()) bar->SetActive(isShown);
}

void GateLockView::SetHealthBarValue(float value)
{
    // Clamping keeps an overkill hit from counting more than the bar had left: -0.2 is stored as
    // 0.
    _healthBarValue = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    if (engine::Transform* fill = _healthBarFill.Get()) {
        engine::Vector3 scale = fill->LocalScale();
        scale.x = _healthBarValue;
        fill->SetLocalScale(scale);
    }
}

} // namespace Talvex::Level

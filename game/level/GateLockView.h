// The look of a gate lock: a health bar shown from the first hit, floating numbers through the locked gate's view,
// and the lock's pieces falling away as the bar drops (one per frame while the lost share covers one), one more at
// its death.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "game/level/GateBlockerAnimator.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
} // namespace engine

namespace Talvex::Level {

class BaseGateLockController;
class GateView;

class GateLockView : public engine::Behaviour
{
public:
    // Scene data, set before the view is enabled. The bar is an object whose fill child is scaled along x.
    engine::Ref<GateView> _gateView;
    std::vector<engine::Ref<engine::Rigidbody>> _blockers;
    engine::Ref<engine::GameObject> _healthBar;
    engine::Ref<engine::Transform> _healthBarFill;

    float HealthBarValue() const { return _healthBarValue; }
    bool IsHealthBarShown() const;
    const GateBlockerAnimator* BlockerAnimator() const { return _gateBlockerAnimator.get(); }

    void UpdateHealthBar();

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTookDamage(float damage);
    void OnDied();
    void ShowHealthBar(bool isShown);
    void SetHealthBarValue(float value);
    static engine::Routine TryPlayDropAnimation(engine::Ref<GateLockView> view);

    engine::Ref<BaseGateLockController> _gateLockController;
    std::unique_ptr<GateBlockerAnimator> _gateBlockerAnimator;
    float _healthBarValue = 1.0f;
    engine::RoutineHandle _dropRoutine;
    engine::Subscription _tookDamage;
    engine::Subscription _died;
};

} // namespace Talvex::Level

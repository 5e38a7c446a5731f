// The look of an enemy: its health on a label, floating damage numbers, the model's animations (move, shoot, take
// hit, attack), and the whole enemy switched off when it dies. The patrol stops when the level completes.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/damage/DamageableViewBase.h"
#include "game/runner/BaseAnimator.h"

#include <memory>

namespace engine {
class Animator;
class ModelView;
} // namespace engine

namespace Talvex::Level {

class EnemyObstacleBehavior;
class EnemyPatrolController;

class EnemyObstacleView : public DamageableViewBase
{
public:
    // Scene data, set before the enemy is enabled (the damage-number template and its spawn point through the
    // view base's setters).
    engine::Ref<engine::ModelView> _healthText;
    engine::Ref<engine::Animator> _animator;

    // The float's default text of the enemy's health.
    void UpdateHealthText();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateVisuals() override { UpdateHealthText(); }
    void OnTookDamage(float damageToPresent) override;
    virtual void RegisterEvents();
    virtual void UnregisterEvents();

private:
    // Development aid: "p" refreshes the label.
    void Update() override;

    std::unique_ptr<Runner::BaseAnimator> _enemyObstacleAnimator;
    engine::Ref<EnemyObstacleBehavior> _enemyObstacleBehaviour;
    engine::Ref<EnemyPatrolController> _enemyPatrolController;
    engine::Subscription _moveStarted, _shot, _tookDamage, _died, _attack, _initialized, _levelCompleted;
};

} // namespace Talvex::Level

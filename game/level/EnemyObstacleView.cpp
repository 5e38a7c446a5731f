/*
 * Joins an enemy's events to its label, damage numbers and animations. Awake finds the sibling
 * components and wraps the animator; OnEnable then subscribes and OnDisable drops the
 * subscriptions. A hit runs through the base view's reaction before the hit animation, and death
 * switches the whole object off. Level completion stops the patrol.
 */
#include "game/level/EnemyObstacleView.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/render/ModelView.h"
#include "engine/text/NumberText.h"
#include "game/level/EnemyObstacleBehavior.h"
#include "game/level/EnemyPatrolController.h"
#include "game/signals/LevelEvents.h"

namespace Talvex::Level {

void EnemyObstacleView::Awake()
{
    _enemyObstacleBehaviour = GetComponent<EnemyObstacleBehavior>();
    // Made before OnEnable subscribes, since the event handlers call it directly.
    _enemyObstacleAnimator = std::make_unique<Runner::BaseAnimator>(_animator);
    _enemyPatrolController = GetComponent<EnemyPatrolController>();
    UpdateHealthText();
}

// Registered while enabled, so an enemy switched off and on again keeps its reactions.
void EnemyObstacleView::OnEnable()
{
    RegisterEvents();
}

void EnemyObstacleView::OnDisable()
{
    UnregisterEvents();
}

void EnemyObstacleView::RegisterEvents()
{
    if (EnemyPatrolController* patrol = _enemyPatrolController.Get())
        _moveStarted = patrol->MoveStarted.Subscribe([this] { _enemyObstacleAnimator->InvokeMoveAnimation(true); });
    // Subscribed ahead of the enemy check, so the patrol stops on completion even when there is no
    // EnemyObstacleBehavior.
    _levelCompleted = Signals::LevelEvents::Completed.Subscribe([this](bool) {
        if (EnemyPatrolController* patrol = _enemyPatrolController.Get()) patrol->StopPatrol();
    });
    EnemyObstacleBehavior* enemy = _enemyObstacleBehaviour.Get();
    if (!enemy) return;
    _shot = enemy->Shot.Subscribe([this] { _enemyObstacleAnimator->InvokeShootAnimation(); });
    _tookDamage = enemy->TookDamage.Subscribe([this](float damage) { OnTookDamage(damage); });
    _died = enemy->Died.Subscribe([this] { GetGameObject().SetActive(false); });
    _attack = enemy->Attack.Subscribe([this] { _enemyObstacleAnimator->InvokeAttackAnimation(); });
    // A label written before the enemy's own Awake would read 0; this event, raised once the
    // health is set, refreshes it.
    _initialized = enemy->Initialized.Subscribe([this] { UpdateHealthText(); });
}

void EnemyObstacleView::UnregisterEvents()
{
    _moveStarted.Reset();
    _shot.Reset();
    _tookDamage.Reset();
    _died.Reset();
    _attack.Reset();
    _initialized.Reset();
    _levelCompleted.Reset();
}

void EnemyObstacleView::Update()
{
    if (engine::Input::GetKeyDown("p")) UpdateHealthText();
}

void EnemyObstacleView::OnTookDamage(float damageToPresent)
{
    DamageableViewBase::OnTookDamage(damageToPresent);
    _enemyObstacleAnimator->InvokeTakeHitAnimation();
}

void EnemyObstacleView::UpdateHealthText()
{
    // Without a label or an enemy the text stays as it was.
    const EnemyObstacleBehavior* enemy = _enemyObstacleBehaviour.Get();
    if (engine::ModelView* label = _healthText.Get(); label && enemy)
        label->model.label = engine::NumberText::ToString(enemy->GetCurrentHealth());
}

} // namespace Talvex::Level

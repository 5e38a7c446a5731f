/*
 * Runs the patrol as a chain of tweens with no per-frame update. Each Move turns the model, walks,
 * then calls the stored _onArrived, which starts the opposite Move. InvokePatrol enters the chain,
 * and _destination has to be set before that because both directions read it.
 */
#include "game/level/EnemyPatrolController.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Talvex::Level {

void EnemyPatrolController::InvokePatrol()
{
    InvokeMoveStarted();
    SetDestination();
    if (_isReversedPatroling)
        MoveRight();
    else
        MoveLeft();
}

void EnemyPatrolController::SetDestination()
{
    // One side's limit serves both ends of the walk: entry 0 when reversed, else entry 1. Limit
    // 2.5 with offset 0.5 gives ends at -2 and 2.
    _destination = _patrolLimitOnSides[_isReversedPatroling ? 0 : 1] - _transformOffset;
}

void EnemyPatrolController::MoveLeft()
{
    Move(-_destination, _rotation, [self = engine::Ref<EnemyPatrolController>(this)] {
        if (self) self->MoveRight();
    });
}

void EnemyPatrolController::MoveRight()
{
    Move(_destination, -_rotation, [self = engine::Ref<EnemyPatrolController>(this)] {
        if (self) self->MoveLeft();
    });
}

void EnemyPatrolController::Move(float destination, float rotation, std::function<void()> onComplete)
{
    _onArrived = std::move(onComplete);
    auto walk = [self = engine::Ref<EnemyPatrolController>(this), destination] {
        EnemyPatrolController* patrol = self.Get();
        if (!patrol) return;
        // The duration is per walk, not per unit: from x = 0 the first walk covers 2 in 3 seconds,
        // the next covers 4 in the same time.
        engine::Tweens::MoveX(patrol->GetTransform(), destination, patrol->_patrolDuration)
            .SetEase(engine::Ease::Linear)
            .OnComplete([self] {
                EnemyPatrolController* arrived = self.Get();
                if (!arrived || !arrived->_onArrived) return;
                // A copy: the call starts the next walk, which replaces the stored one.
                const std::function<void()> then = arrived->_onArrived;
                then();
            });
    };
    if (engine::Transform* model = _modelTransform.Get())
        engine::Tweens::LocalRotate(*model, {0.0f, rotation, 0.0f}, _rotationDuration)
            .SetEase(engine::Ease::InOutCirc)
            .OnComplete(walk);
    else
        walk();
}

void EnemyPatrolController::StopPatrol()
{
    // Turn and walk run on different transforms. Killing only the walk during a turn would let the
    // turn complete and start another walk.
    engine::Tweens::KillTweensOf(engine::Ref<engine::Object>(&GetTransform()));
    if (engine::Transform* model = _modelTransform.Get())
        engine::Tweens::KillTweensOf(engine::Ref<engine::Object>(model));
}

} // namespace Talvex::Level

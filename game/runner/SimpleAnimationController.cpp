/*
 * Switches one animator flag on and off; with no animator found, both calls do nothing.
 */
#include "game/runner/SimpleAnimationController.h"

#include "engine/core/GameObject.h"

namespace Talvex::Runner {

void SimpleAnimationController::Awake()
{
    // An animator set in the scene is kept, so the search is only a fallback.
    if (!_animator) _animator = GetGameObject().GetComponentInChildren<engine::Animator>(true);
}

void SimpleAnimationController::PlayMoveAnimation()
{
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(RunningFlag, true);
}

void SimpleAnimationController::StopMoveAnimation()
{
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(RunningFlag, false);
}

} // namespace Talvex::Runner

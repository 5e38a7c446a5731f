/*
 * Maps a model's actions onto animator parameters: shoot, attack and take-hit fire triggers, while
 * idle and moving are bools that hold until set again.
 */
#include "game/runner/BaseAnimator.h"

namespace Talvex::Runner {

void BaseAnimator::InvokeShootAnimation()
{
    if (engine::Animator* animator = GetAnimator()) animator->SetTrigger("Shoot");
}

void BaseAnimator::InvokeAttackAnimation()
{
    if (engine::Animator* animator = GetAnimator()) animator->SetTrigger("Attack");
}

void BaseAnimator::InvokeTakeHitAnimation()
{
    if (engine::Animator* animator = GetAnimator()) animator->SetTrigger("TakeHit");
}

// IsIdle and IsMoving are separate flags, so setting one leaves the other as it was.
void BaseAnimator::InvokeIdleAnimation(bool isIdle)
{
    if (engine::Animator* animator = GetAnimator()) animator->SetBool("IsIdle", isIdle);
}

void BaseAnimator::InvokeMoveAnimation(bool isMoving)
{
    if (engine::Animator* animator = GetAnimator()) animator->SetBool("IsMoving", isMoving);
}

} // namespace Talvex::Runner

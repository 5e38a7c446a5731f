// The animator calls of a fighting model (shoot, attack, take hit, idle, move) over an animator that may be absent,
// in which case every call does nothing.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"

namespace Talvex::Runner {

class BaseAnimator
{
public:
    explicit BaseAnimator(engine::Ref<engine::Animator> animator) : _animator(animator) {}
    virtual ~BaseAnimator() = default;

    void InvokeShootAnimation();
    void InvokeAttackAnimation();
    void InvokeTakeHitAnimation();
    void InvokeIdleAnimation(bool isIdle);
    virtual void InvokeMoveAnimation(bool isMoving);

protected:
    engine::Animator* GetAnimator() const { return _animator.Get(); }

private:
    engine::Ref<engine::Animator> _animator;
};

} // namespace Talvex::Runner

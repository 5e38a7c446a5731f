// Plays and stops the walking animation of a simple character through its animator's "IsRunning" flag.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Talvex::Runner {

class SimpleAnimationController : public engine::Behaviour
{
public:
    static constexpr const char* RunningFlag = "IsRunning";

    // Scene data; when unset, the first animator on this object or below is taken when it wakes.
    engine::Ref<engine::Animator> _animator;

    void PlayMoveAnimation();
    void StopMoveAnimation();

private:
    void Awake() override;
};

} // namespace Talvex::Runner

/*
 * Moves a pickup each frame by up to three independent motions. Spin and scale speeds are
 * multiplied by the frame time, and the bob and the pulse each keep a timer that ends their
 * phases.
 */
#include "game/level/CollectableAnimator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace Talvex::Level {

void CollectableAnimator::Update()
{
    if (!isAnimated) return;
    const float dt = engine::Time::DeltaTime();
    engine::Transform& t = GetTransform();
    if (isRotating) t.Rotate(rotationAngle * (rotationSpeed * dt));
    if (isFloating) {
        floatTimer += dt;
        t.SetPosition(t.Position() + t.Rotation() * engine::Vector3{0.0f, 0.0f, floatSpeed});
        if (floatTimer >= floatRate) {
            // Starting with goingUp true and speed 1, the phases run +1, -1, -1, +1: out, back,
            // past the start and back again.
            if (goingUp) {
                goingUp = false;
                floatTimer = 0.0f;
                floatSpeed = -floatSpeed;
            } else {
                goingUp = true;
                floatTimer = 0.0f;
            }
        }
    }
    if (isScaling) {
        scaleTimer += dt;
        // Capped at 1 so a long frame lands on the target instead of overshooting.
        const float f = std::clamp(scaleSpeed * dt, 0.0f, 1.0f);
        const engine::Vector3 target = scalingUp ? endScale : startScale;
        const engine::Vector3 scale = t.LocalScale();
        t.SetLocalScale(scale + (target - scale) * f);
        if (scaleTimer >= scaleRate) {
            scaleTimer = 0.0f;
            scalingUp = !scalingUp;
        }
    }
}

} // namespace Talvex::Level

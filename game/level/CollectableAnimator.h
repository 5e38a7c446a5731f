// A pickup's idle motion: spin, bob (the direction flips after every second phase, so it swings around its start)
// and pulse in scale, each switched on by data.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Talvex::Level {

class CollectableAnimator : public engine::Behaviour
{
public:
    // Scene data.
    bool isAnimated = false;
    bool isRotating = false;
    bool isFloating = false;
    bool isScaling = false;
    engine::Vector3 rotationAngle;
    float rotationSpeed = 0.0f;
    // Units per frame, not per second.
    float floatSpeed = 0.0f;
    bool goingUp = true;
    float floatRate = 0.0f;
    float floatTimer = 0.0f;
    engine::Vector3 startScale = engine::Vector3::One();
    engine::Vector3 endScale = engine::Vector3::One();
    bool scalingUp = true;
    float scaleSpeed = 0.0f;
    float scaleRate = 0.0f;
    float scaleTimer = 0.0f;

private:
    void Update() override;
};

} // namespace Talvex::Level

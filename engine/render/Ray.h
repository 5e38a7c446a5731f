// A half-line in world space. The direction is unit length when built by the camera; GetPoint does not normalise.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Ray
{
    Vector3 origin;
    Vector3 direction = Vector3::Forward();

    constexpr Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.Normalized()) {}

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine

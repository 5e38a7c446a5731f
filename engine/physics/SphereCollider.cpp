/*
 * Builds the world-space sphere from a local centre and radius; both setters mark the shape dirty
 * so that it is computed again.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace engine {

void SphereCollider::SetCenter(Vector3 center)
{
    _center = center;
    MarkShapeDirty();
}

void SphereCollider::SetRadius(float radius)
{
    // A negative radius becomes 0.
    _radius = radius < 0.0f ? 0.0f : radius;
    MarkShapeDirty();
}

Shape SphereCollider::ComputeWorldShape(const Transform& transform) const
{
    const Vector3 s = transform.LossyScale();
    // Scale (1, -3, 2) turns radius 0.5 into 1.5.
    const float scale = std::fmax(std::fabs(s.x), std::fmax(std::fabs(s.y), std::fabs(s.z)));
    const Vector3 c = _center == Vector3::Zero() ? transform.Position() : transform.TransformPoint(_center);
    return Sphere{c, _radius * scale};
}

} // namespace engine

/*
 * Turns a box's local centre and size into a world-space oriented box; the setters only mark the
 * shape dirty, so the rebuild waits for its next use.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace engine {

void BoxCollider::SetCenter(Vector3 center)
{
    _center = center;
    MarkShapeDirty();
}

void BoxCollider::SetSize(Vector3 size)
{
    _size = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
    MarkShapeDirty();
}

Shape BoxCollider::ComputeWorldShape(const Transform& transform) const
{
    const Quaternion r = transform.Rotation();
    const Vector3 s = transform.LossyScale();
    Box b;
    b.center = _center == Vector3::Zero() ? transform.Position() : transform.TransformPoint(_center);
    b.axes[0] = r * Vector3::Right();
    b.axes[1] = r * Vector3::Up();
    b.axes[2] = r * Vector3::Forward();
    // Half extents stay non-negative under a mirrored scale: size 2 with scale -3 gives 3.
    b.halfExtents = {std::fabs(_size.x * s.x) * 0.5f, std::fabs(_size.y * s.y) * 0.5f, std::fabs(_size.z * s.z) * 0.5f};
    return b;
}

} // namespace engine

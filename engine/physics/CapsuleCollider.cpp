/*
 * Turns local capsule settings into a world-space segment with a radius; setters clamp or refuse
 * bad input, and accepted values mark the shape dirty for a rebuild at its next use.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <string>

namespace engine {

void CapsuleCollider::SetCenter(Vector3 center)
{
    _center = center;
    MarkShapeDirty();
}

void CapsuleCollider::SetRadius(float radius)
{
    _radius = radius < 0.0f ? 0.0f : radius;
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float height)
{
    _height = height < 0.0f ? 0.0f : height;
    MarkShapeDirty();
}

void CapsuleCollider::SetDirection(int axis)
{
    if (axis < 0 || axis > 2) {
        Log::Error("CapsuleCollider: direction " + std::to_string(axis) + " on '" + Name() +
                   "' is not 0, 1 or 2; kept " + std::to_string(_direction));
        return;
    }
    _direction = axis;
    MarkShapeDirty();
}

Shape CapsuleCollider::ComputeWorldShape(const Transform& transform) const
{
    const Vector3 s = transform.LossyScale();
    // The two cross axes follow cyclically: direction 1 gives 2 and 0.
    const int d = _direction, o1 = (d + 1) % 3, o2 = (d + 2) % 3;
    const float radius = _radius * std::fmax(std::fabs(s[o1]), std::fabs(s[o2]));
    // The caps count towards the height, so the segment's half length leaves out the radius:
    // height 2 and radius 0.5 at unit scale give 0.5.
    const float half = std::fmax(0.0f, _height * std::fabs(s[d]) * 0.5f - radius);
    Vector3 localAxis;
    localAxis[d] = 1.0f;
    const Vector3 axis = transform.Rotation() * localAxis;
    const Vector3 c = _center == Vector3::Zero() ? transform.Position() : transform.TransformPoint(_center);
    return Capsule{c - axis * half, c + axis * half, radius};
}

} // namespace engine

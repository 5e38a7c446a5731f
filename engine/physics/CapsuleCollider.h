// A capsule along a local axis (0 = x, 1 = y, 2 = z): height is the full length including both caps. The height
// scales with that axis, the radius with the larger of the other two; a height below twice the radius is a sphere.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider
{
public:
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center);
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    int Direction() const { return _direction; }
    // Values outside 0..2 are refused with an error line.
    void SetDirection(int axis);

private:
    Shape ComputeWorldShape(const Transform& transform) const override;

    Vector3 _center;
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

} // namespace engine

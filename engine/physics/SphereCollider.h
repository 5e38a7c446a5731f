// A sphere: centre in local space; the radius scales with the largest absolute axis of the lossy scale.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider
{
public:
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center);
    float Radius() const { return _radius; }
    void SetRadius(float radius);

private:
    Shape ComputeWorldShape(const Transform& transform) const override;

    Vector3 _center;
    float _radius = 0.5f;
};

} // namespace engine

// An oriented box: centre and size in the object's local space, turned and scaled with its transform.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider
{
public:
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center);
    Vector3 Size() const { return _size; }
    // Negative sizes count by their magnitude.
    void SetSize(Vector3 size);

private:
    Shape ComputeWorldShape(const Transform& transform) const override;

    Vector3 _center;
    Vector3 _size = Vector3::One();
};

} // namespace engine

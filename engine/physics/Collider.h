// Base of every collider: a shape attached to an object, solid or a trigger, taking part in the simulation while it
// is enabled and its object is active. The world shape follows the transform (lossy scale applied) and is refreshed
// lazily when the transform or the settings change. The body is the nearest enabled Rigidbody in the parents.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shape.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Transform;
struct RaycastHit;

class Collider : public Behaviour
{
public:
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);

    // World-space shape, current with the transform.
    const Shape& WorldShape() const;
    Bounds GetBounds() const;
    // The point of the collider nearest to position; position itself when it is inside.
    Vector3 ClosestPoint(Vector3 position) const;
    Vector3 ClosestPointOnBounds(Vector3 position) const;
    // This collider alone; a ray that starts inside it does not hit it.
    std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance) const;

    Rigidbody* AttachedRigidbody() const;
    // The object's tag, which trigger handlers usually test.
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;
    // Order of creation, the order every iteration of the world follows.
    std::uint64_t CreationIndex() const { return _sequence; }

protected:
    Collider();
    // Settings changed: the world shape is rebuilt at its next use.
    void MarkShapeDirty() { _shapeDirty = true; }
    virtual Shape ComputeWorldShape(const Transform& transform) const = 0;

private:
    void OnEnable() final;
    void OnDisable() final;
    void RefreshShape() const;

    friend class PhysicsWorld;
    friend class CharacterController;

    mutable Shape _shape;
    mutable Bounds _bounds;
    mutable std::uint32_t _poseVersion = 0;
    mutable bool _shapeDirty = true;
    // Set whenever the shape is rebuilt; the world clears it once per step to see what moved.
    mutable bool _shapeChanged = true;

    std::uint64_t _sequence;
    bool _isTrigger = false;
    bool _registered = false;
    bool _isCharacter = false;

    // Cached body link, re-resolved when bodies come or go or the object changes parent.
    Ref<Rigidbody> _body;
    std::uint32_t _bodyLinkVersion = 0;
    ObjectHandle _linkedParent;
};

struct RaycastHit
{
    Ref<Collider> collider;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
};

} // namespace engine

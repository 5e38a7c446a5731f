/*
 * Caches a collider's world shape and bounds and answers geometric queries from them. Those
 * queries go through RefreshShape, which calls the derived ComputeWorldShape only after a settings
 * change or a new pose version. Enabling and disabling add the collider to the PhysicsWorld and
 * remove it again.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

namespace engine {

namespace {
// Process-wide, so creation order is comparable across every collider ever made.
std::uint64_t g_nextColliderSequence = 1;
} // namespace

Collider::Collider() : _sequence(g_nextColliderSequence++) {}

void Collider::SetIsTrigger(bool trigger)
{
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    if (_registered) GetGameObject().GetScene().GetEngine().GetSystem<PhysicsWorld>().ChangeTrigger(*this, trigger);
}

void Collider::RefreshShape() const
{
    const Transform& t = GetTransform();
    const std::uint32_t version = t.PoseVersion();
    // Both tests are needed, since the shape setters set the flag but leave the pose version
    // alone.
    if (!_shapeDirty && version == _poseVersion) return;
    _shape = ComputeWorldShape(t);
    _bounds = geometry::ComputeBounds(_shape);
    _poseVersion = version;
    _shapeDirty = false;
    _shapeChanged = true;
}

const Shape& Collider::WorldShape() const
{
    RefreshShape();
    return _shape;
}

Bounds Collider::GetBounds() const
{
    RefreshShape();
    return _bounds;
}

Vector3 Collider::ClosestPoint(Vector3 position) const
{
    return geometry::ClosestPoint(WorldShape(), position);
}

Vector3 Collider::ClosestPointOnBounds(Vector3 position) const
{
    return GetBounds().ClosestPoint(position);
}

std::optional<RaycastHit> Collider::Raycast(Vector3 origin, Vector3 direction, float maxDistance) const
{
    const float length = direction.Magnitude();
    // The negated comparisons also reject NaN, and a near-zero direction is refused before the
    // division below.
    if (!(length > 1e-12f) || !(maxDistance >= 0.0f)) return std::nullopt;
    ShapeRayHit hit;
    // A unit direction keeps distances in world units whatever length was passed: (0, 0, 5)
    // becomes (0, 0, 1).
    if (!geometry::Raycast(WorldShape(), origin, direction / length, maxDistance, hit)) return std::nullopt;
    return RaycastHit{Ref<Collider>(const_cast<Collider*>(this)), hit.point, hit.normal, hit.distance};
}

Rigidbody* Collider::AttachedRigidbody() const
{
    return PhysicsWorld::FindBody(*this);
}

const std::string& Collider::Tag() const
{
    return GetGameObject().Tag();
}

bool Collider::CompareTag(std::string_view tag) const
{
    return GetGameObject().CompareTag(tag);
}

void Collider::OnEnable()
{
    GetGameObject().GetScene().GetEngine().GetSystem<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable()
{
    // Unlike OnEnable, this checks the world for null, so disabling without one does nothing.
    if (auto* world = GetGameObject().GetScene().GetEngine().FindSystem<PhysicsWorld>()) world->RemoveCollider(*this);
}

} // namespace engine

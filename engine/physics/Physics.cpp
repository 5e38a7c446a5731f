/*
 * Turns scene queries into calls on the PhysicsWorld of the current engine. Overlap queries first
 * build a world-space shape from their arguments, while ray queries pass theirs straight on; the
 * layer mask and trigger setting go through unchanged. Functions that return a vector make a new
 * one per call, whereas OverlapSphereNonAlloc works on the caller's, so its storage can be reused.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/NarrowPhase.h"

namespace engine {

PhysicsWorld& Physics::World()
{
    // Looked up on each call, so a query follows whichever engine is current.
    return Engine::Current().GetSystem<PhysicsWorld>();
}

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                                           QueryTriggerInteraction triggers)
{
    return World().Raycast(origin, direction, maxDistance, mask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                                            QueryTriggerInteraction triggers)
{
    std::vector<RaycastHit> hits;
    World().RaycastAll(origin, direction, maxDistance, mask, triggers, hits);
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, LayerMask mask,
                                              QueryTriggerInteraction triggers)
{
    std::vector<Collider*> out;
    OverlapSphereNonAlloc(center, radius, out, mask, triggers);
    return out;
}

std::size_t Physics::OverlapSphereNonAlloc(Vector3 center, float radius, std::vector<Collider*>& results,
                                           LayerMask mask, QueryTriggerInteraction triggers)
{
    // A negative radius counts as zero, which shrinks the query to a single point.
    World().Overlap(Shape(Sphere{center, radius < 0.0f ? 0.0f : radius}), mask, triggers, results);
    return results.size();
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, LayerMask mask,
                                           QueryTriggerInteraction triggers)
{
    Box box;
    // Normalised so that the axes built from it are unit vectors, as the box projections need.
    const Quaternion r = orientation.Normalized();
    box.center = center;
    box.axes[0] = r * Vector3::Right();
    box.axes[1] = r * Vector3::Up();
    box.axes[2] = r * Vector3::Forward();
    // A negative half extent would describe an empty interval, so only its size is used.
    box.halfExtents = {std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
    std::vector<Collider*> out;
    World().Overlap(Shape(box), mask, triggers, out);
    return out;
}

std::vector<Collider*> Physics::OverlapCapsule(Vector3 point0, Vector3 point1, float radius, LayerMask mask,
                                               QueryTriggerInteraction triggers)
{
    std::vector<Collider*> out;
    World().Overlap(Shape(Capsule{point0, point1, radius < 0.0f ? 0.0f : radius}), mask, triggers, out);
    return out;
}

bool Physics::CheckSphere(Vector3 center, float radius, LayerMask mask, QueryTriggerInteraction triggers)
{
    return World().CheckOverlap(Shape(Sphere{center, radius < 0.0f ? 0.0f : radius}), mask, triggers);
}

} // namespace engine

// The queries of PhysicsWorld: ray casts, overlaps and the look-up character moves use. Each refreshes the shapes it
// reads from their transforms, so results match the scene as it is now, not as of the last fixed step.
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/NarrowPhase.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Takes the reciprocal of each component for the bounds test. A component of magnitude 1e-30 or
// less, zero included, becomes positive infinity whatever its sign, so nothing divides by zero:
// (0, 0.5, -1) gives (infinity, 2, -1).
Vector3 InverseDirection(Vector3 d)
{
    auto inv = [](float v) { return std::fabs(v) > 1e-30f ? 1.0f / v : std::numeric_limits<float>::infinity(); };
    return {inv(d.x), inv(d.y), inv(d.z)};
}
} // namespace

// Reads the layer from the object itself, not from the copy cached in the list. A solid collider
// passes under each trigger setting; a trigger needs Collide, or UseGlobal while
// _queriesHitTriggers is set.
bool PhysicsWorld::AcceptsQuery(const Collider& c, LayerMask mask, QueryTriggerInteraction triggers) const
{
    if (!mask.Contains(LayerIndex(c.GetGameObject().Layer()))) return false;
    if (!c._isTrigger) return true;
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && _queriesHitTriggers);
}

// True exactly when AcceptsQuery would turn down a trigger, which lets the queries walk _solids
// instead of _colliders.
bool PhysicsWorld::QueriesSkipTriggers(QueryTriggerInteraction triggers) const
{
    return triggers == QueryTriggerInteraction::Ignore ||
           (triggers == QueryTriggerInteraction::UseGlobal && !_queriesHitTriggers);
}

// Brings the layers cached in both lists up to date, but only when the global change counter has
// moved since the last call. The query loops filter on e.layer, so this has to run before them. An
// entry whose collider is gone keeps its old layer; the loops drop it at the null check.
void PhysicsWorld::RefreshLayers() const
{
    const std::uint64_t changes = GameObject::LayerChanges();
    if (changes == _layerChanges) return;
    for (auto* list : {&_colliders, &_solids})
        for (const auto& e : *list)
            if (const Collider* c = e.ref.Get()) e.layer = std::uint8_t(LayerIndex(c->GetGameObject().Layer()));
    _layerChanges = changes;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                                                QueryTriggerInteraction triggers) const
{
    const float length = direction.Magnitude();
    // The comparisons are negated so that NaN fails them as well as a zero direction or a negative
    // distance. A maxDistance of 0 is still a valid ray.
    if (!(length > 1e-12f) || !(maxDistance >= 0.0f)) return std::nullopt;
    const Vector3 dir = direction / length;
    const Vector3 inv = InverseDirection(dir);
    std::optional<RaycastHit> best;
    // Shrinks with each accepted hit and is the limit for the tests that follow: after a hit at 4
    // on a ray of 10, the remaining colliders are tested up to 4. While best is empty, a hit at
    // exactly maxDistance still counts.
    float bestDistance = maxDistance;
    RefreshLayers();
    for (const auto& e : QueriesSkipTriggers(triggers) ? _solids : _colliders) {
        // The cached layer rejects an entry before its reference is resolved.
        if (!mask.Contains(e.layer)) continue;
        const Collider* c = e.ref.Get();
        if (!c || !AcceptsQuery(*c, mask, triggers)) continue;
        // Must come before _bounds and _shape are read, or the ray would test the pose of an
        // earlier refresh.
        c->RefreshShape();
        float entry;
        if (!geometry::RayIntersectsBounds(c->_bounds, origin, inv, bestDistance, entry)) continue;
        ShapeRayHit hit;
        if (!geometry::Raycast(c->_shape, origin, dir, bestDistance, hit)) continue;
        // Strictly nearer only: among equals the collider created first wins.
        if (best && !(hit.distance < bestDistance)) continue;
        bestDistance = hit.distance;
        best = RaycastHit{Ref<Collider>(const_cast<Collider*>(c)), hit.point, hit.normal, hit.distance};
    }
    return best;
}

void PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                              QueryTriggerInteraction triggers, std::vector<RaycastHit>& out) const
{
    // Cleared before the arguments are checked, so an invalid ray leaves an empty list and not the
    // hits of an earlier call.
    out.clear();
    const float length = direction.Magnitude();
    if (!(length > 1e-12f) || !(maxDistance >= 0.0f)) return;
    const Vector3 dir = direction / length;
    const Vector3 inv = InverseDirection(dir);
    RefreshLayers();
    for (const auto& e : QueriesSkipTriggers(triggers) ? _solids : _colliders) {
        if (!mask.Contains(e.layer)) continue;
        const Collider* c = e.ref.Get();
        if (!c || !AcceptsQuery(*c, mask, triggers)) continue;
        c->RefreshShape();
        float entry;
        // The limit stays at maxDistance here, since farther hits are wanted too.
        if (!geometry::RayIntersectsBounds(c->_bounds, origin, inv, maxDistance, entry)) continue;
        ShapeRayHit hit;
        if (geometry::Raycast(c->_shape, origin, dir, maxDistance, hit))
            out.push_back(RaycastHit{Ref<Collider>(const_cast<Collider*>(c)), hit.point, hit.normal, hit.distance});
    }
    // The stable sort leaves hits at equal distance in list order, the same tie rule as in
    // Raycast.
    std::stable_sort(out.begin(), out.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

// Results come in list order, not by distance, and are plain pointers that the caller does not
// own.
void PhysicsWorld::Overlap(const Shape& shape, LayerMask mask, QueryTriggerInteraction triggers,
                           std::vector<Collider*>& out) const
{
    out.clear();
    const Bounds region = geometry::ComputeBounds(shape);
    RefreshLayers();
    for (const auto& e : QueriesSkipTriggers(triggers) ? _solids : _colliders) {
        if (!mask.Contains(e.layer)) continue;
        Collider* c = e.ref.Get();
        if (!c || !AcceptsQuery(*c, mask, triggers)) continue;
        c->RefreshShape();
        // The cheap bounds test spares most distant colliders the exact one. Bounds that merely
        // touch count as intersecting, so contact at the border is left to Overlaps to decide.
        if (c->_bounds.Intersects(region) && geometry::Overlaps(c->_shape, shape)) out.push_back(c);
    }
}

// Filters as Overlap does but stops at the first match, so it needs no output list.
bool PhysicsWorld::CheckOverlap(const Shape& shape, LayerMask mask, QueryTriggerInteraction triggers) const
{
    const Bounds region = geometry::ComputeBounds(shape);
    RefreshLayers();
    for (const auto& e : QueriesSkipTriggers(triggers) ? _solids : _colliders) {
        if (!mask.Contains(e.layer)) continue;
        const Collider* c = e.ref.Get();
        if (!c || !AcceptsQuery(*c, mask, triggers)) continue;
        c->RefreshShape();
        if (c->_bounds.Intersects(region) && geometry::Overlaps(c->_shape, shape)) return true;
    }
    return false;
}

// Collects candidates for a move: solids whose bounds meet region, with no exact shape test, so
// the caller still has to run its own. Layers are filtered by the collision mask of the moving
// object's layer and not by a query mask.
void PhysicsWorld::GatherSolids(const Bounds& region, int layer, const GameObject& exclude,
                                std::vector<const Collider*>& out) const
{
    out.clear();
    const Transform& root = exclude.GetTransform();
    RefreshLayers();
    const std::uint32_t collides = _collisionMask[LayerIndex(layer)];
    for (const auto& e : _solids) {
        if ((collides & LayerMask::Bit(e.layer)) == 0) continue;
        const Collider* c = e.ref.Get();
        if (!c || c->_isTrigger) continue;
        c->RefreshShape();
        if (!c->_bounds.Intersects(region)) continue;
        // Leaves out colliders under the excluded object, so that a moving object is not blocked
        // by its own parts.
        if (c->GetTransform().IsChildOf(root)) continue;
        out.push_back(c);
    }
}

} // namespace engine

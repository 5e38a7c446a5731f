// Static access to the simulation of the current engine: settings, the layer collision matrix and the queries.
// Every call reaches the PhysicsWorld system of Engine::Current(), creating it on first use.
#pragma once

#include "engine/physics/PhysicsWorld.h"

#include <cmath>
#include <optional>
#include <vector>

namespace engine {

class Physics
{
public:
    Physics() = delete;

    // Every layer but "Ignore Raycast".
    static constexpr LayerMask DefaultRaycastLayers = LayerMask(~(1u << LayerMask::kIgnoreRaycastLayer));
    static constexpr LayerMask AllLayers = LayerMask(~0u);

    static PhysicsWorld& World();

    static Vector3 Gravity() { return World().Gravity(); }
    static void SetGravity(Vector3 g) { World().SetGravity(g); }
    static bool QueriesHitTriggers() { return World().QueriesHitTriggers(); }
    static void SetQueriesHitTriggers(bool hit) { World().SetQueriesHitTriggers(hit); }
    static void IgnoreLayerCollision(int a, int b, bool ignore = true) { World().IgnoreLayerCollision(a, b, ignore); }
    static bool GetIgnoreLayerCollision(int a, int b) { return World().GetIgnoreLayerCollision(a, b); }

    // The first collider along the ray within maxDistance; a zero direction hits nothing.
    static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = INFINITY,
                                             LayerMask mask = DefaultRaycastLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = INFINITY,
                                              LayerMask mask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask mask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Fills results (cleared first) and returns the count; no allocation once results has grown.
    static std::size_t OverlapSphereNonAlloc(Vector3 center, float radius, std::vector<Collider*>& results,
                                             LayerMask mask = AllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                             Quaternion orientation = Quaternion::Identity(),
                                             LayerMask mask = AllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapCapsule(Vector3 point0, Vector3 point1, float radius,
                                                 LayerMask mask = AllLayers,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(Vector3 center, float radius, LayerMask mask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

} // namespace engine

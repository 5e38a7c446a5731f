// Exact geometry on world-space shapes: closest points, containment, bounds and ray entry. Pure functions, no state.
// Ray directions must be unit length. A ray that starts inside a shape does not hit that shape.
#pragma once

#include "engine/physics/Shape.h"

namespace engine::geometry {

// Parameter in [0, 1] of the point of segment a-b closest to p.
float ClosestSegmentParameter(Vector3 p, Vector3 a, Vector3 b);
Vector3 ClosestPointOnSegment(Vector3 p, Vector3 a, Vector3 b);
// Closest points c1 on p1-q1 (parameter s) and c2 on p2-q2 (parameter t). Parallel segments pick s at the start of
// their common range.
void ClosestPointsOfSegments(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, float& s, float& t, Vector3& c1,
                             Vector3& c2);

// The point of the shape closest to p; p itself when p is inside.
Vector3 ClosestPoint(const Sphere& s, Vector3 p);
Vector3 ClosestPoint(const Capsule& c, Vector3 p);
Vector3 ClosestPoint(const Box& b, Vector3 p);
Vector3 ClosestPoint(const Shape& shape, Vector3 p);

// Inside or on the surface.
bool Contains(const Shape& shape, Vector3 p);

Bounds ComputeBounds(const Shape& shape);

bool Raycast(const Sphere& s, Vector3 origin, Vector3 direction, float maxDistance, ShapeRayHit& hit);
bool Raycast(const Capsule& c, Vector3 origin, Vector3 direction, float maxDistance, ShapeRayHit& hit);
bool Raycast(const Box& b, Vector3 origin, Vector3 direction, float maxDistance, ShapeRayHit& hit);
bool Raycast(const Shape& shape, Vector3 origin, Vector3 direction, float maxDistance, ShapeRayHit& hit);

// Ray against bounds (slab test); the entry distance, 0 when the origin is inside.
bool RayIntersectsBounds(const Bounds& bounds, Vector3 origin, Vector3 inverseDirection, float maxDistance,
                         float& entry);

} // namespace engine::geometry

// Exact contact tests between two world-space shapes: the separating direction and the gap (or penetration depth).
// Box-box uses the separating-axis test on all 15 axes; capsule-box is exact whether or not the segment enters the box.
#pragma once

#include "engine/physics/Shape.h"

namespace engine::geometry {

// True when the gap between a and b is at most maxSeparation; fills out (normal moves a away from b). For a gap
// between separated boxes the reported separation is the largest axis gap, a lower bound of the true distance.
bool ComputeContact(const Shape& a, const Shape& b, float maxSeparation, Contact& out);

// Touching counts as overlapping.
bool Overlaps(const Shape& a, const Shape& b);

// Shape-specific forms (a first); exposed for tests and for callers that know their shapes.
bool ContactCapsuleCapsule(const Capsule& a, const Capsule& b, float maxSeparation, Contact& out);
bool ContactCapsuleBox(const Capsule& a, const Box& b, float maxSeparation, Contact& out);
bool ContactSphereBox(const Sphere& a, const Box& b, float maxSeparation, Contact& out);
bool ContactBoxBox(const Box& a, const Box& b, float maxSeparation, Contact& out);

} // namespace engine::geometry

/*
 * Answers geometric queries on spheres, capsules and oriented boxes: nearest points, containment,
 * bounds and ray entry. A capsule is treated as a sphere swept along its core segment, so the
 * segment functions feed its closest-point and containment tests, while a box is handled in its
 * own frame, where it is axis-aligned. Overloads that take a Shape switch on its type and either
 * forward to the specific overload or do the work in place. The ray functions write their output
 * only when they return true.
 */
#include "engine/physics/Geometry.h"

#include <cmath>
#include <limits>

namespace engine::geometry {

namespace {
constexpr float kParallelEpsilon = 1e-12f;

// Entry of a ray into a sphere whose centre is outside it; origin inside gives no hit.
bool RaySphereFromOutside(Vector3 center, float radius, Vector3 origin, Vector3 direction, float maxDistance,
                          ShapeRayHit& hit)
{
    // Putting the ray into the sphere equation gives t*t + 2*b*t + c = 0 for a unit direction,
    // with the entry at t = -b - sqrt(b*b - c). For a unit sphere at zero, origin (-3, 0, 0) and
    // direction +x, b = -3 and c = 8, so disc = 1 and t = 2.
    const Vector3 m = origin - center;
    const float b = Vector3::Dot(m, direction);
    const float c = Vector3::Dot(m, m) - radius * radius;
    if (c < 0.0f) return false;
    if (b > 0.0f) return false;
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    const float t = std::fmax(0.0f, -b - std::sqrt(disc));
    if (t > maxDistance) return false;
    hit.distance = t;
    hit.point = origin + direction * t;
    // With a zero radius the hit point is the centre and gives no direction, so the normal faces
    // back along the ray.
    hit.normal = radius > 0.0f ? (hit.point - center) / radius : -direction;
    hit.normal = hit.normal.Normalized();
    return true;
}
} // namespace

float ClosestSegmentParameter(Vector3 p, Vector3 a, Vector3 b)
{
    const Vector3 ab = b - a;
    const float len2 = Vector3::Dot(ab, ab);
    if (len2 <= kParallelEpsilon) return 0.0f;
    return Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
}

Vector3 ClosestPointOnSegment(Vector3 p, Vector3 a, Vector3 b)
{
    return a + (b - a) * ClosestSegmentParameter(p, a, b);
}

// Minimises the squared distance between the two lines, then pulls the result into the segments: s
// is solved and clamped, t follows from s, and s is solved again if t had to be clamped. Segments
// too short to have a direction are split off first, because a and e are divisors.
void ClosestPointsOfSegments(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, float& s, float& t, Vector3& c1,
                             Vector3& c2)
{
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = Vector3::Dot(d1, d1);
    const float e = Vector3::Dot(d2, d2);
    const float f = Vector3::Dot(d2, r);
    if (a <= kParallelEpsilon && e <= kParallelEpsilon) {
        s = t = 0.0f;
    } else if (a <= kParallelEpsilon) {
        s = 0.0f;
        t = Mathf::Clamp01(f / e);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= kParallelEpsilon) {
            t = 0.0f;
            s = Mathf::Clamp01(-c / a);
        } else {
            const float b = Vector3::Dot(d1, d2);
            // Equals a * e times the squared sine of the angle between the segments, so it
            // vanishes when they are parallel. Then s starts at 0 and the clamping of t corrects
            // it: for x from 0 to 4 against x from 2 to 6, t = -0.5 becomes 0 and s becomes 0.5,
            // which is x = 2 on both.
            const float denom = a * e - b * b;
            // Relative test: the products above lose precision long before denom reaches zero.
            s = denom > 1e-7f * a * e ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = Mathf::Clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Mathf::Clamp01((b - c) / a);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

Vector3 ClosestPoint(const Sphere& s, Vector3 p)
{
    const Vector3 d = p - s.center;
    const float len2 = d.SqrMagnitude();
    if (len2 <= s.radius * s.radius) return p;
    return s.center + d * (s.radius / std::sqrt(len2));
}

Vector3 ClosestPoint(const Capsule& c, Vector3 p)
{
    return ClosestPoint(Sphere{ClosestPointOnSegment(p, c.a, c.b), c.radius}, p);
}

Vector3 ClosestPoint(const Box& b, Vector3 p)
{
    const Vector3 local = b.ToLocal(p);
    const Vector3& h = b.halfExtents;
    // An inside point is returned as it came, without rounding from a trip through the local
    // frame.
    if (std::fabs(local.x) <= h.x && std::fabs(local.y) <= h.y && std::fabs(local.z) <= h.z) return p;
    const Vector3 clamped{Mathf::Clamp(local.x, -h.x, h.x), Mathf::Clamp(local.y, -h.y, h.y),
                          Mathf::Clamp(local.z, -h.z, h.z)};
    return b.ToWorld(clamped);
}

Vector3 ClosestPoint(const Shape& shape, Vector3 p)
{
    switch (shape.type) {
    case ShapeType::Sphere:
        return ClosestPoint(shape.sphere, p);
    case ShapeType::Capsule:
        return ClosestPoint(shape.capsule, p);
    case ShapeType::Box:
        return ClosestPoint(shape.box, p);
    }
    return p;
}

bool Contains(const Shape& shape, Vector3 p)
{
    switch (shape.type) {
    case ShapeType::Sphere:
        return (p - shape.sphere.center).SqrMagnitude() <= shape.sphere.radius * shape.sphere.radius;
    case ShapeType::Capsule: {
        const Capsule& c = shape.capsule;
        return (p - ClosestPointOnSegment(p, c.a, c.b)).SqrMagnitude() <= c.radius * c.radius;
    }
    case ShapeType::Box: {
        const Vector3 l = shape.box.ToLocal(p);
        const Vector3& h = shape.box.halfExtents;
        return std::fabs(l.x) <= h.x && std::fabs(l.y) <= h.y && std::fabs(l.z) <= h.z;
    }
    }
    return false;
}

Bounds ComputeBounds(const Shape& shape)
{
    switch (shape.type) {
    case ShapeType::Sphere: {
        const float r = shape.sphere.radius;
        return Bounds::FromCenterExtents(shape.sphere.center, {r, r, r});
    }
    case ShapeType::Capsule: {
        const Capsule& c = shape.capsule;
        const Vector3 r{c.radius, c.radius, c.radius};
        return {Vector3::Min(c.a, c.b) - r, Vector3::Max(c.a, c.b) + r};
    }
    case ShapeType::Box: {
        const Box& b = shape.box;
        Vector3 e;
        // Each box axis adds its half extent times the size of its k component. With half extents
        // of 1 and a turn of 45 degrees about z, the box reaches 0.707 + 0.707 = 1.414 along x.
        for (int k = 0; k < 3; ++k)
            e[k] = std::fabs(b.axes[0][k]) * b.halfExtents.x + std::fabs(b.axes[1][k]) * b.halfExtents.y +
                   std::fabs(b.axes[2][k]) * b.halfExtents.z;
        return Bounds::FromCenterExtents(b.center, e);
    }
    }
    return {};
}

bool Raycast(const Sphere& s, Vector3 origin, Vector3 direction, float maxDistance, ShapeRayHit& hit)
{
    return RaySphereFromOutside(s.center, s.radius, origin, direction, maxDistance, hit);
}

bool Raycast(const Capsule& c, Vector3 origin, Vector3 direction, float maxDistance, ShapeRayHit& hit)
{
    // Needed for the capsule as a whole: an origin between the end spheres, outside both but
    // inside the side, would pass the sphere tests and could hit an end sphere from within.
    if (Contains(Shape(c), origin)) return false;
    // From outside the capsule the first entry is the first entry into one of the end spheres or the side of the
    // finite cylinder between them (the cylinder's flat caps lie inside the spheres).
    bool found = false;
    ShapeRayHit candidate;
    if (RaySphereFromOutside(c.a, c.radius, origin, direction, maxDistance, candidate)) {
        hit = candidate;
        found = true;
    }
    if (RaySphereFromOutside(c.b, c.radius, origin, direction, maxDistance, candidate) &&
        (!found || candidate.distance < hit.distance)) {
        hit = candidate;
        found = true;
    }
    const Vector3 axis = c.b - c.a;
    const float length = axis.Magnitude();
    if (length > 1e-6f) {
        const Vector3 u = axis / length;
        const Vector3 m = origin - c.a;
        // Dropping the parts along the axis turns the cylinder's side into a circle in the plane
        // across it. dp is shorter than unit length unless the ray is square to the axis, so the
        // quadratic keeps its leading factor qa.
        const Vector3 dp = direction - u * Vector3::Dot(direction, u);
        const Vector3 mp = m - u * Vector3::Dot(m, u);
        const float qa = Vector3::Dot(dp, dp);
        const float qb = Vector3::Dot(mp, dp);
        const float qc = Vector3::Dot(mp, mp) - c.radius * c.radius;
        const float disc = qb * qb - qa * qc;
        // A qa near zero means the ray runs along the axis, so it can enter only through an end
        // sphere.
        if (qa > kParallelEpsilon && disc >= 0.0f) {
            const float t = (-qb - std::sqrt(disc)) / qa;
            if (t >= 0.0f && t <= maxDistance && (!found || t < hit.distance)) {
                const float along = Vector3::Dot(m + direction * t, u);
                if (along >= 0.0f && along <= length) {
                    hit.distance = t;
                    hit.point = origin + direction * t;
                    hit.normal = (mp + dp * t).Normalized();
                    found = true;
                }
            }
        }
    }
    return found;
}

bool Raycast(const Box& b, Vector3 origin, Vector3 direction, float maxDistance, ShapeRayHit& hit)
{
    const Vector3 o = b.ToLocal(origin);
    // A direction has no position, so the centre is not subtracted. Its length is kept, so local
    // distances are also world distances.
    const Vector3 d{Vector3::Dot(direction, b.axes[0]), Vector3::Dot(direction, b.axes[1]),
                    Vector3::Dot(direction, b.axes[2])};
    const Vector3& h = b.halfExtents;
    // The ray is inside the box from the latest slab entry to the earliest slab exit. With half
    // extents of 1, local origin (-3, 0.5, 0) and direction +x, the x slab gives 2 to 4 and the
    // others set no limit, so the hit is at 2 with normal -x.
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > h[i]) return false;
            continue;
        }
        const float inv = 1.0f / d[i];
        float t1 = (-h[i] - o[i]) * inv;
        float t2 = (h[i] - o[i]) * inv;
        // Entering through the -h face when travelling towards +, through +h otherwise.
        const float sign = d[i] > 0.0f ? -1.0f : 1.0f;
        if (t1 > t2) std::swap(t1, t2);
        // Strictly greater, so a hit on an edge or corner reports the first of the tied axes.
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = i;
            enterSign = sign;
        }
        if (t2 < tExit) tExit = t2;
        if (tEnter > tExit) return false;
    }
    // A negative tEnter covers both an origin inside the box and a box behind the ray; enterAxis
    // stays -1 when the direction is near zero on all three axes.
    if (enterAxis < 0 || tEnter < 0.0f || tEnter > maxDistance) return false;
    Vector3 localNormal;
    localNormal[enterAxis] = enterSign;
    hit.distance = tEnter;
    hit.point = origin + direction * tEnter;
    hit.normal = b.DirectionToWorld(localNormal);
    return true;
}

bool Raycast(const Shape& shape, Vector3 origin, Vector3 direction, float maxDistance, ShapeRayHit& hit)
{
    switch (shape.type) {
    case ShapeType::Sphere:
        return Raycast(shape.sphere, origin, direction, maxDistance, hit);
    case ShapeType::Capsule:
        return Raycast(shape.capsule, origin, direction, maxDistance, hit);
    case ShapeType::Box:
        return Raycast(shape.box, origin, direction, maxDistance, hit);
    }
    return false;
}

bool RayIntersectsBounds(const Bounds& bounds, Vector3 origin, Vector3 inverseDirection, float maxDistance,
                         float& entry)
{
    float tmin = 0.0f;
    float tmax = maxDistance;
    for (int i = 0; i < 3; ++i) {
        const float inv = inverseDirection[i];
        // An infinite inverse marks a zero direction component. Multiplying it by a zero
        // difference would give NaN, so this slab is checked by position alone.
        if (std::isinf(inv)) {
            if (origin[i] < bounds.min[i] || origin[i] > bounds.max[i]) return false;
            continue;
        }
        float t1 = (bounds.min[i] - origin[i]) * inv;
        float t2 = (bounds.max[i] - origin[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::fmax(tmin, t1);
        tmax = std::fmin(tmax, t2);
        if (tmin > tmax) return false;
    }
    entry = tmin;
    return true;
}

} // namespace engine::geometry

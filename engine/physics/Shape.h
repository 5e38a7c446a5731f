// World-space collision shapes (sphere, capsule, oriented box), axis-aligned bounds and contact records: plain values
// the narrow phase and the queries work on. Colliders turn their transform and settings into one of these.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

// Axis-aligned bounds, min/max corners.
struct Bounds
{
    Vector3 min, max;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 min_, Vector3 max_) : min(min_), max(max_) {}
    static constexpr Bounds FromCenterExtents(Vector3 center, Vector3 extents)
    {
        return {center - extents, center + extents};
    }

    constexpr Vector3 Center() const { return (min + max) * 0.5f; }
    constexpr Vector3 Size() const { return max - min; }
    constexpr Vector3 Extents() const { return (max - min) * 0.5f; }
    constexpr bool Intersects(const Bounds& o) const
    {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
    constexpr bool Contains(Vector3 p) const
    {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    constexpr Bounds Expanded(float amount) const
    {
        return {min - Vector3{amount, amount, amount}, max + Vector3{amount, amount, amount}};
    }
    constexpr Bounds Encapsulated(const Bounds& o) const
    {
        return {Vector3::Min(min, o.min), Vector3::Max(max, o.max)};
    }
    constexpr Bounds Translated(Vector3 d) const { return {min + d, max + d}; }
    Vector3 ClosestPoint(Vector3 p) const
    {
        return {Mathf::Clamp(p.x, min.x, max.x), Mathf::Clamp(p.y, min.y, max.y), Mathf::Clamp(p.z, min.z, max.z)};
    }
};

struct Sphere
{
    Vector3 center;
    float radius = 0.0f;
};

// The points within radius of the segment a-b. a == b is a sphere.
struct Capsule
{
    Vector3 a, b;
    float radius = 0.0f;
};

// Oriented box: centre, orthonormal world axes and the half size along each.
struct Box
{
    Vector3 center;
    Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    Vector3 halfExtents;

    Vector3 ToLocal(Vector3 p) const
    {
        const Vector3 d = p - center;
        return {Vector3::Dot(d, axes[0]), Vector3::Dot(d, axes[1]), Vector3::Dot(d, axes[2])};
    }
    Vector3 ToWorld(Vector3 local) const { return center + axes[0] * local.x + axes[1] * local.y + axes[2] * local.z; }
    Vector3 DirectionToWorld(Vector3 local) const { return axes[0] * local.x + axes[1] * local.y + axes[2] * local.z; }
};

enum class ShapeType : std::uint8_t
{
    Sphere,
    Capsule,
    Box
};

// A tagged union of the three shapes; all alternatives are trivially copyable.
struct Shape
{
    ShapeType type;
    union
    {
        Sphere sphere;
        Capsule capsule;
        Box box;
    };

    Shape() : type(ShapeType::Sphere), sphere() {}
    Shape(const Sphere& s) : type(ShapeType::Sphere), sphere(s) {}
    Shape(const Capsule& c) : type(ShapeType::Capsule), capsule(c) {}
    Shape(const Box& b) : type(ShapeType::Box), box(b) {}
};

// Result of a contact query between shapes a and b: normal is the unit direction that moves a away from b;
// separation is the gap along it (negative: penetration depth); point lies on b's surface.
struct Contact
{
    Vector3 normal;
    Vector3 point;
    float separation = 0.0f;
};

// A ray's entry into a shape.
struct ShapeRayHit
{
    float distance = 0.0f;
    Vector3 point;
    Vector3 normal;
};

} // namespace engine

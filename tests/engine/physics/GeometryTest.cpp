/*
 * Checks the geometric queries on boxes, spheres and capsules: closest point, ray entry, bounds
 * and closest points of two segments. Most expectations are worked out by hand and kept in tables,
 * whose case names are attached to failures. Where a turned box makes that impractical, the result
 * is compared with a second calculation, such as clamping in the box's own axes or visiting its
 * corners. The tests share small helpers but no state, so their order does not matter.
 */
#include "engine/physics/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace engine;
using namespace engine::geometry;

namespace {

// Builds the axes by turning the three unit vectors, so they stay perpendicular and of unit length
// as long as the rotation is a unit quaternion. The second argument is half the size: {1, 2, 3}
// gives a box 2 by 4 by 6.
Box MakeBox(Vector3 center, Vector3 half, Quaternion rotation = Quaternion::Identity())
{
    Box b;
    b.center = center;
    b.halfExtents = half;
    b.axes[0] = rotation * Vector3::Right();
    b.axes[1] = rotation * Vector3::Up();
    b.axes[2] = rotation * Vector3::Forward();
    return b;
}

// Compares each component separately and without aborting, so one failure shows which axes are
// off. The context tells apart the cases of a loop.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& context)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << context;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << context;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << context;
}

struct ClosestCase
{
    const char* name;
    Shape shape;
    Vector3 query;
    // Equal to the query when that lies inside the shape, because shapes are treated as solid.
    Vector3 expected;
};

TEST(Geometry, ClosestPointOnEachShape)
{
    const Quaternion yaw45 = Quaternion::Euler(0, 45, 0);
    // Half the square root of 2, about 0.707. A face turned by 45 degrees at distance 1 from the
    // centre has its middle at (d, 0, d), and the turned edge lies at 2 * d, about 1.414.
    const float d = std::sqrt(0.5f);
    // Example for the diagonal cap: from the segment end (0, -1, 0) to the query the offset is (0,
    // -3, 4), of length 5. Scaled to the radius 0.5 it becomes (0, -0.3, 0.4), which gives (0,
    // -1.3, 0.4).
    const ClosestCase cases[] = {
        {"box face", MakeBox({0, 0, 0}, {1, 2, 3}), {5, 0.5f, 1}, {1, 0.5f, 1}},
        {"box edge", MakeBox({0, 0, 0}, {1, 2, 3}), {5, 5, 0}, {1, 2, 0}},
        {"box corner", MakeBox({1, 1, 1}, {1, 1, 1}), {-3, -3, -3}, {0, 0, 0}},
        {"box inside returns itself", MakeBox({0, 0, 0}, {1, 2, 3}), {0.5f, -1.5f, 2.5f}, {0.5f, -1.5f, 2.5f}},
        // A cube of half size 1 turned 45 degrees about y has a vertical edge on +x at distance sqrt(2).
        {"rotated box edge", MakeBox({0, 0, 0}, {1, 1, 1}, yaw45), {5, 0, 0}, {2 * d, 0, 0}},
        {"rotated box face", MakeBox({0, 0, 0}, {1, 1, 1}, yaw45), {3, 0, 3}, {d, 0, d}},
        {"sphere outside", Sphere{{1, 0, 0}, 2}, {1, 10, 0}, {1, 2, 0}},
        {"sphere inside returns itself", Sphere{{1, 0, 0}, 2}, {2, 1, 0}, {2, 1, 0}},
        {"capsule side", Capsule{{0, -1, 0}, {0, 1, 0}, 0.5f}, {3, 0.25f, 0}, {0.5f, 0.25f, 0}},
        {"capsule cap", Capsule{{0, -1, 0}, {0, 1, 0}, 0.5f}, {0, 5, 0}, {0, 1.5f, 0}},
        {"capsule cap diagonal", Capsule{{0, -1, 0}, {0, 1, 0}, 0.5f}, {0, -4, 4}, {0, -1.3f, 0.4f}},
        {"capsule inside returns itself", Capsule{{0, -1, 0}, {0, 1, 0}, 0.5f}, {0.2f, 1.3f, 0}, {0.2f, 1.3f, 0}},
    };
    for (const ClosestCase& c : cases)
        ExpectNear(ClosestPoint(c.shape, c.query), c.expected, 1e-5f, c.name);
}

TEST(Geometry, ClosestPointOfRotatedBoxLiesOnItsSurface)
{
    const Box b = MakeBox({2, 1, -3}, {0.5f, 1.5f, 2}, Quaternion::Euler(30, 60, 10));
    for (int i = 0; i < 50; ++i) {
        // Sines of different frequency scatter the points over -6 to 6 and stay the same on every
        // run. Points that fall inside the box are fine: clamping leaves them unchanged, as the
        // query should.
        const Vector3 p{std::sin(float(i)) * 6, std::cos(float(i) * 1.3f) * 6, std::sin(float(i) * 0.7f) * 6};
        const Vector3 q = ClosestPoint(b, p);
        const Vector3 local = b.ToLocal(q);
        // The bounds repeat the half extents given above and have to change together with them.
        EXPECT_LE(std::fabs(local.x), 0.5f + 1e-4f);
        EXPECT_LE(std::fabs(local.y), 1.5f + 1e-4f);
        EXPECT_LE(std::fabs(local.z), 2.0f + 1e-4f);
        // No point of the box is closer than q: q is the clamp of the local coordinates.
        const Vector3 lp = b.ToLocal(p);
        const Vector3 clamped{Mathf::Clamp(lp.x, -0.5f, 0.5f), Mathf::Clamp(lp.y, -1.5f, 1.5f),
                              Mathf::Clamp(lp.z, -2.0f, 2.0f)};
        ExpectNear(local, clamped, 1e-4f, "clamp");
    }
}

struct RayCase
{
    const char* name;
    Shape shape;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    // When false, the distance and normal of the case are placeholders and are not compared.
    bool hits;
    float distance;
    Vector3 normal;
};

// A ray reports the point where it enters a shape, so one that starts inside counts as a miss,
// even though it would leave through the surface.
TEST(Geometry, RayEntersShapesAtTheirSurface)
{
    const float inf = INFINITY;
    // Example for the turned box: its front edge is at 10 - sqrt(2) for x = 0, and the 45 degree
    // face recedes by as much as x grows, so x = 0.1 gives 10.1 - sqrt(2). The capsule hit from
    // below starts at 2 - 1 = 1, which is 4 away from y = -3.
    const RayCase cases[] = {
        {"box front face", MakeBox({0, 0, 10}, {1, 1, 1}), {0, 0, 0}, {0, 0, 1}, inf, true, 9, {0, 0, -1}},
        {"box from above", MakeBox({0, 0, 0}, {5, 0.5f, 5}), {1, 10, 1}, {0, -1, 0}, inf, true, 9.5f, {0, 1, 0}},
        {"box beyond max distance", MakeBox({0, 0, 10}, {1, 1, 1}), {0, 0, 0}, {0, 0, 1}, 8.9f, false, 0, {}},
        {"box behind the ray", MakeBox({0, 0, -10}, {1, 1, 1}), {0, 0, 0}, {0, 0, 1}, inf, false, 0, {}},
        {"box missed sideways", MakeBox({0, 0, 10}, {1, 1, 1}), {1.5f, 0, 0}, {0, 0, 1}, inf, false, 0, {}},
        {"box origin inside", MakeBox({0, 0, 0}, {1, 1, 1}), {0.5f, 0, 0}, {1, 0, 0}, inf, false, 0, {}},
        // Just right of the front edge of a box turned 45 degrees: enters the face whose normal is (1, 0, -1)/sqrt 2.
        {"rotated box face",
         MakeBox({0, 0, 10}, {1, 1, 1}, Quaternion::Euler(0, 45, 0)),
         {0.1f, 0, 0},
         {0, 0, 1},
         inf,
         true,
         10.1f - std::sqrt(2.0f),
         {std::sqrt(0.5f), 0, -std::sqrt(0.5f)}},
        {"sphere", Sphere{{0, 0, 5}, 1}, {0, 0, 0}, {0, 0, 1}, inf, true, 4, {0, 0, -1}},
        {"sphere origin inside", Sphere{{0, 0, 0}, 1}, {0, 0.5f, 0}, {0, 0, 1}, inf, false, 0, {}},
        {"sphere tangent miss", Sphere{{0, 0, 5}, 1}, {1.01f, 0, 0}, {0, 0, 1}, inf, false, 0, {}},
        {"capsule side", Capsule{{0, -1, 5}, {0, 1, 5}, 0.5f}, {0, 0.5f, 0}, {0, 0, 1}, inf, true, 4.5f, {0, 0, -1}},
        {"capsule top cap", Capsule{{0, -1, 0}, {0, 1, 0}, 0.5f}, {0, 10, 0}, {0, -1, 0}, inf, true, 8.5f, {0, 1, 0}},
        {"capsule along its axis from below",
         Capsule{{0, 2, 0}, {0, 4, 0}, 1},
         {0, -3, 0},
         {0, 1, 0},
         inf,
         true,
         4,
         {0, -1, 0}},
        {"capsule origin inside", Capsule{{0, -1, 0}, {0, 1, 0}, 0.5f}, {0, 1.2f, 0}, {1, 0, 0}, inf, false, 0, {}},
        {"capsule missed", Capsule{{0, -1, 5}, {0, 1, 5}, 0.5f}, {0, 1.6f, 0}, {0, 0, 1}, inf, false, 0, {}},
    };
    for (const RayCase& c : cases) {
        ShapeRayHit hit;
        // Normalised so that distances and the maximum are in world units, whatever length a case
        // gives its direction.
        const bool hits = Raycast(c.shape, c.origin, c.direction.Normalized(), c.maxDistance, hit);
        ASSERT_EQ(hits, c.hits) << c.name;
        // After a miss the hit holds nothing worth comparing.
        if (!hits) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
        ExpectNear(hit.normal, c.normal, 1e-4f, c.name);
        // Ties the point to the distance: it has to lie on the ray at the expected length.
        ExpectNear(hit.point, c.origin + c.direction.Normalized() * c.distance, 1e-4f, c.name);
    }
}

TEST(Geometry, BoundsOfTurnedBoxCoverItsCorners)
{
    const Box b = MakeBox({1, 2, 3}, {1, 0.5f, 2}, Quaternion::Euler(20, 35, -50));
    const Bounds bounds = ComputeBounds(Shape(b));
    // Steps of 2 visit just -1 and 1, so the three loops together reach the eight corners.
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sy = -1; sy <= 1; sy += 2)
            for (int sz = -1; sz <= 1; sz += 2) {
                const Vector3 corner = b.ToWorld({sx * 1.0f, sy * 0.5f, sz * 2.0f});
                // The small expansion absorbs rounding, since some corners lie exactly on the
                // bounds.
                EXPECT_TRUE(bounds.Expanded(1e-5f).Contains(corner));
            }
    // Tight: each face of the bounds is reached by the farthest corner.
    Vector3 reach{-INFINITY, -INFINITY, -INFINITY};
    // Starting from minus infinity, the first corner replaces every component. The maxima of x, y
    // and z may come from different corners.
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sy = -1; sy <= 1; sy += 2)
            for (int sz = -1; sz <= 1; sz += 2)
                reach = Vector3::Max(reach, b.ToWorld({sx * 1.0f, sy * 0.5f, sz * 2.0f}));
    ExpectNear(bounds.max, reach, 1e-5f, "box max");
    // The ends (0, 0, 0) and (0, 3, 4) grown by the radius 1 give -1 in each component of the
    // minimum and (1, 4, 5) as the maximum.
    const Bounds capsule = ComputeBounds(Shape(Capsule{{0, 0, 0}, {0, 3, 4}, 1}));
    ExpectNear(capsule.min, {-1, -1, -1}, 1e-6f, "capsule min");
    ExpectNear(capsule.max, {1, 4, 5}, 1e-6f, "capsule max");
}

TEST(Geometry, ClosestPointsOfSegments)
{
    struct Case
    {
        Vector3 p1, q1, p2, q2;
        Vector3 c1, c2;
    };
    // The parallel pair is equally close anywhere from x = 2 to 4; the case pins the answer to x =
    // 2, so another tie-break would fail here. The last case has a segment of zero length, where
    // dividing by its squared length would not work.
    const Case cases[] = {
        {{-1, 0, 0}, {1, 0, 0}, {0, -1, 1}, {0, 1, 1}, {0, 0, 0}, {0, 0, 1}}, // crossing at right angles
        {{0, 0, 0}, {1, 0, 0}, {3, 1, 0}, {3, 5, 0}, {1, 0, 0}, {3, 1, 0}},   // end points closest
        {{0, 0, 0}, {4, 0, 0}, {2, 2, 0}, {6, 2, 0}, {2, 0, 0}, {2, 2, 0}},   // parallel, overlapping range
        {{0, 0, 0}, {0, 0, 0}, {-1, 2, 0}, {1, 2, 0}, {0, 0, 0}, {0, 2, 0}},  // point against segment
    };
    for (const Case& c : cases) {
        // Filled in by the call; only the two points are compared.
        float s, t;
        Vector3 c1, c2;
        ClosestPointsOfSegments(c.p1, c.q1, c.p2, c.q2, s, t, c1, c2);
        ExpectNear(c1, c.c1, 1e-5f, "c1");
        ExpectNear(c2, c.c2, 1e-5f, "c2");
    }
}

} // namespace

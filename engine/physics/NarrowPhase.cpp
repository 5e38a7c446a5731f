/*
 * Finds how two shapes touch: a unit normal, a separation that is negative when they overlap, and
 * a point on b's side. ComputeContact picks the test by type: two round shapes compare their core
 * segments, a round shape and a box meet in the box's frame, and two boxes search for the axis of
 * least overlap. The round-box tests want the round shape first, so a box in first place is
 * computed the other way round and flipped. The output counts only when the result is true, since
 * some tests fill it before their final range check.
 */
#include "engine/physics/NarrowPhase.h"

#include "engine/physics/Geometry.h"

#include <cmath>
#include <initializer_list>
#include <limits>

namespace engine::geometry {

namespace {
constexpr float kTiny = 1e-12f;
// Face axes win over edge axes unless an edge axis is clearly better: keeps resting contacts on faces stable.
constexpr float kEdgeRelativeTolerance = 0.95f;
constexpr float kEdgeAbsoluteTolerance = 0.001f;

Vector3 AnyPerpendicular(Vector3 v)
{
    // A vector nearly parallel to v would leave almost nothing to normalise. For a unit v, an x of
    // 0.57 or more keeps y below about 0.83, so Up is far enough from v; with a smaller x, Right
    // is.
    const Vector3 other = std::fabs(v.x) < 0.57f ? Vector3::Right() : Vector3::Up();
    return Vector3::Cross(v, other).Normalized();
}

// Unit direction for coincident closest points: across both segments if they cross, else any perpendicular.
Vector3 FallbackNormal(Vector3 da, Vector3 db, Vector3 hint)
{
    Vector3 n = Vector3::Cross(da, db);
    if (n.SqrMagnitude() > kTiny)
        n = n.Normalized();
    else if (da.SqrMagnitude() > kTiny)
        n = AnyPerpendicular(da.Normalized());
    else if (db.SqrMagnitude() > kTiny)
        n = AnyPerpendicular(db.Normalized());
    else
        n = Vector3::Up();
    // The hint runs from b's middle to a's, so the chosen sign pushes the two apart.
    return Vector3::Dot(n, hint) < 0.0f ? -n : n;
}

bool Prefer(float candidate, float best, bool candidateIsEdge)
{
    // The values are separations, so the larger one wins. Against a face at -0.1 another face
    // needs more than -0.1, but an edge needs more than 0.95 * -0.1 + 0.001 = -0.094.
    if (!candidateIsEdge) return candidate > best;
    return candidate > kEdgeRelativeTolerance * best + kEdgeAbsoluteTolerance;
}

Vector3 BoxSupport(const Box& b, Vector3 direction)
{
    // Ties (axes perpendicular to the direction) pick the face centre, so face contacts report a central point.
    Vector3 p = b.center;
    for (int i = 0; i < 3; ++i) {
        const float d = Vector3::Dot(b.axes[i], direction);
        if (d > 1e-4f)
            p += b.axes[i] * b.halfExtents[i];
        else if (d < -1e-4f)
            p -= b.axes[i] * b.halfExtents[i];
    }
    return p;
}

// The gap is the same from both sides, so only the normal and the point change: a point at x = 0
// with normal +x and separation 0.2 moves to x = 0.2.
Contact Swapped(const Contact& c)
{
    // b's surface point: a's surface point moved across the gap.
    return {-c.normal, c.point + c.normal * c.separation, c.separation};
}
} // namespace

bool ContactCapsuleCapsule(const Capsule& a, const Capsule& b, float maxSeparation, Contact& out)
{
    float s, t;
    Vector3 c1, c2;
    ClosestPointsOfSegments(a.a, a.b, b.a, b.b, s, t, c1, c2);
    const Vector3 d = c1 - c2;
    const float radii = a.radius + b.radius;
    const float limit = radii + maxSeparation;
    const float dist2 = d.SqrMagnitude();
    // A negative limit is refused on its own, because squaring it would turn it into a positive
    // reach.
    if (limit < 0.0f || dist2 > limit * limit) return false;
    const float dist = std::sqrt(dist2);
    Vector3 n;
    if (dist > 1e-6f) {
        n = d / dist;
    } else {
        // Core segments that meet give no direction between them, so the normal comes from the
        // segments' own directions and mid-points.
        const Vector3 hint = (a.a + a.b) * 0.5f - (b.a + b.b) * 0.5f;
        n = FallbackNormal(a.b - a.a, b.b - b.a, hint);
    }
    out.normal = n;
    out.separation = dist - radii;
    out.point = c2 + n * b.radius;
    return true;
}

bool ContactSphereBox(const Sphere& a, const Box& b, float maxSeparation, Contact& out)
{
    const Vector3 c = b.ToLocal(a.center);
    const Vector3& h = b.halfExtents;
    const Vector3 q{Mathf::Clamp(c.x, -h.x, h.x), Mathf::Clamp(c.y, -h.y, h.y), Mathf::Clamp(c.z, -h.z, h.z)};
    const Vector3 d = c - q;
    const float dist2 = d.SqrMagnitude();
    if (dist2 > 0.0f) {
        const float limit = a.radius + maxSeparation;
        if (limit < 0.0f || dist2 > limit * limit) return false;
        const float dist = std::sqrt(dist2);
        out.normal = b.DirectionToWorld(d / dist);
        out.separation = dist - a.radius;
        out.point = b.ToWorld(q);
        return true;
    }
    // Centre inside: leave through the nearest face.
    int axis = 0;
    float best = h.x - std::fabs(c.x);
    for (int i = 1; i < 3; ++i) {
        const float depth = h[i] - std::fabs(c[i]);
        if (depth < best) {
            best = depth;
            axis = i;
        }
    }
    Vector3 localNormal;
    localNormal[axis] = c[axis] >= 0.0f ? 1.0f : -1.0f;
    Vector3 surface = c;
    surface[axis] = localNormal[axis] * h[axis];
    out.normal = b.DirectionToWorld(localNormal);
    // The centre travels best to reach the face and a full radius more to clear it. With half
    // extents of 1, c at (0.7, 0, 0) and radius 0.5 that is -(0.3 + 0.5) = -0.8, and the point
    // lies at x = 1.
    out.separation = -(best + a.radius);
    out.point = b.ToWorld(surface);
    return out.separation <= maxSeparation;
}

bool ContactCapsuleBox(const Capsule& a, const Box& b, float maxSeparation, Contact& out)
{
    const Vector3 p0 = b.ToLocal(a.a);
    const Vector3 p1 = b.ToLocal(a.b);
    const Vector3 d = p1 - p0;
    // A segment with no length has no direction for the axis search below, so it is handled as a
    // sphere.
    if (d.SqrMagnitude() <= kTiny) return ContactSphereBox(Sphere{a.a, a.radius}, b, maxSeparation, out);
    const Vector3& h = b.halfExtents;

    // Does the segment itself enter the box? (slab clip of [0, 1])
    bool segmentInside = true;
    {
        float tmin = 0.0f, tmax = 1.0f;
        for (int i = 0; i < 3 && segmentInside; ++i) {
            if (std::fabs(d[i]) < 1e-9f) {
                if (std::fabs(p0[i]) > h[i]) segmentInside = false;
                continue;
            }
            float t1 = (-h[i] - p0[i]) / d[i];
            float t2 = (h[i] - p0[i]) / d[i];
            if (t1 > t2) std::swap(t1, t2);
            tmin = std::fmax(tmin, t1);
            tmax = std::fmin(tmax, t2);
            if (tmin > tmax) segmentInside = false;
        }
    }

    if (!segmentInside) {
        // Closest pair: an end point against the box, or the segment against one of the 12 edges. A face can only
        // hold the closest point of an inner segment point when the segment runs parallel to it, and then an end
        // point is as close.
        float best2 = std::numeric_limits<float>::infinity();
        Vector3 bestSeg, bestBox;
        auto consider = [&](Vector3 segPoint, Vector3 boxPoint) {
            const float d2 = (segPoint - boxPoint).SqrMagnitude();
            if (d2 < best2) {
                best2 = d2;
                bestSeg = segPoint;
                bestBox = boxPoint;
            }
        };
        for (const Vector3& p : {p0, p1})
            consider(p, {Mathf::Clamp(p.x, -h.x, h.x), Mathf::Clamp(p.y, -h.y, h.y), Mathf::Clamp(p.z, -h.z, h.z)});
        for (int k = 0; k < 3; ++k) {
            // k is the direction an edge runs in; the signs on the other two axes pick its four
            // parallel copies, 3 * 4 = 12 edges in all.
            const int i = (k + 1) % 3, j = (k + 2) % 3;
            for (int si = -1; si <= 1; si += 2)
                for (int sj = -1; sj <= 1; sj += 2) {
                    Vector3 e0, e1;
                    e0[i] = e1[i] = float(si) * h[i];
                    e0[j] = e1[j] = float(sj) * h[j];
                    e0[k] = -h[k];
                    e1[k] = h[k];
                    float s, t;
                    Vector3 c1, c2;
                    ClosestPointsOfSegments(p0, p1, e0, e1, s, t, c1, c2);
                    consider(c1, c2);
                }
        }
        const float limit = a.radius + maxSeparation;
        if (limit < 0.0f || best2 > limit * limit) return false;
        const float dist = std::sqrt(best2);
        if (dist > 1e-6f) {
            out.normal = b.DirectionToWorld((bestSeg - bestBox) / dist);
            out.separation = dist - a.radius;
            out.point = b.ToWorld(bestBox);
            return true;
        }
        // Touching the surface exactly: resolve like a penetration.
    }

    // The segment enters the box: smallest push-out over the face normals of the segment's sweep of the box.
    const Vector3 dn = d.Normalized();
    float bestDepth = std::numeric_limits<float>::infinity();
    Vector3 bestNormal = Vector3::Up();
    bool bestIsEdge = false;
    auto tryAxis = [&](Vector3 axis, bool isEdge) {
        // Along axis the box covers -boxRadius to boxRadius and the capsule smin - radius to smax
        // + radius; depth is the shorter push that parts them. For h.x = 1, a segment from x = 0.5
        // to 3 and radius 0.25, the pushes are 0.75 and 4.25, so the normal is +x.
        const float boxRadius = h.x * std::fabs(axis.x) + h.y * std::fabs(axis.y) + h.z * std::fabs(axis.z);
        const float s0 = Vector3::Dot(p0, axis), s1 = Vector3::Dot(p1, axis);
        const float smin = std::fmin(s0, s1), smax = std::fmax(s0, s1);
        const float pushPositive = boxRadius - smin + a.radius;
        const float pushNegative = smax + boxRadius + a.radius;
        const float depth = std::fmin(pushPositive, pushNegative);
        // Compare as separations (negated depths) so edge axes need to be clearly better.
        if (bestDepth == std::numeric_limits<float>::infinity() || Prefer(-depth, -bestDepth, isEdge && !bestIsEdge)) {
            bestDepth = depth;
            bestNormal = pushPositive <= pushNegative ? axis : -axis;
            bestIsEdge = isEdge;
        }
    };
    tryAxis(Vector3::Right(), false);
    tryAxis(Vector3::Up(), false);
    tryAxis(Vector3::Forward(), false);
    for (const Vector3& e : {Vector3::Right(), Vector3::Up(), Vector3::Forward()}) {
        // Sweeping a box edge along the segment makes a face whose normal is their cross product.
        // A segment parallel to the edge makes no such face and is skipped.
        const Vector3 c = Vector3::Cross(dn, e);
        if (c.SqrMagnitude() > 1e-8f) tryAxis(c.Normalized(), true);
    }
    // Deepest point of the capsule against the normal, moved out by the depth onto the box surface.
    const Vector3 deepest = Vector3::Dot(p0, bestNormal) <= Vector3::Dot(p1, bestNormal) ? p0 : p1;
    out.normal = b.DirectionToWorld(bestNormal);
    out.separation = -bestDepth;
    out.point = b.ToWorld(deepest + bestNormal * (bestDepth - a.radius));
    return out.separation <= maxSeparation;
}

bool ContactBoxBox(const Box& a, const Box& b, float maxSeparation, Contact& out)
{
    float R[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Vector3::Dot(a.axes[i], b.axes[j]);
            // The epsilon keeps near-parallel edge pairs from producing a false separating axis.
            absR[i][j] = std::fabs(R[i][j]) + 1e-6f;
        }
    const Vector3 tw = b.center - a.center;
    const float t[3] = {Vector3::Dot(tw, a.axes[0]), Vector3::Dot(tw, a.axes[1]), Vector3::Dot(tw, a.axes[2])};
    const Vector3& ha = a.halfExtents;
    const Vector3& hb = b.halfExtents;

    float bestSep = -std::numeric_limits<float>::infinity();
    Vector3 bestAxis = Vector3::Up();
    bool haveBest = false;
    auto consider = [&](float separation, Vector3 axisWorld, bool isEdge) -> bool {
        // One axis with a gap above maxSeparation proves the boxes are farther apart than that, so
        // the whole test ends at once.
        if (separation > maxSeparation) return false;
        if (!haveBest || Prefer(separation, bestSep, isEdge)) {
            bestSep = separation;
            bestAxis = axisWorld;
            haveBest = true;
        }
        return true;
    };

    for (int i = 0; i < 3; ++i) {
        const float ra = ha[i];
        // Half the width of b as seen along a's axis i. For aligned boxes with half extents of 1
        // and centres 1.8 apart on that axis, the separation is 1.8 - 2 = -0.2.
        const float rb = hb.x * absR[i][0] + hb.y * absR[i][1] + hb.z * absR[i][2];
        if (!consider(std::fabs(t[i]) - (ra + rb), a.axes[i], false)) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ha.x * absR[0][j] + ha.y * absR[1][j] + ha.z * absR[2][j];
        const float rb = hb[j];
        const float dist = std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]);
        if (!consider(dist - (ra + rb), b.axes[j], false)) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The cross product of two unit edges is as long as the sine of their angle, and dist,
            // ra and rb all carry that factor. Dividing by it makes the result comparable with the
            // face axes: at 30 degrees a raw -0.1 is a real overlap of 0.2.
            const float length = std::sqrt(std::fmax(0.0f, 1.0f - R[i][j] * R[i][j]));
            if (length < 1e-4f) continue; // parallel edges: covered by the face axes
            const float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
            const float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            const float dist = std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]);
            const Vector3 axis = Vector3::Cross(a.axes[i], b.axes[j]) / length;
            if (!consider((dist - (ra + rb)) / length, axis, true)) return false;
        }
    }
    Vector3 n = bestAxis;
    // The axis may point either way, because the separations use absolute distances; here it is
    // turned to point from b to a.
    if (Vector3::Dot(a.center - b.center, n) < 0.0f) n = -n;
    out.normal = n;
    out.separation = bestSep;
    // Takes a's farthest point towards b and shifts it by the separation onto b's supporting
    // plane.
    out.point = BoxSupport(a, -n) - n * bestSep;
    return true;
}

bool ComputeContact(const Shape& a, const Shape& b, float maxSeparation, Contact& out)
{
    const bool aRound = a.type != ShapeType::Box;
    const bool bRound = b.type != ShapeType::Box;
    auto asCapsule = [](const Shape& s) {
        return s.type == ShapeType::Sphere ? Capsule{s.sphere.center, s.sphere.center, s.sphere.radius} : s.capsule;
    };
    if (aRound && bRound) return ContactCapsuleCapsule(asCapsule(a), asCapsule(b), maxSeparation, out);
    if (aRound) {
        if (a.type == ShapeType::Sphere) return ContactSphereBox(a.sphere, b.box, maxSeparation, out);
        return ContactCapsuleBox(a.capsule, b.box, maxSeparation, out);
    }
    if (bRound) {
        Contact c;
        const bool hit = b.type == ShapeType::Sphere ? ContactSphereBox(b.sphere, a.box, maxSeparation, c)
                                                     : ContactCapsuleBox(b.capsule, a.box, maxSeparation, c);
        // On a miss c may already be partly filled, so out is left untouched.
        if (hit) out = Swapped(c);
        return hit;
    }
    return ContactBoxBox(a.box, b.box, maxSeparation, out);
}

bool Overlaps(const Shape& a, const Shape& b)
{
    Contact c;
    // Some range tests compare squared distances, so rounding could let a tiny positive separation
    // through; the second check rejects it.
    return ComputeContact(a, b, 0.0f, c) && c.separation <= 0.0f;
}

} // namespace engine::geometry

/*
 * Checks the overlap test and the contact calculation for pairs of spheres, capsules and boxes.
 * Fixed pairs with known answers come first and are queried in both orders. Random pairs then
 * compare capsule and box gaps with a sampled distance, and push penetrating shapes apart to see
 * whether the reported depth is right. Separation is positive for a gap and negative for a
 * penetration, and the normal points from the second shape towards the first.
 */
#include "engine/physics/NarrowPhase.h"
#include "engine/physics/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

using namespace engine;
using namespace engine::geometry;

namespace {

// Distances and directions of cubes turned by 45 degrees: half size 1 puts an edge sqrt(2) from
// the centre, and the unit diagonal has components sqrt(0.5).
const float kRoot2 = std::sqrt(2.0f);
const float kHalfRoot2 = std::sqrt(0.5f);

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

// Works on a copy, so the caller's shape stays where it is. The type tag decides which member is
// valid to shift; a type without a case here would come back unmoved.
Shape Moved(const Shape& s, Vector3 d)
{
    Shape m = s;
    switch (m.type) {
    case ShapeType::Sphere:
        m.sphere.center += d;
        break;
    case ShapeType::Capsule:
        // Both ends move together; shifting one would stretch the capsule.
        m.capsule.a += d;
        m.capsule.b += d;
        break;
    case ShapeType::Box:
        m.box.center += d;
        break;
    }
    return m;
}

struct PairCase
{
    const char* name;
    Shape a, b;
    bool overlaps;
    float separation;
    Vector3 normal;
};

class NarrowPhasePairs : public testing::TestWithParam<PairCase>
{};

TEST_P(NarrowPhasePairs, ReportsGapAndDirection)
{
    const PairCase& c = GetParam();
    EXPECT_EQ(Overlaps(c.a, c.b), c.overlaps);
    Contact contact;
    // The margin is the largest gap still reported. The widest pair in the list is exactly 1
    // apart, so a wider one would need a larger margin here.
    ASSERT_TRUE(ComputeContact(c.a, c.b, 1.0f, contact));
    EXPECT_NEAR(contact.separation, c.separation, 1e-4f);
    EXPECT_NEAR(contact.normal.x, c.normal.x, 1e-4f);
    EXPECT_NEAR(contact.normal.y, c.normal.y, 1e-4f);
    EXPECT_NEAR(contact.normal.z, c.normal.z, 1e-4f);
    // The reversed query is the mirror image.
    Contact reversed;
    ASSERT_TRUE(ComputeContact(c.b, c.a, 1.0f, reversed));
    EXPECT_NEAR(reversed.separation, c.separation, 1e-4f);
    EXPECT_NEAR(reversed.normal.x, -c.normal.x, 1e-4f);
    EXPECT_NEAR(reversed.normal.y, -c.normal.y, 1e-4f);
    EXPECT_NEAR(reversed.normal.z, -c.normal.z, 1e-4f);
    // A margin below the gap reports nothing.
    if (c.separation > 0.0f) {
        // Just 0.01 short of the gap, which shows that the margin is applied to the separation
        // itself.
        EXPECT_FALSE(ComputeContact(c.a, c.b, c.separation - 0.01f, contact));
    }
}

const Box kUnitBox = MakeBox({0, 0, 0}, {1, 1, 1});
// A cube on a vertical edge (turned about z) under a cube on a horizontal edge along x (turned about x): only the
// cross product of the two edge directions separates them.
const Box kDiamondZ = MakeBox({0, 0, 0}, {1, 1, 1}, Quaternion::Euler(0, 0, 45));
Box DiamondXAt(float y)
{
    return MakeBox({0, y, 0}, {1, 1, 1}, Quaternion::Euler(45, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, NarrowPhasePairs,
    testing::Values(
        PairCase{"sphere sphere apart", Sphere{{0, 0, 0}, 1}, Sphere{{3, 0, 0}, 1}, false, 1, {-1, 0, 0}},
        PairCase{"sphere sphere overlap", Sphere{{0, 0, 0}, 1}, Sphere{{1.5f, 0, 0}, 1}, true, -0.5f, {-1, 0, 0}},
        PairCase{"sphere on box face", Sphere{{0, 1.4f, 0}, 0.5f}, kUnitBox, true, -0.1f, {0, 1, 0}},
        PairCase{
            "sphere near box edge", Sphere{{2, 2, 0}, 1}, kUnitBox, false, kRoot2 - 1, {kHalfRoot2, kHalfRoot2, 0}},
        PairCase{"sphere centre inside box", Sphere{{0, 0.8f, 0}, 0.5f}, kUnitBox, true, -0.7f, {0, 1, 0}},
        PairCase{
            "capsule lying on box", Capsule{{-0.5f, 1.2f, 0}, {0.5f, 1.2f, 0}, 0.3f}, kUnitBox, true, -0.1f, {0, 1, 0}},
        PairCase{
            "capsule segment inside box", Capsule{{0, 0.5f, 0}, {0, 3, 0}, 0.25f}, kUnitBox, true, -0.75f, {0, 1, 0}},
        PairCase{"capsule beside box edge",
                 Capsule{{2, 2, -1}, {2, 2, 1}, 0.5f},
                 kUnitBox,
                 false,
                 kRoot2 - 0.5f,
                 {kHalfRoot2, kHalfRoot2, 0}},
        PairCase{"capsule over turned box corner",
                 Capsule{{-3, 2, 0}, {3, 2, 0}, 0.5f},
                 kDiamondZ,
                 false,
                 2 - kRoot2 - 0.5f,
                 {0, 1, 0}},
        PairCase{"crossing capsules",
                 Capsule{{-1, 0, 0}, {1, 0, 0}, 0.3f},
                 Capsule{{0, 0.5f, -1}, {0, 0.5f, 1}, 0.3f},
                 true,
                 -0.1f,
                 {0, -1, 0}},
        PairCase{"sphere against capsule cap",
                 Sphere{{0, 3, 0}, 0.5f},
                 Capsule{{0, -1, 0}, {0, 1, 0}, 1},
                 false,
                 0.5f,
                 {0, 1, 0}},
        PairCase{"boxes face to face", MakeBox({0, 1.9f, 0}, {1, 1, 1}), kUnitBox, true, -0.1f, {0, 1, 0}},
        PairCase{"boxes apart on x", MakeBox({2.5f, 0.3f, 0}, {1, 1, 1}), kUnitBox, false, 0.5f, {1, 0, 0}},
        PairCase{"edges apart", kDiamondZ, DiamondXAt(2 * kRoot2 + 0.1f), false, 0.1f, {0, -1, 0}},
        PairCase{"edges crossing", kDiamondZ, DiamondXAt(2 * kRoot2 - 0.05f), true, -0.05f, {0, -1, 0}}),
    [](const testing::TestParamInfo<PairCase>& tested) {
        std::string name = tested.param.name;
        // GoogleTest does not accept spaces in test names. The cast is needed because std::isalnum
        // is undefined for negative char values. Names must still differ after the replacement.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// Distance from a segment to a box by dense sampling: an upper bound of the exact value within the sample spacing.
float SampledDistance(const Capsule& c, const Box& b, int samples)
{
    float best = INFINITY;
    // Includes both ends, so samples + 1 points are tried; samples must be above zero, or the
    // fraction divides by zero.
    for (int i = 0; i <= samples; ++i) {
        const Vector3 p = Vector3::LerpUnclamped(c.a, c.b, float(i) / float(samples));
        // Zero for a sample inside the box, where the closest point is the sample itself.
        best = std::fmin(best, (p - ClosestPoint(b, p)).Magnitude());
    }
    return best;
}

TEST(NarrowPhase, CapsuleBoxGapMatchesSampledDistance)
{
    // The fixed seed repeats the same cases on every run, so the index printed on failure
    // identifies one.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-3.0f, 3.0f), angle(0.0f, 360.0f), size(0.2f, 1.5f);
    int separatedCases = 0;
    for (int i = 0; i < 400; ++i) {
        const Box b = MakeBox({0, 0, 0}, {size(rng), size(rng), size(rng)},
                              Quaternion::Euler(angle(rng), angle(rng), angle(rng)));
        const Capsule c{{coord(rng), coord(rng), coord(rng)}, {coord(rng), coord(rng), coord(rng)}, size(rng) * 0.3f};
        // A segment is at most 6 * sqrt(3), about 10.4, long, so 4000 steps are 0.0026 apart. The
        // nearest sample is off by no more than half of that, which fits the 3e-3 allowed below.
        const float sampled = SampledDistance(c, b, 4000) - c.radius;
        Contact contact;
        // The box contains the origin and no end point is farther from it than 5.2, so a margin of
        // 10 always has to yield a contact.
        const bool found = ContactCapsuleBox(c, b, 10.0f, contact);
        ASSERT_TRUE(found) << i;
        // Results within 0.01 of touching are skipped, as sampling error could flip their sign
        // there.
        if (sampled > 0.01f) {
            ++separatedCases;
            EXPECT_LE(contact.separation, sampled + 1e-4f) << i;
            EXPECT_GE(contact.separation, sampled - 3e-3f) << i;
        } else if (sampled < -0.01f) {
            // Only the sign is checked: samples inside the box all give zero, so the sampled value
            // cannot tell how deep the capsule is.
            EXPECT_LT(contact.separation, 0.0f) << i;
        }
    }
    // Guards against a run in which hardly any pair was apart and the loop proved little.
    EXPECT_GT(separatedCases, 100);
}

TEST(NarrowPhase, PushingOutByTheDepthSeparatesPenetratingPairs)
{
    std::mt19937 rng(11);
    // Narrower than in the test above, so that many pairs penetrate.
    std::uniform_real_distribution<float> coord(-1.2f, 1.2f), angle(0.0f, 360.0f), size(0.3f, 1.2f);
    int checked = 0;
    for (int i = 0; i < 600; ++i) {
        const Box b = MakeBox({0, 0, 0}, {size(rng), size(rng), size(rng)},
                              Quaternion::Euler(angle(rng), angle(rng), angle(rng)));
        Shape a;
        switch (i % 3) {
        case 0:
            a = Sphere{{coord(rng), coord(rng), coord(rng)}, size(rng) * 0.5f};
            break;
        case 1:
            a = Capsule{{coord(rng), coord(rng), coord(rng)}, {coord(rng), coord(rng), coord(rng)}, size(rng) * 0.4f};
            break;
        default:
            a = MakeBox({coord(rng), coord(rng), coord(rng)}, {size(rng), size(rng), size(rng)},
                        Quaternion::Euler(angle(rng), angle(rng), angle(rng)));
            break;
        }
        Contact contact;
        // Shallow contacts are left out so that the shorter push below stays positive: a depth of
        // 0.02 gives 0.95 * 0.02 - 0.012 = 0.007.
        if (!ComputeContact(a, Shape(b), 0.0f, contact) || contact.separation > -0.02f) continue;
        ++checked;
        const float depth = -contact.separation;
        // The normal points away from the box, so moving the first shape along it by the full
        // depth and a little more has to clear the overlap.
        EXPECT_FALSE(Overlaps(Moved(a, contact.normal * (depth + 1e-3f)), Shape(b))) << i;
        // Face axes win over edge axes within 5 %, so the reported depth is within 5 % of the least one; any shorter
        // push leaves the shapes overlapping.
        EXPECT_TRUE(Overlaps(Moved(a, contact.normal * (0.95f * depth - 0.012f)), Shape(b))) << i;
    }
    EXPECT_GT(checked, 200);
}

} // namespace

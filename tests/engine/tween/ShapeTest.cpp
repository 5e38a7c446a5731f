// Punch and shake: the waypoint shapes, and the tweens that follow them back to where they started.
#include "TweenFixture.h"

#include "engine/core/Random.h"
#include "engine/tween/TweenShapes.h"

#include <cmath>
#include <numeric>

using namespace engine;
using tween_test::ExpectNear;

namespace {

// One row of the segment count table: the two arguments that decide how many segments a punch
// gets, and the count expected from them.
struct CountCase
{
    int vibrato;
    float duration;
    int segments;
};

// The expected count is vibrato times duration, but at least two, because a punch needs one
// segment out and one back. 10 x 0.5 gives 5, while the products 1.5, 0.6 and 0 all end up as 2.
constexpr CountCase kCounts[] = {{10, 1.0f, 10}, {10, 0.5f, 5}, {10, 0.15f, 2},
                                 {3, 0.2f, 2},   {0, 1.0f, 2},  {7, 1.0f, 7}};

TEST(TweenShapeTest, PunchSegmentCountDurationsAndOffsets)
{
    for (const CountCase& c : kCounts) {
        SCOPED_TRACE(testing::Message() << "vibrato " << c.vibrato << " duration " << c.duration);
        const Vector3 p(0, 2, 0);
        const TweenShape shape = TweenShapes::Punch(p, c.duration, c.vibrato, 0.5f);
        const int n = c.segments;
        // Fatal on mismatch, because the checks below index both vectors up to n and call front
        // and back on them.
        ASSERT_EQ(int(shape.offsets.size()), n);
        ASSERT_EQ(int(shape.durations.size()), n);
        EXPECT_NEAR(std::accumulate(shape.durations.begin(), shape.durations.end(), 0.0f), c.duration, 1e-5f);
        // Segments lengthen linearly, so the i-th lasts i + 1 times the first. For 0.5 s in 5
        // segments the shares are 1 to 5 of 15, from 1/30 s up to 1/6 s.
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(shape.durations[i] / shape.durations[0], float(i + 1), 1e-4f);
        EXPECT_EQ(shape.offsets.front(), p);
        EXPECT_EQ(shape.offsets.back(), Vector3::Zero());
        // Alternating sides; the length drops by |p| / n per step and the negative side is scaled by elasticity.
        for (int i = 1; i < n - 1; ++i) {
            // For n = 5 the lengths at i = 1, 2, 3 are 1.6, 1.2 and 0.8, so the expected y values
            // are -0.8, 1.2 and -0.4. With n = 2 the loop has nothing to check.
            const float length = 2.0f - 2.0f / float(n) * float(i);
            const float expected = i % 2 == 1 ? -length * 0.5f : length;
            EXPECT_NEAR(shape.offsets[i].y, expected, 1e-5f);
            EXPECT_EQ(shape.offsets[i].x, 0.0f);
        }
    }
}

TEST(TweenShapeTest, ElasticityIsClamped)
{
    const TweenShape over = TweenShapes::Punch({1, 0, 0}, 1.0f, 10, 5.0f);
    // Elasticity 5 acts as 1: the second offset has length 1 - 1/10 and is mirrored in full.
    // Unclamped it would be -4.5.
    EXPECT_NEAR(over.offsets[1].x, -0.9f, 1e-5f);
    const TweenShape none = TweenShapes::Punch({1, 0, 0}, 1.0f, 10, -1.0f);
    // Elasticity -1 acts as 0, which flattens the negative side completely. Unclamped, the two
    // signs would cancel and give +0.9.
    EXPECT_EQ(none.offsets[1], Vector3::Zero());
}

TEST(TweenShapeTest, ShakeDecaysAndIsRepeatableForASeed)
{
    Engine engine; // the generator is the engine's
    Random::InitState(7);
    const TweenShape a = TweenShapes::Shake(1.0f, 2.0f, {});
    // Seeding again rewinds the generator; without this the second shake would continue the random
    // sequence and differ from the first.
    Random::InitState(7);
    const TweenShape b = TweenShapes::Shake(1.0f, 2.0f, {});
    ASSERT_EQ(a.offsets.size(), 10u);
    for (std::size_t i = 0; i < a.offsets.size(); ++i)
        EXPECT_EQ(a.offsets[i], b.offsets[i]);
    EXPECT_EQ(a.offsets.back(), Vector3::Zero());
    // The direction is random but the length is not: it falls by 2/10 per step, for example to 1.2
    // at i = 4. The last offset is left out because it is zero rather than 0.2.
    for (std::size_t i = 0; i + 1 < a.offsets.size(); ++i)
        EXPECT_NEAR(a.offsets[i].Magnitude(), 2.0f - 0.2f * float(i), 1e-4f);
    EXPECT_NEAR(a.durations[9] / a.durations[0], 10.0f, 1e-4f);

    // Without fade out: even segments and a constant magnitude; planar offsets stay in the xy plane.
    const TweenShape even = TweenShapes::Shake(0.5f, 1.0f, {.randomness = 45.0f, .fadeOut = false, .planar = true});
    ASSERT_EQ(even.offsets.size(), 5u);
    for (std::size_t i = 0; i + 1 < even.offsets.size(); ++i) {
        EXPECT_NEAR(even.offsets[i].Magnitude(), 1.0f, 1e-5f);
        EXPECT_EQ(even.offsets[i].z, 0.0f);
        EXPECT_NEAR(even.durations[i], 0.1f, 1e-6f);
    }
}

class ShapeTweenTest : public tween_test::TweenFixture
{};

TEST_F(ShapeTweenTest, PunchesAndShakesEndWhereTheyStarted)
{
    // Position, scale and rotation are punched at the same time on one transform, each from its
    // own non-trivial start, so a tween that returned to zero or to identity would show.
    Transform& t = MakeTransform("t", {1, 2, 3});
    t.SetLocalScale({1, 1, 1});
    t.SetLocalRotation(Quaternion::Euler(0, 30, 0));
    Tweens::PunchPosition(t, {0, 1, 0}, 0.5f);
    Tweens::PunchScale(t, {0.5f, 0.5f, 0.5f}, 0.5f, 6, 0.3f);
    Tweens::PunchRotation(t, {0, 0, 20}, 0.5f);
    bool moved = false;
    // 40 frames of 1/60 s are about 0.67 s, enough to outlast the 0.5 s punches.
    for (int i = 0; i < 40; ++i) {
        eng.Frame(1.0 / 60);
        // Proves that the punch really displaced the object; a tween that did nothing would also
        // end where it started.
        moved = moved || (t.Position() - Vector3(1, 2, 3)).Magnitude() > 0.3f;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    ExpectNear(t.Position(), {1, 2, 3});
    ExpectNear(t.LocalScale(), {1, 1, 1});
    EXPECT_NEAR(Quaternion::Angle(t.LocalRotation(), Quaternion::Euler(0, 30, 0)), 0.0f, 0.05f);

    Tweens::ShakePosition(t, 0.5f, 0.5f);
    Tweens::ShakeRotation(t, 0.5f, 10.0f);
    eng.Frame(1.0 / 60);
    EXPECT_GT((t.Position() - Vector3(1, 2, 3)).Magnitude(), 0.0f);
    for (int i = 0; i < 40; ++i)
        eng.Frame(1.0 / 60);
    ExpectNear(t.Position(), {1, 2, 3});
    EXPECT_NEAR(Quaternion::Angle(t.LocalRotation(), Quaternion::Euler(0, 30, 0)), 0.0f, 0.05f);
}

TEST_F(ShapeTweenTest, APlanarPositionShakeStaysInItsPlane)
{
    Transform& t = MakeTransform("t", {1, 2, 3});
    Tweens::ShakePosition(t, 0.5f, 1.0f, {.planar = true});
    bool moved = false;
    for (int i = 0; i < 40; ++i) {
        eng.Frame(1.0 / 60);
        moved = moved || (t.Position() - Vector3(1, 2, 3)).Magnitude() > 0.1f;
        // Checked on every frame, not just at the end, since a drift in z could cancel out by the
        // time the shake returns.
        EXPECT_FLOAT_EQ(t.Position().z, 3.0f);
    }
    EXPECT_TRUE(moved);
    ExpectNear(t.Position(), {1, 2, 3});
}

TEST_F(ShapeTweenTest, PunchSegmentsEaseOnTheirOwn)
{
    // Two segments of 1/3 and 2/3 of a second: out to +2 and back to 0, each with OutQuad.
    float y = 0.0f;
    // Vibrato 1 over 0.75 s falls under the minimum and gives two segments, split 1 to 2 into 0.25
    // s and 0.5 s.
    Tweens::Punch([&] { return Vector3(0, y, 0); }, [&](Vector3 v) { y = v.y; }, {0, 2, 0}, 0.75f, 1);
    eng.Frame(0.125); // half of the first segment (0.25 s)
    // OutQuad at half time is 1 - 0.5 x 0.5 = 0.75, so y is 1.5 here; the way back has its own
    // ease and stands at 0.5 halfway. One ease over the whole punch would give other values.
    EXPECT_NEAR(y, 2.0f * 0.75f, 1e-4f);
    eng.Frame(0.125); // the first offset is reached
    EXPECT_NEAR(y, 2.0f, 1e-4f);
    eng.Frame(0.25); // half of the second segment (0.5 s)
    EXPECT_NEAR(y, 2.0f - 2.0f * 0.75f, 1e-4f);
    eng.Frame(0.25);
    EXPECT_NEAR(y, 0.0f, 1e-5f);
}

} // namespace

/*
 * Builds the segment lengths and offsets that punch and shake tweens move through. Both functions
 * pick a segment count, scale weights into durations, then fill every offset but the last, which
 * stays zero so the motion ends where it began.
 */
#include "engine/tween/TweenShapes.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Far more segments than any frame rate can show; the cap keeps absurd inputs from overflowing the count.
constexpr float kMaxSegments = 100000.0f;

int SegmentCount(int vibrato, float duration)
{
    // A vibrato of 10 over 0.5 s gives 5 segments; over 0.1 s the product is 1 and the minimum of
    // 2 applies.
    const float n = float(vibrato) * duration;
    if (!(n >= 2.0f)) return 2; // also catches NaN and negative products
    return int(std::min(n, kMaxSegments));
}

// Durations in proportion to weight(i), scaled to sum to duration.
template <class Weight> std::vector<float> Durations(int n, float duration, Weight weight)
{
    std::vector<float> out(static_cast<std::size_t>(n));
    float sum = 0.0f;
    for (int i = 0; i < n; ++i)
        sum += out[std::size_t(i)] = weight(i);
    // With n = 4 and weights 0.25, 0.5, 0.75 and 1 the sum is 2.5, so a duration of 1 gives 0.1,
    // 0.2, 0.3 and 0.4. A negative duration gives zeros.
    const float scale = sum > 0.0f ? std::max(0.0f, duration) / sum : 0.0f;
    for (float& d : out)
        d *= scale;
    return out;
}

} // namespace

TweenShape TweenShapes::Punch(Vector3 punch, float duration, int vibrato, float elasticity)
{
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    const int n = SegmentCount(vibrato, duration);
    TweenShape shape;
    shape.durations = Durations(n, duration, [n](int i) { return float(i + 1) / float(n); });
    shape.offsets.resize(std::size_t(n));
    float strength = punch.Magnitude();
    // A punch of length 10 with n = 4 and elasticity 0.5 decays by 2.5, giving lengths 10, -3.75,
    // 5 and the final zero.
    const float decay = strength / float(n);
    for (int i = 0; i < n - 1; ++i) {
        Vector3& o = shape.offsets[std::size_t(i)];
        if (i == 0)
            o = punch;
        else if (i % 2 == 1)
            o = -Vector3::ClampMagnitude(punch, strength * elasticity);
        else
            o = Vector3::ClampMagnitude(punch, strength);
        strength -= decay;
    }
    return shape;
}

TweenShape TweenShapes::Shake(float duration, float strength, const ShakeOptions& options)
{
    const int vibrato = options.vibrato;
    const float randomness = options.randomness;
    const bool fadeOut = options.fadeOut;
    const int n = SegmentCount(vibrato, duration);
    TweenShape shape;
    shape.durations = Durations(n, duration, [n, fadeOut](int i) { return fadeOut ? float(i + 1) / float(n) : 1.0f; });
    shape.offsets.resize(std::size_t(n));
    float magnitude = strength;
    const float decay = strength / float(n);
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 0; i < n - 1; ++i) {
        // Each segment swings to the far side: from 30 degrees with randomness 90 the next angle
        // lies between -240 and -60.
        if (i > 0) angle = angle - 180.0f + Random::Range(-randomness, randomness);
        const float a = angle * Mathf::Deg2Rad;
        Vector3 o(magnitude * std::cos(a), magnitude * std::sin(a), 0.0f);
        // This is an extra draw per segment, so the planar setting also changes what later users
        // of the shared Random get.
        if (!options.planar) o = Quaternion::AngleAxis(Random::Range(-randomness, randomness), Vector3::Up()) * o;
        shape.offsets[std::size_t(i)] = o;
        if (fadeOut) magnitude -= decay;
    }
    return shape;
}

} // namespace engine

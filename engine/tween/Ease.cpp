/*
 * Divides elapsed time by the duration and feeds the fraction t to one closed formula per curve.
 * The Out forms mirror the In forms in time and value, and the InOut forms, apart from the
 * single-formula InOutSine, join two half-size pieces that meet at 0.5. The power, Bounce and
 * Elastic curves lean on the small helpers at the top, the rest are computed in the switch.
 * Nothing is kept between calls, so curves can be sampled in any order.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2.0f;
constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas share the steepness 7.5625 = 2.75 * 2.75, so each arc reaches 1 exactly where the
// next begins. The first ends at t = 1/2.75 with 7.5625 / 7.5625 = 1; the second is centred on
// 1.5/2.75 and, half a width of 0.5/2.75 away, gives 0.25 + 0.75 = 1. Changing one centre, limit
// or floor alone opens a jump between arcs.
float OutBounce(float t)
{
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float InBounce(float t)
{
    // Flips the Out curve in both time and value, so t = 0 gives 1 - OutBounce(1) = 0.
    return 1.0f - OutBounce(1.0f - t);
}

float Pow3(float v)
{
    return v * v * v;
}
float Pow4(float v)
{
    // An even power loses the sign of a negative base, which Pow3 and Pow5 keep; hence OutQuart
    // subtracts where OutCubic adds. At t = 0.5 they give 1 - 0.0625 = 0.9375 and -0.125 + 1 =
    // 0.875.
    return (v * v) * (v * v);
}
float Pow5(float v)
{
    return (v * v) * (v * v) * v;
}

// Phase shift of the Elastic curves. An amplitude below 1 cannot reach the asin form (it would be NaN), so it is
// raised to 1 with a quarter-period shift, which keeps the curve continuous and exact at its ends.
float ElasticShift(float& amplitude, float period)
{
    if (amplitude < 1.0f) {
        // Written back through the reference because the caller scales its wave by the same
        // amplitude.
        amplitude = 1.0f;
        return period / 4.0f;
    }
    // Makes amplitude * sin(shift * 2pi / period) equal 1, which the curve ends rely on. Amplitude
    // 2 gives asin(0.5) = pi/6, a shift of period / 12, and 2 * sin(pi/6) = 1.
    return period / kTwoPi * std::asin(1.0f / amplitude);
}

} // namespace

float EaseValue(Ease ease, float time, float duration, float overshootOrAmplitude, float period)
{
    if (duration <= 0.0f) return 1.0f;
    const float d = duration;
    const float t = time / d;
    const float s = overshootOrAmplitude;
    const float u = 2.0f * t; // the InOut curves work on the doubled time
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine:
        return std::sin(t * kHalfPi);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
        return u < 1.0f ? u * u / 2.0f : -((u - 1.0f) * (u - 3.0f) - 1.0f) / 2.0f;
    case Ease::InCubic:
        return Pow3(t);
    case Ease::OutCubic:
        return Pow3(t - 1.0f) + 1.0f;
    case Ease::InOutCubic:
        return u < 1.0f ? Pow3(u) / 2.0f : (Pow3(u - 2.0f) + 2.0f) / 2.0f;
    case Ease::InQuart:
        return Pow4(t);
    case Ease::OutQuart:
        return 1.0f - Pow4(t - 1.0f);
    case Ease::InOutQuart:
        return u < 1.0f ? Pow4(u) / 2.0f : -(Pow4(u - 2.0f) - 2.0f) / 2.0f;
    case Ease::InQuint:
        return Pow5(t);
    case Ease::OutQuint:
        return Pow5(t - 1.0f) + 1.0f;
    case Ease::InOutQuint:
        return u < 1.0f ? Pow5(u) / 2.0f : (Pow5(u - 2.0f) + 2.0f) / 2.0f;
    case Ease::InExpo:
        // The exponential never reaches 0 by itself: 2^-10 would leave about 0.001 at time 0, so
        // the end is returned exactly.
        return time == 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f));
    case Ease::OutExpo:
        return time == duration ? 1.0f : 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
        if (time == 0.0f) return 0.0f;
        if (time == duration) return 1.0f;
        return u < 1.0f ? std::exp2(10.0f * (u - 1.0f)) / 2.0f : (2.0f - std::exp2(-10.0f * (u - 1.0f))) / 2.0f;
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return u < 1.0f ? (1.0f - std::sqrt(1.0f - u * u)) / 2.0f
                        : (std::sqrt(1.0f - (u - 2.0f) * (u - 2.0f)) + 1.0f) / 2.0f;
    case Ease::InBack:
        // Negative while t is between 0 and s / (s + 1), about 0.63 for the default overshoot; a
        // larger s dips deeper.
        return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: {
        const float v = t - 1.0f;
        return v * v * ((s + 1.0f) * v + s) + 1.0f;
    }
    case Ease::InOutBack: {
        const float s2 = s * 1.525f;
        if (u < 1.0f) return u * u * ((s2 + 1.0f) * u - s2) / 2.0f;
        const float v = u - 2.0f;
        return (v * v * ((s2 + 1.0f) * v + s2) + 2.0f) / 2.0f;
    }
    case Ease::InElastic: {
        if (t == 0.0f) return 0.0f;
        if (t == 1.0f) return 1.0f;
        float a = s;
        // The period is in seconds like the duration, so the sine below takes v * d instead of the
        // bare fraction.
        const float p = period == 0.0f ? d * 0.3f : period;
        const float shift = ElasticShift(a, p);
        const float v = t - 1.0f;
        return -(a * std::exp2(10.0f * v) * std::sin((v * d - shift) * kTwoPi / p));
    }
    case Ease::OutElastic: {
        if (t == 0.0f) return 0.0f;
        if (t == 1.0f) return 1.0f;
        float a = s;
        const float p = period == 0.0f ? d * 0.3f : period;
        const float shift = ElasticShift(a, p);
        return a * std::exp2(-10.0f * t) * std::sin((t * d - shift) * kTwoPi / p) + 1.0f;
    }
    case Ease::InOutElastic: {
        if (t == 0.0f) return 0.0f;
        if (u == 2.0f) return 1.0f;
        float a = s;
        const float p = period == 0.0f ? d * 0.45f : period;
        const float shift = ElasticShift(a, p);
        // Zero at the midpoint, where both branches agree: 0.5 from the first, -0.5 + 1 from the
        // second.
        const float v = u - 1.0f;
        if (u < 1.0f) return -0.5f * (a * std::exp2(10.0f * v) * std::sin((v * d - shift) * kTwoPi / p));
        return a * std::exp2(-10.0f * v) * std::sin((v * d - shift) * kTwoPi / p) * 0.5f + 1.0f;
    }
    case Ease::InBounce:
        return InBounce(t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? InBounce(u) / 2.0f : OutBounce(u - 1.0f) / 2.0f + 0.5f;
    }
    // Reached when the value matches no enumerator; it then behaves as Linear.
    return t;
}

const char* EaseName(Ease ease)
{
    // Indexed by the enum value, so the order must follow the Ease declaration. A missing name
    // would leave a null pointer at the tail.
    static constexpr const char* kNames[kEaseCount] = {
        "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
        "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
        "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",      "OutBack",
        "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce",
    };
    const int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? kNames[i] : "?";
}

} // namespace engine

// Ease curves: the published check values, exact ends, and scale invariance in the duration.
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// The time t is also the fraction of the curve, since the check passes no duration.
struct CheckValue
{
    Ease ease;
    float t;
    float expected;
};

// OutQuad at 0.25 is 1 - 0.75 x 0.75 = 0.4375. The Back and Elastic rows leave the range 0 to 1,
// so a clamp on the result would break them.
constexpr CheckValue kCheckValues[] = {
    {Ease::OutQuad, 0.25f, 0.4375f},        {Ease::OutCubic, 0.25f, 0.578125f},  {Ease::OutQuart, 0.25f, 0.683594f},
    {Ease::OutBack, 0.5f, 1.087697f},       {Ease::InBack, 0.5f, -0.087698f},    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::OutBounce, 0.5f, 0.765625f},     {Ease::InOutCirc, 0.25f, 0.066987f}, {Ease::OutElastic, 0.1f, 1.846140f},
    {Ease::InOutSine, 0.25f, 0.146447f},    {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
    {Ease::InOutQuad, 0.75f, 0.875f},       {Ease::InCubic, 0.5f, 0.125f},       {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InOutQuart, 0.75f, 0.96875f},    {Ease::OutQuint, 0.5f, 0.96875f},    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},        {Ease::InSine, 0.5f, 0.292893f},     {Ease::OutSine, 0.5f, 0.707107f},
    {Ease::InCirc, 0.5f, 0.133975f},        {Ease::OutCirc, 0.5f, 0.866025f},    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InOutBounce, 0.25f, 0.1171875f}, {Ease::InOutBack, 0.5f, 0.5f},
};

TEST(EaseTest, MatchesCheckValues)
{
    for (const CheckValue& c : kCheckValues) {
        SCOPED_TRACE(EaseName(c.ease));
        // The tolerance allows for expected values that are written with about six decimals.
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 2e-6f);
    }
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne)
{
    for (int i = 0; i < kEaseCount; ++i) {
        // The cast needs the enumerators to run from 0 without gaps; a new ease is covered once
        // kEaseCount includes it.
        const Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(EaseName(e));
        EXPECT_NEAR(EaseValue(e, 0.0f, 2.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(EaseValue(e, 2.0f, 2.0f), 1.0f, 1e-6f);
    }
}

TEST(EaseTest, TimeScalesWithTheDuration)
{
    // The Elastic period defaults to a fraction of the duration, so every curve depends on time / duration only.
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(EaseName(e));
        // For example, time 1.11 of 3 must give the same value as 0.37 of 1, apart from float
        // rounding.
        for (float t : {0.1f, 0.37f, 0.5f, 0.8f})
            EXPECT_NEAR(EaseValue(e, t * 3.0f, 3.0f), EaseValue(e, t, 1.0f), 1e-5f);
    }
}

TEST(EaseTest, ElasticPeriodZeroMeansThreeTenthsOfTheDuration)
{
    for (float t : {0.1f, 0.3f, 0.7f}) {
        // A period of 0 selects the default, 0.3 x 2 = 0.6 for this duration.
        EXPECT_NEAR(EaseValue(Ease::InElastic, t, 2.0f, kDefaultOvershoot, 0.0f),
                    EaseValue(Ease::InElastic, t, 2.0f, kDefaultOvershoot, 0.6f), 1e-5f);
        EXPECT_NEAR(EaseValue(Ease::OutElastic, t, 2.0f, kDefaultOvershoot, 0.0f),
                    EaseValue(Ease::OutElastic, t, 2.0f, kDefaultOvershoot, 0.6f), 1e-5f);
        // InOutElastic has a longer default period, 0.45 of the duration: 0.45 x 2 = 0.9.
        EXPECT_NEAR(EaseValue(Ease::InOutElastic, t, 2.0f, kDefaultOvershoot, 0.0f),
                    EaseValue(Ease::InOutElastic, t, 2.0f, kDefaultOvershoot, 0.9f), 1e-5f);
    }
}

TEST(EaseTest, OvershootAndAmplitudeChangeTheCurve)
{
    // The fourth argument is the overshoot for Back and the amplitude for Elastic. With 0, OutBack
    // is 1 - 0.5 cubed = 0.875.
    EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5f, 1.0f, 0.0f), 0.875f, 1e-6f); // no overshoot: a plain cubic
    // An amplitude below 1 has no asin form; the curve stays finite and exact at its ends.
    for (Ease e : {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic}) {
        SCOPED_TRACE(EaseName(e));
        // The asin of 1 / 0.5 would be NaN, and it would spread to the result.
        for (float t : {0.0f, 0.2f, 0.5f, 0.9f, 1.0f})
            EXPECT_TRUE(std::isfinite(EaseValue(e, t, 1.0f, 0.5f)));
        EXPECT_EQ(EaseValue(e, 1.0f, 1.0f, 0.5f), 1.0f);
    }
}

// The result is 1 whatever the time is; dividing by the duration would give NaN for 0 / 0.
TEST(EaseTest, NonPositiveDurationIsAtTheEnd)
{
    EXPECT_EQ(EaseValue(Ease::InQuad, 0.0f, 0.0f), 1.0f);
    EXPECT_EQ(EaseValue(Ease::OutBounce, 1.0f, -1.0f), 1.0f);
}

} // namespace

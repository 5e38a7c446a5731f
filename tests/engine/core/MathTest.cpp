/*
 * Takes two successive smoothing steps that share one velocity variable, so an error in the first
 * step carries into the second.
 */
#include "engine/core/Math.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Math, SmoothDampMatchesReferenceSteps)
{
    float v = 0.0f;
    float x = Mathf::SmoothDamp(0.0f, 10.0f, v, 0.3f, 0.02f);
    EXPECT_NEAR(x, 0.0795717f, 1e-6f);
    EXPECT_NEAR(v, 7.780728f, 1e-4f);
    x = Mathf::SmoothDamp(x, 10.0f, v, 0.3f, 0.02f);
    EXPECT_NEAR(x, 0.2947245f, 1e-6f);
    EXPECT_NEAR(v, 13.621438f, 1e-4f);
    const float before = v;
    // A zero time step must change neither value nor velocity.
    EXPECT_EQ(Mathf::SmoothDamp(x, 10.0f, v, 0.3f, 0.0f), x);
    EXPECT_EQ(v, before);
}

// The waypoints of punch and shake tweens: offsets from the start value and the duration of each segment towards
// them. Computed once when the tween is created; shakes draw their angles from the game's seeded Random.
#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {

struct TweenShape
{
    std::vector<Vector3> offsets; // the last one is zero: the tween ends where it started
    std::vector<float> durations; // sums to the tween's duration
};

// How a shake moves; each setting is independent of the others.
struct ShakeOptions
{
    int vibrato = 10;         // segments per second
    float randomness = 90.0f; // degrees
    bool fadeOut = true;      // the segments lengthen and the magnitude drops towards the end
    bool planar = false;      // offsets stay in the xy plane
};

namespace TweenShapes {

// n = max(2, int(vibrato x duration)) segments of durations in proportion 1, 2, ..., n. Offsets: punch, then
// alternately -punch and +punch scaled to a length that drops by |punch| / n each step (the negative ones also times
// elasticity, clamped to [0, 1]), then zero.
TweenShape Punch(Vector3 punch, float duration, int vibrato, float elasticity);

// n = max(2, int(vibrato x duration)) segments. With fadeOut the durations run in proportion 1..n and the magnitude
// drops by strength / n each segment; otherwise both stay even. Angles: a0 random in [0, 360), then
// a = a - 180 + random(-randomness, randomness); offset (s cos a, s sin a, 0), turned about +y by
// random(-randomness, randomness) unless planar. The last offset is zero.
TweenShape Shake(float duration, float strength, const ShakeOptions& options);

} // namespace TweenShapes

} // namespace engine

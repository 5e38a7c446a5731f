// Easing curves of the tween module: each maps elapsed time over a duration to a progress value that starts at 0
// and ends at 1 (Back and Elastic overshoot in between). Pure functions; usable without an engine.
#pragma once

#include <cstdint>

namespace engine {

enum class Ease : std::uint8_t
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Back overshoot and Elastic amplitude when none is given.
inline constexpr float kDefaultOvershoot = 1.70158f;

// Progress of `ease` at `time` seconds into `duration`. overshootOrAmplitude is the Back overshoot or the Elastic
// amplitude; period is the Elastic period, 0 meaning 0.3 x duration (0.45 x for InOutElastic). A duration <= 0 gives
// 1. Time is not clamped, so callers may sample outside [0, duration].
float EaseValue(Ease ease, float time, float duration = 1.0f, float overshootOrAmplitude = kDefaultOvershoot,
                float period = 0.0f);

// The member's name ("OutQuad"), for logs and test names.
const char* EaseName(Ease ease);

} // namespace engine

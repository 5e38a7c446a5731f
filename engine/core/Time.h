// The clocks the frame loop keeps. Game time is scaled by TimeScale and capped at MaximumDeltaTime per frame;
// unscaled and real time are neither. A change of TimeScale takes effect from the next frame. Inside FixedUpdate,
// DeltaTime reads FixedDeltaTime.
#pragma once

#include <cstdint>

namespace engine {

class Time
{
public:
    static float DeltaTime() { return s_inFixedStep ? s_fixedDeltaTime : s_deltaTime; }
    static float UnscaledDeltaTime() { return s_unscaledDeltaTime; }
    static float FixedDeltaTime() { return s_fixedDeltaTime; }
    static float MaximumDeltaTime() { return s_maximumDeltaTime; }
    static float TimeScale() { return s_timeScale; }
    static void SetTimeScale(float scale) { s_timeScale = scale < 0.0f ? 0.0f : scale; }
    // Seconds of game time since start (double internally so long runs stay exact).
    static double GameTime() { return s_inFixedStep ? s_fixedTime : s_time; }
    static double FixedTime() { return s_fixedTime; }
    static double UnscaledTime() { return s_unscaledTime; }
    static double RealtimeSinceStartup() { return s_realtime; }
    static std::int64_t FrameCount() { return s_frameCount; }
    static std::int64_t FixedStepCount() { return s_fixedStepCount; }
    static bool InFixedStep() { return s_inFixedStep; }
    static int TargetFrameRate() { return s_targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s_targetFrameRate = fps; }

private:
    friend class Engine;
    static void Reset(float fixedDeltaTime, float maximumDeltaTime);

    static inline float s_deltaTime = 0.0f;
    static inline float s_unscaledDeltaTime = 0.0f;
    static inline float s_fixedDeltaTime = 0.02f;
    static inline float s_maximumDeltaTime = 1.0f / 3.0f;
    static inline float s_timeScale = 1.0f;
    static inline float s_frameTimeScale = 1.0f;
    static inline double s_time = 0.0;
    static inline double s_fixedTime = 0.0;
    static inline double s_unscaledTime = 0.0;
    static inline double s_realtime = 0.0;
    static inline std::int64_t s_frameCount = 0;
    static inline std::int64_t s_fixedStepCount = 0;
    static inline bool s_inFixedStep = false;
    static inline int s_targetFrameRate = -1;
};

} // namespace engine

// The clocks of the current engine, read through static facades. Game time is scaled by TimeScale and capped at
// MaximumDeltaTime per frame; unscaled and real time are neither. A change of TimeScale takes effect from the next
// frame. Inside FixedUpdate, DeltaTime reads FixedDeltaTime. Without an engine the clocks read as a fresh engine's
// (all zero, the default steps) and setting one is a programmer error.
#pragma once

#include <cstdint>

namespace engine {

// One engine's clocks; the engine owns them and advances them in Engine::Frame.
struct Clocks
{
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    float frameTimeScale = 1.0f; // the scale this frame runs with; a change waits for the next frame
    double time = 0.0;
    double fixedTime = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    std::int64_t frameCount = 0;
    std::int64_t fixedStepCount = 0;
    bool inFixedStep = false;
    int targetFrameRate = -1;
};

class Time
{
public:
    Time() = delete;

    static float DeltaTime()
    {
        const Clocks& c = Read();
        return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
    }
    static float UnscaledDeltaTime() { return Read().unscaledDeltaTime; }
    static float FixedDeltaTime() { return Read().fixedDeltaTime; }
    static float MaximumDeltaTime() { return Read().maximumDeltaTime; }
    static float TimeScale() { return Read().timeScale; }
    static void SetTimeScale(float scale);
    // Seconds of game time since start (double internally so long runs stay exact).
    static double GameTime()
    {
        const Clocks& c = Read();
        return c.inFixedStep ? c.fixedTime : c.time;
    }
    static double FixedTime() { return Read().fixedTime; }
    static double UnscaledTime() { return Read().unscaledTime; }
    static double RealtimeSinceStartup() { return Read().realtime; }
    static std::int64_t FrameCount() { return Read().frameCount; }
    static std::int64_t FixedStepCount() { return Read().fixedStepCount; }
    static bool InFixedStep() { return Read().inFixedStep; }
    static int TargetFrameRate() { return Read().targetFrameRate; }
    static void SetTargetFrameRate(int fps);

private:
    friend class Engine;
    // The current engine's clocks, or idle ones; the Engine sets it as it sets Engine::Current() (its constructor and
    // destructor), so reading a clock costs no call on the hot paths that poll it (routines, tweens).
    static const Clocks& Read() { return *s_clocks; }
    static inline const Clocks s_idleClocks{};
    static inline const Clocks* s_clocks = &s_idleClocks;
};

} // namespace engine

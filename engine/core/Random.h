// The seeded generator of the current engine (xorshift128), seeded from EngineConfig::seed; the static calls draw
// from the current engine's state, so two engines one after the other start from their own seeds. Same seed and
// same calls give the same numbers on every platform. Range(int, int) excludes max (returns min when equal);
// Range(float, float) includes both ends. Drawing without an engine is a programmer error.
#pragma once

#include <cstdint>

namespace engine {

class Random
{
public:
    struct State
    {
        std::uint32_t x = 123456789u, y = 362436069u, z = 521288629u, w = 88675123u;
    };

    Random() = delete;

    // Reseeds the current engine's generator.
    static void InitState(std::uint32_t seed);
    static std::uint32_t NextUInt();
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1], both ends included.
    static float Value();

    static State GetState();
    static void SetState(State s);

    // The state a seed gives; the engine starts from it.
    static State Seeded(std::uint32_t seed);

private:
    static State& Current();
};

} // namespace engine

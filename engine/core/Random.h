// The one seeded generator of a game (xorshift128). Same seed and same calls give the same numbers on every platform.
// Range(int, int) excludes max (returns min when equal); Range(float, float) includes both ends.
#pragma once

#include <cstdint>

namespace engine {

class Random
{
public:
    static void InitState(std::uint32_t seed);
    static std::uint32_t NextUInt();
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1], both ends included.
    static float Value();

    struct State
    {
        std::uint32_t x, y, z, w;
    };
    static State GetState() { return s_state; }
    static void SetState(State s) { s_state = s; }

private:
    static inline State s_state{123456789u, 362436069u, 521288629u, 88675123u};
};

} // namespace engine

#include "engine/core/Random.h"

namespace engine {

void Random::InitState(std::uint32_t seed)
{
    // Spread the seed over the four words with the usual Mersenne-style recurrence.
    s_state.x = seed;
    s_state.y = s_state.x * 1812433253u + 1u;
    s_state.z = s_state.y * 1812433253u + 1u;
    s_state.w = s_state.z * 1812433253u + 1u;
}

std::uint32_t Random::NextUInt()
{
    State& s = s_state;
    const std::uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

int Random::Range(int minInclusive, int maxExclusive)
{
    if (minInclusive == maxExclusive) return minInclusive;
    if (minInclusive > maxExclusive) {
        // Reversed bounds: (max, min], as the usual engine answers.
        const std::uint32_t span = std::uint32_t(minInclusive - maxExclusive);
        return minInclusive - int(NextUInt() % span);
    }
    const std::uint32_t span = std::uint32_t(std::int64_t(maxExclusive) - minInclusive);
    return int(std::int64_t(minInclusive) + NextUInt() % span);
}

float Random::Value()
{
    // 23 random bits mapped onto [0, 1] with both ends reachable.
    return float(NextUInt() & 0x7FFFFFu) / float(0x7FFFFFu);
}

float Random::Range(float minInclusive, float maxInclusive)
{
    const float t = Value();
    return minInclusive + (maxInclusive - minInclusive) * t;
}

} // namespace engine

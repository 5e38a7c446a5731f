#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace engine {

Random::State& Random::Current()
{
    return Engine::Current().RandomState();
}

Random::State Random::Seeded(std::uint32_t seed)
{
    // Spread the seed over the four words with the usual Mersenne-style recurrence.
    State s;
    s.x = seed;
    s.y = s.x * 1812433253u + 1u;
    s.z = s.y * 1812433253u + 1u;
    s.w = s.z * 1812433253u + 1u;
    return s;
}

void Random::InitState(std::uint32_t seed)
{
    Current() = Seeded(seed);
}

Random::State Random::GetState()
{
    return Current();
}

void Random::SetState(State s)
{
    Current() = s;
}

std::uint32_t Random::NextUInt()
{
    State& s = Current();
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

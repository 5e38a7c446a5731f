// Per-game state owned by the engine: the clocks, the generator and EngineLocal values start fresh with every
// engine and end with it.
#include "engine/core/Engine.h"
#include "engine/core/EngineLocal.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> g_lifetimes;

struct Tally
{
    int count = 0;
};

// Takes the engine it belongs to; records its end so the test sees the order.
struct Named
{
    explicit Named(Engine& engine) : seed(engine.Config().seed) { g_lifetimes.push_back("made " + Tag()); }
    ~Named() { g_lifetimes.push_back("ended " + Tag()); }
    std::string Tag() const { return "named(" + std::to_string(seed) + ")"; }
    std::uint32_t seed;
};

struct Other
{
    Other() { g_lifetimes.push_back("made other"); }
    ~Other() { g_lifetimes.push_back("ended other"); }
};

std::vector<std::uint32_t> Draws(int n)
{
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i)
        out.push_back(Random::NextUInt());
    return out;
}

TEST(EngineState, ClocksStartFreshWithEveryEngineAndReadIdleWithoutOne)
{
    {
        EngineConfig config;
        config.fixedDeltaTime = 0.0625f;
        Engine first(config);
        Time::SetTimeScale(0.5f);
        Time::SetTargetFrameRate(30);
        first.Frame(0.25);
        first.Frame(0.25);
        EXPECT_EQ(Time::FrameCount(), 2);
        EXPECT_DOUBLE_EQ(Time::GameTime(), 0.25);
        EXPECT_EQ(Time::FixedStepCount(), 4);
        EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.0625f);
    }
    // No engine: the clocks of one that has not run (and nothing of the last one).
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::GameTime(), 0.0);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);

    Engine second;
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Time::TargetFrameRate(), -1);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    second.Frame(0.1);
    EXPECT_DOUBLE_EQ(Time::GameTime(), 0.1);
    EXPECT_EQ(Time::FixedStepCount(), 5);
}

TEST(EngineState, EveryEngineDrawsFromItsOwnSeed)
{
    EngineConfig config;
    config.seed = 99;
    std::vector<std::uint32_t> firstRun;
    {
        Engine first(config);
        firstRun = Draws(8);
    }
    {
        Engine second(config);
        EXPECT_EQ(Draws(8), firstRun); // not the continuation of the first engine's sequence
    }
    config.seed = 100;
    Engine other(config);
    EXPECT_NE(Draws(8), firstRun);
}

TEST(EngineState, EngineLocalIsMadeOnFirstUseAndEndsWithItsEngineInReverseOrderOfCreation)
{
    g_lifetimes.clear();
    {
        EngineConfig config;
        config.seed = 5;
        Engine engine(config);
        EXPECT_EQ(EngineLocal<Tally>::Find(), nullptr);
        EngineLocal<Tally>::Get().count += 2;
        EXPECT_EQ(EngineLocal<Tally>::Find(), &EngineLocal<Tally>::Get());
        EXPECT_EQ(EngineLocal<Named>::Get().seed, 5u); // made from its engine
        EngineLocal<Other>::Get();
        EXPECT_EQ(EngineLocal<Tally>::Get().count, 2);
    }
    EXPECT_EQ(g_lifetimes, (std::vector<std::string>{"made named(5)", "made other", "ended other", "ended named(5)"}));
    EXPECT_EQ(EngineLocal<Tally>::Find(), nullptr);

    // The next engine meets the types in the opposite order; its values are its own and end in its order.
    g_lifetimes.clear();
    {
        Engine engine;
        EXPECT_EQ(EngineLocal<Tally>::Get().count, 0);
        EngineLocal<Other>::Get();
        EngineLocal<Named>::Get();
    }
    EXPECT_EQ(g_lifetimes, (std::vector<std::string>{"made other", "made named(1)", "ended named(1)", "ended other"}));
}

} // namespace

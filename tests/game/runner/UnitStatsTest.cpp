// The bounded stats and the runner's stat set: clamping (lower bound first), the Changed event, the -454 marker.
#include "game/runner/UnitStats.h"
#include "engine/core/Log.h"
#include "game/runner/ChangingStat.h"
#include "game/runner/ChangingStatWithAffectionMultiplier.h"
#include "game/runner/SettingStat.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

using namespace Talvex::Runner;

// One operation on a freshly built stat. `make` is a factory because GoogleTest copies its
// parameters and a `unique_ptr` cannot be copied; it also gives each test a stat of its own.
struct StatCase
{
    std::string name;
    std::function<std::unique_ptr<IStat>()> make;
    bool affect; // AffectStat, else SetStat
    float amount;
    float expected;
};

void PrintTo(const StatCase& c, std::ostream* os)
{
    *os << c.name;
}

class BoundedStats : public ::testing::TestWithParam<StatCase>
{};

// Both ways of changing a stat must end inside the bounds and raise the event exactly once, even
// when the value stays the same.
TEST_P(BoundedStats, ClampAndAlwaysRaiseChanged)
{
    const StatCase& c = GetParam();
    std::unique_ptr<IStat> stat = c.make();
    int changed = 0;
    // The subscription is kept in a named variable so that it lasts through the call under test.
    // It is made after the stat is built, so it counts only what that call raises.
    engine::Subscription s = stat->Changed().Subscribe([&] { ++changed; });
    if (c.affect)
        stat->AffectStat(c.amount);
    else
        stat->SetStat(c.amount);
    EXPECT_FLOAT_EQ(stat->StatAmount(), c.expected);
    EXPECT_EQ(changed, 1);
}

// The multiplier is not a constructor argument and starts at 0, so it has to be set before an
// affect has any effect. The "MultiplierZeroUntilSet" case bypasses this helper to show that.
std::unique_ptr<IStat> Multiplied(float value, float min, float max, float multiplier)
{
    auto stat = std::make_unique<ChangingStatWithAffectionMultiplier>(value, min, max);
    stat->SetAffectionMultiplier(multiplier);
    return stat;
}

// With a multiplier the amount is scaled and added: 1.5 - 100 * 0.01 = 0.5 is raised to the
// minimum 1.2, and 2 + 10 * 0.01 = 2.1 stays. A `SettingStat` takes the amount as its new value,
// so 15 becomes 10 and -3 becomes 0. A `ChangingStat` adds it unscaled: 9 + 5 = 14 stops at 10.
// With the bounds reversed, 4 + 1 = 5 gives the minimum, 10. `SetStat` ignores the multiplier, so
// 7 is merely cut to 3.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BoundedStats,
    ::testing::Values(StatCase{"MultipliedDropStopsAtMinimum", [] { return Multiplied(1.5f, 1.2f, 100.0f, 0.01f); },
                               true, -100.0f, 1.2f},
                      StatCase{"MultipliedGainIsScaled", [] { return Multiplied(2.0f, 1.6f, 100.0f, 0.01f); }, true,
                               10.0f, 2.1f},
                      StatCase{"MultiplierZeroUntilSet",
                               [] { return std::make_unique<ChangingStatWithAffectionMultiplier>(2.0f, 0.0f, 10.0f); },
                               true, 50.0f, 2.0f},
                      StatCase{"SettingAboveMaximum", [] { return std::make_unique<SettingStat>(5.0f, 0.0f, 10.0f); },
                               true, 15.0f, 10.0f},
                      StatCase{"SettingBelowMinimum", [] { return std::make_unique<SettingStat>(5.0f, 0.0f, 10.0f); },
                               true, -3.0f, 0.0f},
                      StatCase{"ChangingStopsAtMaximum",
                               [] { return std::make_unique<ChangingStat>(9.0f, 0.0f, 10.0f); }, true, 5.0f, 10.0f},
                      StatCase{"UnchangedValueStillNotifies",
                               [] { return std::make_unique<ChangingStat>(4.0f, 0.0f, 10.0f); }, true, 0.0f, 4.0f},
                      StatCase{"ReversedBoundsGiveMinimum",
                               [] { return std::make_unique<ChangingStat>(4.0f, 10.0f, 0.0f); }, true, 1.0f, 10.0f},
                      StatCase{"SetStatClamps", [] { return Multiplied(1.0f, 0.5f, 3.0f, 0.01f); }, false, 7.0f, 3.0f}),
    [](const auto& tested) { return tested.param.name; });

// Clamping and the event belong to `AffectStat` and `SetStat`. A value given to the constructor or
// to `SetStatAmount` is stored as it is, here 50 above the maximum of 10 and then -5 below the
// minimum of 0.
TEST(BoundedStat, ConstructorAndDirectWritesNeitherClampNorNotify)
{
    ChangingStat stat(50.0f, 0.0f, 10.0f);
    int changed = 0;
    engine::Subscription s = stat.Changed().Subscribe([&] { ++changed; });
    EXPECT_FLOAT_EQ(stat.StatAmount(), 50.0f);
    stat.SetStatAmount(-5.0f);
    EXPECT_FLOAT_EQ(stat.StatAmount(), -5.0f);
    EXPECT_EQ(changed, 0);
}

TEST(UnitStats, NewSetStartsAtTheCoefficientsWithEightyPercentFloors)
{
    UnitStats stats(2.0f, 10.0f, 0.01f, 0.1f);
    EXPECT_FLOAT_EQ(stats.GetStatByType(StatType::FireRate), 2.0f);
    EXPECT_FLOAT_EQ(stats.GetStat(StatType::FireRate)->MinValue(), 1.6f);
    EXPECT_FLOAT_EQ(stats.GetStatByType(StatType::Range), 10.0f);
    EXPECT_FLOAT_EQ(stats.GetStat(StatType::Range)->MinValue(), 8.0f);
    EXPECT_FLOAT_EQ(stats.GetStat(StatType::Range)->MaxValue(), 2147483648.0f);
}

// The last two constructor arguments scale the amounts for fire rate and range. A change of 10
// adds 10 * 0.01 = 0.1 to one and 10 * 0.1 = 1 to the other. A change of -500 would give 2.1 - 5 =
// -2.9 and 11 - 50 = -39, so both stop at their minimums.
TEST(UnitStats, GateAmountsAreScaledPerStatAndFloored)
{
    UnitStats stats(2.0f, 10.0f, 0.01f, 0.1f);
    stats.ChangeStatByType(StatType::FireRate, 10.0f);
    stats.ChangeStatByType(StatType::Range, 10.0f);
    EXPECT_FLOAT_EQ(stats.GetStatByType(StatType::FireRate), 2.1f);
    EXPECT_FLOAT_EQ(stats.GetStatByType(StatType::Range), 11.0f);
    stats.ChangeStatByType(StatType::FireRate, -500.0f);
    stats.ChangeStatByType(StatType::Range, -500.0f);
    EXPECT_FLOAT_EQ(stats.GetStatByType(StatType::FireRate), 1.6f);
    EXPECT_FLOAT_EQ(stats.GetStatByType(StatType::Range), 8.0f);
}

// Passing `invalidNumber` for a bound means "keep the present one", so each side can be changed
// alone. The second call must also preserve the 5 set by the first, not bring back the initial
// maximum.
TEST(UnitStats, SetStatRangeLeavesMarkedBoundsAlone)
{
    UnitStats stats(2.0f, 10.0f, 0.01f, 0.1f);
    IStat& fireRate = *stats.GetStat(StatType::FireRate);
    stats.SetStatRange(StatType::FireRate, UnitStats::invalidNumber, 5.0f);
    EXPECT_FLOAT_EQ(fireRate.MinValue(), 1.6f);
    EXPECT_FLOAT_EQ(fireRate.MaxValue(), 5.0f);
    stats.SetStatRange(StatType::FireRate, 1.0f, UnitStats::invalidNumber);
    EXPECT_FLOAT_EQ(fireRate.MinValue(), 1.0f);
    EXPECT_FLOAT_EQ(fireRate.MaxValue(), 5.0f);
}

// This goes straight to the stored value: 1000 stays above the maximum of 20 and no event is
// raised. Code that relies on the bounds or on `Changed` has to go through a clamping call
// instead.
TEST(UnitStats, SetStatByTypeStoresAboveTheMaximumSilently)
{
    UnitStats stats(2.0f, 10.0f, 0.01f, 0.1f);
    stats.SetStatRange(StatType::Range, UnitStats::invalidNumber, 20.0f);
    int changed = 0;
    engine::Subscription s = stats.GetStat(StatType::Range)->Changed().Subscribe([&] { ++changed; });
    stats.SetStatByType(StatType::Range, 1000.0f);
    EXPECT_FLOAT_EQ(stats.GetStatByType(StatType::Range), 1000.0f);
    EXPECT_EQ(changed, 0);
}

TEST(UnitStats, KindsItDoesNotHoldAreIgnored)
{
    // Four kinds with two misuses each, one change and one read, give the 8 lines expected below.
    // `HoldsStat` must stay silent, as must the reads of fire rate and range, or the count would
    // be off.
    int lines = 0;
    engine::ScopedLogSink sink([&](engine::LogChannel, std::string_view) { ++lines; });
    UnitStats stats(2.0f, 10.0f, 0.01f, 0.1f);
    for (StatType kind : {StatType::MovementSpeed, StatType::AttackPower, StatType::Coin, StatType::Year}) {
        EXPECT_FALSE(stats.HoldsStat(kind));
        stats.ChangeStatByType(kind, 10.0f);
        EXPECT_EQ(stats.GetStatByType(kind), 0.0f);
    }
    EXPECT_FLOAT_EQ(stats.GetStatByType(StatType::FireRate), 2.0f);
    EXPECT_FLOAT_EQ(stats.GetStatByType(StatType::Range), 10.0f);
    EXPECT_EQ(lines, 8) << "each misuse is reported";
}

} // namespace

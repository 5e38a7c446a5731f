/*
 * Exercises the stat classes that hold one plain value, directly and without an engine, registry
 * or store. Set checks the type of the new value, clamps it where the kind has bounds, and
 * compares it with Current. Only a difference is stored, marks the stat dirty, raises Changed and
 * makes Set return true. Constructors and Reconstruct put a value in place without going through
 * those steps, so a stat can start outside its bounds and stay clean.
 */
#include "game/persistence/velstats/BoolStat.h"
#include "game/persistence/velstats/DateStat.h"
#include "game/persistence/velstats/FloatStat.h"
#include "game/persistence/velstats/IntStat.h"
#include "game/persistence/velstats/LongStat.h"
#include "game/persistence/velstats/StringStat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace VelStats;

namespace {

// start goes to the constructor and value to Set. The single flag changed is the expected answer
// for three signals: the return value, the dirty flag and whether Changed was raised.
struct IntSetCase
{
    std::int32_t min, max, start, value;
    std::int32_t expected;
    bool changed;
};

class IntStatSet : public ::testing::TestWithParam<IntSetCase>
{};

TEST_P(IntStatSet, ClampsToTheBoundsAndReportsWhetherTheValueChanged)
{
    const IntSetCase& c = GetParam();
    IntStat stat(c.min, c.max, c.start);
    int raised = 0;
    engine::Subscription s = stat.Changed.Subscribe([&] { ++raised; });
    EXPECT_EQ(stat.Set(c.value), c.changed);
    EXPECT_EQ(stat.Current, c.expected);
    EXPECT_EQ(stat.IsDirty(), c.changed);
    EXPECT_EQ(raised, c.changed ? 1 : 0);
}

constexpr std::int32_t IntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t IntMax = std::numeric_limits<std::int32_t>::max();

// The comparison comes after clamping. With bounds 1 to 5 and 5 held, 9 becomes 5 and counts as no
// change; with 9 held since construction, the same 9 becomes 5 and does count.
INSTANTIATE_TEST_SUITE_P(Cases, IntStatSet,
                         ::testing::Values(IntSetCase{1, 5, 1, 7, 5, true},  // above: the maximum
                                           IntSetCase{1, 5, 5, -3, 1, true}, // below: the minimum
                                           IntSetCase{1, 5, 3, 3, 3, false}, // the value already held
                                           IntSetCase{1, 5, 5, 9, 5, false}, // clamped onto the value held
                                           IntSetCase{1, 5, 9, 9, 5, true},  // out of bounds since construction
                                           IntSetCase{5, 1, 3, 3, 5, true},  // min above max: min wins
                                           IntSetCase{0, IntMax, 0, IntMax, IntMax, true},
                                           IntSetCase{IntMin, IntMax, 0, IntMin, IntMin, true}));

// A value passed to a constructor is kept as it is, so 9 stays in a stat bounded by 5 until the
// next Set. A date stat built without arguments starts at the smallest tick.
TEST(StatKinds, ConstructorsNeverClampAndTwoArgumentFormsStartAtTheMinimum)
{
    EXPECT_EQ(IntStat(1, 5, 9).Current, 9);
    EXPECT_EQ(IntStat(-1, 5).Current, -1);
    EXPECT_EQ(LongStat(3, 5).Current, 3);
    EXPECT_EQ(FloatStat(0.5f, 1.0f).Current, 0.5f);
    const DateStat date;
    EXPECT_EQ(date.Current, DateTime::MinTicks);
    EXPECT_EQ(date.Min, 0);
    EXPECT_EQ(date.Max, 3155378975999999999);
    EXPECT_FALSE(IntStat(1, 5).IsDirty());
}

TEST(StatKinds, ChangedIsRaisedAfterTheValueIsStoredAndOncePerSuccessfulSet)
{
    IntStat stat(0, 100);
    std::vector<std::int32_t> seen;
    // The callback reads Current itself, so it would record the old values 0 and 10 if Changed
    // were raised before the value was stored.
    engine::Subscription s = stat.Changed.Subscribe([&] { seen.push_back(stat.Current); });
    stat.Set(10);
    stat.Set(10);
    stat.Set(20);
    EXPECT_EQ(seen, (std::vector<std::int32_t>{10, 20}));
}

TEST(StatKinds, SettingTheDirtyFlagRaisesChangedEvenWhenAlreadyDirtyAndClearingRaisesNothing)
{
    BoolStat stat(false);
    int raised = 0;
    engine::Subscription s = stat.Changed.Subscribe([&] { ++raised; });
    // Each call with true raises Changed, whatever the flag was before, hence two in all. Saving
    // relies on the silent false: clearing the flag must not look like a new change to
    // subscribers.
    stat.SetIsDirty(true);
    stat.SetIsDirty(true);
    stat.SetIsDirty(false);
    EXPECT_EQ(raised, 2);
    EXPECT_FALSE(stat.IsDirty());
}

// Nextafter gives the closest float above 1, and even that step counts as a change. NaN is unequal
// to everything, itself included, so setting it twice reports two changes.
TEST(StatKinds, FloatEqualityIsExactAndNanAlwaysCountsAsAChange)
{
    FloatStat stat(-10.0f, std::numeric_limits<float>::max(), 1.0f);
    EXPECT_FALSE(stat.Set(1.0f));
    EXPECT_TRUE(stat.Set(std::nextafter(1.0f, 2.0f)));
    // Infinity exceeds the upper bound and is lowered to the largest finite float.
    EXPECT_TRUE(stat.Set(std::numeric_limits<float>::infinity()));
    EXPECT_EQ(stat.Current, std::numeric_limits<float>::max());
    EXPECT_TRUE(stat.Set(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(stat.Set(std::numeric_limits<float>::quiet_NaN()));
    // Negative zero differs from the NaN held before it, but equals the positive zero set next, so
    // only the first of the two is a change.
    EXPECT_TRUE(stat.Set(-0.0f));
    EXPECT_FALSE(stat.Set(0.0f));
}

// 1 << 40 does not fit in 32 bits, so it would be lost if the value were narrowed on its way in or
// out. The bounds work as for ints: -5 becomes 0.
TEST(StatKinds, LongStatKeepsSixtyFourBitValues)
{
    LongStat stat(0, std::numeric_limits<std::int64_t>::max());
    EXPECT_TRUE(stat.Set(std::int64_t{1} << 40));
    EXPECT_EQ(stat.Get<std::int64_t>(), std::int64_t{1} << 40);
    EXPECT_TRUE(stat.Set(std::int64_t{-5}));
    EXPECT_EQ(stat.Current, 0);
}

TEST(StatKinds, BoolAndStringStatsReportChangesOnly)
{
    BoolStat flag(true);
    EXPECT_FALSE(flag.Set(true));
    EXPECT_TRUE(flag.Set(false));
    EXPECT_FALSE(flag.Get<bool>());

    StringStat text("abc");
    EXPECT_FALSE(text.Set("abc"));
    EXPECT_TRUE(text.Set("ABC")); // ordinal: case matters
    EXPECT_TRUE(text.Set(std::string()));
    EXPECT_EQ(text.Get<std::string>(), "");
}

// Only the ticks are stored. The kind is dropped on Set, so it plays no part in the comparison and
// a UTC date reads back as Unspecified.
TEST(StatKinds, DateStatKeepsTicksAndReadsBackAsUnspecified)
{
    DateStat stat;
    const DateTime utc = DateTime::FromDate(2024, 2, 29, 23, 59, 58, DateTimeKind::Utc);
    EXPECT_TRUE(stat.Set(utc));
    EXPECT_EQ(stat.Current, utc.Ticks());
    EXPECT_FALSE(stat.Set(DateTime(utc.Ticks(), DateTimeKind::Local))); // same instant, other kind
    const DateTime read = stat.Get<DateTime>();
    EXPECT_EQ(read.Ticks(), utc.Ticks());
    EXPECT_EQ(read.Kind(), DateTimeKind::Unspecified);
}

// The constructor accepts -1, and the failure comes when Get has to turn it into a DateTime. A
// valid Set repairs the stat: the first day of year 1 is tick 0.
TEST(StatKinds, DateStatBuiltOutsideTheRangeFailsOnlyWhenRead)
{
    DateStat stat(-1);
    EXPECT_THROW((void)stat.Get<DateTime>(), std::out_of_range);
    EXPECT_TRUE(stat.Set(DateTime::FromDate(1, 1, 1)));
    EXPECT_EQ(stat.Current, 0);
}

// Types must match exactly, with no widening or rounding: 4.0f is refused although the stat
// already holds 4. A date stat refuses a plain int64 as well, even though ticks are what it
// stores.
TEST(StatKinds, AValueOfAnotherTypeIsAnInvalidCastAndChangesNothing)
{
    IntStat number(0, 10, 4);
    EXPECT_THROW((void)number.Get<float>(), InvalidCastException);
    EXPECT_THROW((void)number.Get<std::int64_t>(), InvalidCastException);
    EXPECT_THROW(number.Set(4.0f), InvalidCastException);
    EXPECT_THROW(number.Set(true), InvalidCastException);
    EXPECT_EQ(number.Current, 4);
    EXPECT_FALSE(number.IsDirty());

    BoolStat flag(false);
    EXPECT_THROW(flag.Set(1), InvalidCastException);
    StringStat text("");
    EXPECT_THROW(text.Set(DateTime()), InvalidCastException);
    DateStat date;
    EXPECT_THROW(date.Set(std::int64_t{5}), InvalidCastException);
}

// The names describe the type that Get hands out, so a date stat reports DateTime and not the
// int64 behind it.
TEST(StatKinds, ReportTheTypeTheyHold)
{
    EXPECT_EQ(HeldTypeName(IntStat(0, 1).GetStatType()), "int32");
    EXPECT_EQ(HeldTypeName(FloatStat(0, 1).GetStatType()), "float");
    EXPECT_EQ(HeldTypeName(LongStat(0, 1).GetStatType()), "int64");
    EXPECT_EQ(HeldTypeName(BoolStat(false).GetStatType()), "bool");
    EXPECT_EQ(HeldTypeName(StringStat("").GetStatType()), "string");
    EXPECT_EQ(HeldTypeName(DateStat().GetStatType()), "DateTime");
}

// Reconstruct takes over text that is already stored. Marking the stat dirty or raising Changed
// here would make a freshly loaded value look like an edit that still has to be saved.
TEST(StatKinds, StringReconstructTakesTheTextWithoutMarkingDirty)
{
    StringStat text("a");
    int raised = 0;
    engine::Subscription s = text.Changed.Subscribe([&] { ++raised; });
    EXPECT_TRUE(text.Reconstruct("b"));
    EXPECT_EQ(text.Current, "b");
    EXPECT_FALSE(text.IsDirty());
    EXPECT_EQ(raised, 0);
}

} // namespace

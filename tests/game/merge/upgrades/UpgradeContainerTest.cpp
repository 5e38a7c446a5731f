// The upgrade model: the formula price past the AddBullet table, the Year ramps, the purchase rules and the
// clamping of stored levels that lie outside their tables.
#include "UpgradeTestSupport.h"

#include "game/merge/model/Constants.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/StatKeys.h"

#include <algorithm>
#include <limits>
#include <ostream>
#include <stdexcept>

using Talvex::Merge::UpgradeConfig;
using Talvex::Merge::UpgradeContainer;
using namespace upgrades_test;

namespace {

// Exercises the upgrade model through a fixture: a test puts coins and levels into the store,
// starts a container on small or shipped tables, then reads prices and coefficients or buys. A
// purchase is checked from several sides, namely the coins left, the new level, the UpgradedStat
// event and the logged purchase line. The remaining tests cover prices beyond the AddBullet table,
// the rewriting of Year coefficients from anchors, and stored levels below 1 or past the last row.
// Seeded values go into the store before Start.
struct FormulaCase
{
    float lastPrice;
    int storedLevel;
    float expectedPrice;
};
void PrintTo(const FormulaCase& c, std::ostream* os)
{
    *os << "last price " << c.lastPrice << ", level " << c.storedLevel;
}

class AddBulletFormula : public UpgradeFixture, public ::testing::WithParamInterface<FormulaCase>
{};

// Level 10 is still the last table row and gives its price unchanged; the formula begins at level
// 11. With a last price of 600, the 33 levels up to 43 add 593 coins, about 18 a level, while
// levels 44 to 50 add 36, or 6 a level. Levels 43 and 44 therefore lie on either side of the
// change of step.
TEST_P(AddBulletFormula, PricesPastTheTableFollowTheTwoStepFormula)
{
    UpgradeConfig config = SmallTables();
    // Ten rows in which only the last price varies, because that is the price the formula builds
    // on.
    std::vector<float> prices{10, 20, 30, 40, 50, 60, 70, 80, 90, GetParam().lastPrice};
    config.upgradeDictionary.Set(UpgradeType::AddBullet, Rows(prices));
    store.SetInt(Talvex::Persistence::StatKeys::AddBulletLevel, GetParam().storedLevel);
    UpgradeContainer& container = Start(config);

    EXPECT_EQ(container.GetPriceOfUpgradeType(UpgradeType::AddBullet, GetParam().storedLevel),
              GetParam().expectedPrice);
}

// 1.03 in 32-bit float lies just below 1.03 and the result is truncated, hence 105 rather than 106.
INSTANTIATE_TEST_SUITE_P(TenRows, AddBulletFormula,
                         ::testing::Values(FormulaCase{100, 10, 100}, FormulaCase{100, 11, 103},
                                           FormulaCase{100, 12, 105}, FormulaCase{100, 13, 108},
                                           FormulaCase{600, 43, 1193}, FormulaCase{600, 44, 1206},
                                           FormulaCase{600, 50, 1242}));

// Uses the parameterised fixture as a plain one. Such tests must not call GetParam, which has a
// value only inside TEST_P.
TEST_F(AddBulletFormula, ThresholdLevelIsComputedOnceAndKept)
{
    UpgradeContainer& container = Start();
    // The result counts levels past the table, which agrees with the formula cases: for a base of
    // 600 the steep steps end at level 10 + 33 = 43. This call has to come first, since it fills
    // the cache that the next one reads.
    EXPECT_EQ(container.GetLevelOfThreshold(600.0f), 33);
    // Cached: another base price no longer changes it.
    EXPECT_EQ(container.GetLevelOfThreshold(100.0f), 33);
}

// The largest base price the data allows at the largest stored level: the formula's price leaves the integer
// range, and the price in coins saturates instead of converting out of range.
TEST_F(AddBulletFormula, HugestPriceInCoinsSaturates)
{
    constexpr std::int32_t Highest = Talvex::Persistence::PlayerData::MaxLevel;
    UpgradeConfig config = SmallTables();
    // All ten rows cost the maximum, so both the base of the formula and an ordinary table row are
    // tested at the limit.
    std::vector<float> prices(10, Talvex::Merge::MaxUpgradePrice);
    config.upgradeDictionary.Set(UpgradeType::AddBullet, Rows(prices));
    store.SetInt(Talvex::Persistence::StatKeys::AddBulletLevel, Highest);
    UpgradeContainer& container = Start(config);
    EXPECT_EQ(container.GetCoinPriceOfUpgradeType(UpgradeType::AddBullet, Highest),
              std::numeric_limits<std::int32_t>::max());
    // A level inside the table is not saturated: one billion fits a 32-bit integer and is exact as
    // a float.
    EXPECT_EQ(container.GetCoinPriceOfUpgradeType(UpgradeType::AddBullet, 3), 1'000'000'000);
}

TEST_F(AddBulletFormula, HugeStoredLevelSaturatesInsteadOfOverflowing)
{
    constexpr std::int32_t Highest = Talvex::Persistence::PlayerData::MaxLevel;
    store.SetInt(Talvex::Persistence::StatKeys::AddBulletLevel, Highest);
    UpgradeContainer& container = Start();
    const float price = container.GetPriceOfUpgradeType(UpgradeType::AddBullet, Highest);
    EXPECT_GT(price, 1200.0f);
    // The limit is compared as a float, where 2147483647 rounds to 2147483648.
    EXPECT_LE(price, 2147483647.0f);
}

TEST_F(UpgradeFixture, YearAnchorsRampInBlocksAndTheDuplicateIsDropped)
{
    UpgradeConfig config = SmallTables();
    std::vector<float> prices(26), coefs(26);
    for (int i = 0; i < 26; ++i) {
        prices[i] = 25.0f + 3.0f * i;
        // Values from 1000 up mark the rows the rewrite leaves alone, so 1024 and 1025 in the
        // result can be traced back to rows 24 and 25, counted from zero.
        coefs[i] = 1000.0f + i;
    }
    config.upgradeDictionary.Set(UpgradeType::Year, Rows(prices, coefs));
    UpgradeContainer& container = Start(config);

    container.SetUpgradeCoefficients(UpgradeType::Year, {70.0f, 150.0f, 300.0f});

    // An anchor closes a block of eight rows. The first block climbs from 0 to 70 in seven steps
    // of 10. The second starts at 70 again, which is the duplicate that gets dropped, and goes on
    // in steps of (150 - 70) / 8 = 10. The third starts at 150 in steps of (300 - 150) / 8 = 18.75
    // and ends at 281.25, one step short of its anchor. The last two rows keep their old values.
    const std::vector<float> expected{0,       10,  20,      30,     40,      50,   60,  70,      80,
                                      90,      100, 110,     120,    130,     140,  150, 168.75f, 187.5f,
                                      206.25f, 225, 243.75f, 262.5f, 281.25f, 1024, 1025};
    // 26 rows less the duplicate.
    ASSERT_EQ(container.GetAmountOfUpgrade(UpgradeType::Year), 25);
    for (int level = 1; level <= 25; ++level)
        EXPECT_FLOAT_EQ(container.GetCoefOfUpgradeType(UpgradeType::Year, level), expected[level - 1])
            << "level " << level;
    // Prices stay with their rows: the dropped row is the ninth.
    EXPECT_EQ(container.GetPriceOfUpgradeType(UpgradeType::Year, 8), 25.0f + 3.0f * 7);
    // Level 9 now costs 52, the price of the former tenth row; the 49 of the dropped row is gone.
    EXPECT_EQ(container.GetPriceOfUpgradeType(UpgradeType::Year, 9), 25.0f + 3.0f * 9);
}

// The rewrite removes the ninth row, so eight rows are one too few. The loader refuses such a
// table in a file, which is why it is set directly here.
TEST_F(UpgradeFixture, YearRewriteOnATooShortTableFailsLoudly)
{
    UpgradeConfig config = SmallTables();
    config.upgradeDictionary.Set(UpgradeType::Year, Rows({1, 2, 3, 4, 5, 6, 7, 8}));
    UpgradeContainer& container = Start(config);
    EXPECT_THROW(container.SetUpgradeCoefficients(UpgradeType::Year, {10.0f}), std::out_of_range);
}

TEST_F(UpgradeFixture, PurchaseWithExactlyThePriceSucceedsAndAnnouncesIt)
{
    // Exactly the price of level 2, so a comparison that demanded more coins than the price would
    // fail here.
    store.SetInt(Talvex::Persistence::StatKeys::CurrencyAmount, 20);
    store.SetInt(Talvex::Persistence::StatKeys::AttackSpeedLevel, 2);
    UpgradeContainer& container = Start();
    std::vector<UpgradeType> upgraded;
    // Subscribed after Start and before the purchase, so the list holds what the purchase itself
    // raises.
    auto sub = UpgradeContainer::UpgradedStat.Subscribe([&](UpgradeType t) { upgraded.push_back(t); });

    EXPECT_TRUE(container.TryUpgradeByType(UpgradeType::AttackSpeed));

    EXPECT_EQ(Player().CurrencyAmount(), 0);
    EXPECT_EQ(Player().AttackSpeedLevel(), 3);
    EXPECT_EQ(upgraded, std::vector<UpgradeType>{UpgradeType::AttackSpeed});
    // The logged price is the one paid at level 2, whereas the logged level is the one reached, 3.
    EXPECT_NE(engine::EventLog::Captured().find(R"("type":"purchase","upgrade":"AttackSpeed","price":20,"level":3)"),
              std::string::npos)
        << engine::EventLog::Captured();
}

// One purchase that must fail. The stored level must be at least 1, because the test expects to
// read it back unchanged and lower levels read as 1.
struct RefusalCase
{
    const char* name;
    UpgradeType type;
    int coins;
    int storedLevel;
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefusedPurchase : public UpgradeFixture, public ::testing::WithParamInterface<RefusalCase>
{};

TEST_P(RefusedPurchase, ChargesNothingAndChangesNothing)
{
    const RefusalCase& c = GetParam();
    store.SetInt(Talvex::Persistence::StatKeys::CurrencyAmount, c.coins);
    // Only Slot and AttackRange have their keys chosen here. A case for another kind would store
    // its level under AttackRange, so it needs its own branch.
    const std::string_view key = c.type == UpgradeType::Slot ? Talvex::Persistence::StatKeys::SlotLevel
                                                             : Talvex::Persistence::StatKeys::AttackRangeLevel;
    store.SetInt(key, c.storedLevel);
    UpgradeContainer& container = Start();
    int raised = 0;
    auto sub = UpgradeContainer::UpgradedStat.Subscribe([&](UpgradeType) { ++raised; });

    EXPECT_FALSE(container.TryUpgradeByType(c.type));

    EXPECT_EQ(Player().CurrencyAmount(), c.coins);
    // Coins, level, event and log are checked separately, since a refusal that came too late could
    // leave a trace in just one of them.
    EXPECT_EQ(container.GetLevelOfUpgrade(c.type), c.storedLevel);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(CountEvents("purchase"), 0u);
}

// Slot has three levels in the small tables, so level 3 is refused whatever the coins. AttackRange
// costs 15 at level 1, which makes 14 coins the closest miss.
INSTANTIATE_TEST_SUITE_P(Rules, RefusedPurchase,
                         ::testing::Values(RefusalCase{"MaxedWithEnoughCoins", UpgradeType::Slot, 10000, 3},
                                           RefusalCase{"MaxedAndUnaffordable", UpgradeType::Slot, 10, 3},
                                           RefusalCase{"OneCoinShort", UpgradeType::AttackRange, 14, 1},
                                           RefusalCase{"NoCoins", UpgradeType::AttackRange, 0, 2}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Level 12 lies past the ten rows, where another kind would be refused as maxed. The price is the
// 105 of the formula case with last price 100.
TEST_F(UpgradeFixture, AddBulletHasNoMaximumAndPaysTheFormulaPrice)
{
    store.SetInt(Talvex::Persistence::StatKeys::CurrencyAmount, 1000);
    store.SetInt(Talvex::Persistence::StatKeys::AddBulletLevel, 12);
    UpgradeContainer& container = Start();

    EXPECT_TRUE(container.TryUpgradeByType(UpgradeType::AddBullet));

    EXPECT_EQ(Player().CurrencyAmount(), 1000 - 105);
    EXPECT_EQ(Player().AddBulletLevel(), 13);
}

TEST_F(UpgradeFixture, MissingKindIsAnIndexingError)
{
    UpgradeConfig config = SmallTables();
    // The loader does not let a config without a kind through, so the table is removed in memory.
    // Start must still succeed; the error belongs to the lookup.
    config.upgradeDictionary.Remove(UpgradeType::AttackRange);
    UpgradeContainer& container = Start(config);
    EXPECT_THROW(container.GetCoefOfUpgradeType(UpgradeType::AttackRange, 1), std::out_of_range);
    EXPECT_THROW(container.GetAmountOfUpgrade(UpgradeType::AttackRange), std::out_of_range);
}

// Stored levels come from the store as they were written, bypassing the stats' minimum, and the finish line writes
// whole weapon models into YearLevel without looking at the table's length.
struct StoredLevelCase
{
    const char* name;
    UpgradeType type;
    std::string_view key;
    int storedLevel;
    float expectedCoef;
    float expectedPrice;
};

void PrintTo(const StoredLevelCase& c, std::ostream* os)
{
    *os << c.name;
}

class StoredLevelOutsideTable : public UpgradeFixture, public ::testing::WithParamInterface<StoredLevelCase>
{};

// Four reads of the same bad level must leave a single warning, so that repeated lookups do not
// flood the log.
TEST_P(StoredLevelOutsideTable, ReadsTheNearestRowWithOneWarning)
{
    const StoredLevelCase& c = GetParam();
    store.SetInt(c.key, c.storedLevel);
    UpgradeContainer& container = Start();
    // Opened after Start, so that the count covers the lookups alone.
    WarningCapture log;

    // Corrected at the lower end only: -4 reads as 1, but 500 stays 500 and is brought down to the
    // last row when a table is read.
    EXPECT_EQ(container.GetLevelOfUpgrade(c.type), std::max(c.storedLevel, 1));
    EXPECT_FLOAT_EQ(container.GetCurrentCoefOfUpgradeType(c.type), c.expectedCoef);
    EXPECT_FLOAT_EQ(container.GetPriceOfUpgradeType(c.type, c.storedLevel), c.expectedPrice);
    EXPECT_FLOAT_EQ(container.GetCoefOfUpgradeType(c.type, c.storedLevel), c.expectedCoef);

    ASSERT_EQ(log.warnings.size(), 1u);
    // The warning names the level as stored, for example -4, and not the row that was used
    // instead.
    EXPECT_NE(log.warnings[0].find("UpgradeContainer: level " + std::to_string(c.storedLevel)), std::string::npos)
        << log.warnings[0];
}

// Levels 0 and -4 must give the first row, and levels 500 and 99 the last.
INSTANTIATE_TEST_SUITE_P(
    Clamped, StoredLevelOutsideTable,
    ::testing::Values(
        StoredLevelCase{"YearZero", UpgradeType::Year, Talvex::Persistence::StatKeys::YearLevel, 0, 0.0f, 5.0f},
        StoredLevelCase{"YearPastTable", UpgradeType::Year, Talvex::Persistence::StatKeys::YearLevel, 500, 9.0f, 14.0f},
        StoredLevelCase{"SlotPastTable", UpgradeType::Slot, Talvex::Persistence::StatKeys::SlotLevel, 99, 5.0f, 300.0f},
        StoredLevelCase{"AttackSpeedNegative", UpgradeType::AttackSpeed,
                        Talvex::Persistence::StatKeys::AttackSpeedLevel, -4, 1.0f, 10.0f}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(UpgradeFixture, PurchasesFromStoredLevelsOutsideTheTable)
{
    store.SetInt(Talvex::Persistence::StatKeys::CurrencyAmount, 1000);
    store.SetInt(Talvex::Persistence::StatKeys::YearLevel, 500);
    store.SetInt(Talvex::Persistence::StatKeys::SlotLevel, 0);
    UpgradeContainer& container = Start();
    WarningCapture log;

    // Past the maximum: refused as any maxed kind, nothing charged.
    EXPECT_FALSE(container.TryUpgradeByType(UpgradeType::Year));
    EXPECT_EQ(Player().CurrencyAmount(), 1000);
    // The refusal does not pull the stored level back to the table's end either.
    EXPECT_EQ(Player().YearLevel(), 500);

    // Below the first level: charged the first row's price and raised to the second level.
    EXPECT_TRUE(container.TryUpgradeByType(UpgradeType::Slot));
    EXPECT_EQ(Player().CurrencyAmount(), 900);
    // Adding one to the stored 0 would give 1, which already was the level in effect, and the 100
    // coins would have bought nothing.
    EXPECT_EQ(Player().SlotLevel(), 2);
}

// A damaged store may hold any level below 1: it reads as level 1, is priced as level 1 and bought up to level 2,
// so a purchase always buys a level.
struct LevelBelowOneCase
{
    const char* name;
    UpgradeType type;
    std::string_view key;
    int storedLevel;
    int price; // the first row's
};

void PrintTo(const LevelBelowOneCase& c, std::ostream* os)
{
    *os << c.name;
}

// Repeats the purchase from below the first level for several kinds, including AddBullet, whose
// prices do not end with its table.
class StoredLevelBelowOne : public UpgradeFixture, public ::testing::WithParamInterface<LevelBelowOneCase>
{};

TEST_P(StoredLevelBelowOne, IsBoughtAsLevelOne)
{
    const LevelBelowOneCase& c = GetParam();
    store.SetInt(Talvex::Persistence::StatKeys::CurrencyAmount, 1000);
    store.SetInt(c.key, c.storedLevel);
    UpgradeContainer& container = Start();

    EXPECT_EQ(container.GetLevelOfUpgrade(c.type), 1);
    // ASSERT, because the coins, level and log line below mean nothing without a purchase.
    ASSERT_TRUE(container.TryUpgradeByType(c.type));
    EXPECT_EQ(Player().CurrencyAmount(), 1000 - c.price);
    EXPECT_EQ(container.GetLevelOfUpgrade(c.type), 2);
    // The closing brace pins the level to exactly 2; without it 20 or 21 would match as well.
    EXPECT_NE(engine::EventLog::Captured().find("\"price\":" + std::to_string(c.price) + ",\"level\":2}"),
              std::string::npos)
        << engine::EventLog::Captured();
}

// The lowest int is the hardest case: subtracting 1 to get a row index before raising the level to
// 1 would overflow.
INSTANTIATE_TEST_SUITE_P(Damaged, StoredLevelBelowOne,
                         ::testing::Values(LevelBelowOneCase{"SlotZero", UpgradeType::Slot,
                                                             Talvex::Persistence::StatKeys::SlotLevel, 0, 100},
                                           LevelBelowOneCase{"AttackSpeedNegative", UpgradeType::AttackSpeed,
                                                             Talvex::Persistence::StatKeys::AttackSpeedLevel, -4, 10},
                                           LevelBelowOneCase{"AddBulletLowest", UpgradeType::AddBullet,
                                                             Talvex::Persistence::StatKeys::AddBulletLevel,
                                                             std::numeric_limits<int>::min(), 10}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Runs the shipped tables through the rewrite and then sets a level beyond them, joining the ramp
// and the clamping that are tested apart above.
TEST_F(UpgradeFixture, FinishLineYearWritePastTheRampedTableStaysUsable)
{
    UpgradeConfig config;
    std::string error;
    ASSERT_TRUE(Talvex::Merge::LoadUpgradeConfig(MR_SOURCE_DATA_DIR "/upgrades.json", config, error)) << error;
    UpgradeContainer& container = Start(config);
    std::vector<float> thresholds;
    // Twelve anchors from 100 to 14400. In blocks of eight they would span 96 rows, more than the
    // 89 shipped, so the rewrite has to stop at the end of the table.
    for (int w = 1; w <= 12; ++w)
        thresholds.push_back(100.0f * w * w);
    container.SetUpgradeCoefficients(UpgradeType::Year, thresholds);
    // 89 rows less the dropped duplicate.
    ASSERT_EQ(container.GetAmountOfUpgrade(UpgradeType::Year), 88);

    // A 14th weapon model reached at the finish: 8 x 13 = 104, past the 88 levels.
    Player().SetYearLevel(Talvex::Merge::Constants::WeaponLevelPerModel * 13);
    WarningCapture log;
    // Level 104 must give the coefficient of level 88, the last row. The expected value is read
    // from the container, so the test does not depend on the ramp's numbers.
    EXPECT_FLOAT_EQ(container.GetCurrentCoefOfUpgradeType(UpgradeType::Year),
                    container.GetCoefOfUpgradeType(UpgradeType::Year, 88));
    EXPECT_FALSE(log.warnings.empty());
}

} // namespace

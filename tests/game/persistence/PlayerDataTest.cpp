/*
 * Tests the saved player values: a registry of named stats, the typed properties over them, and
 * their exchange with a preference store. A store is attached to an engine, Initialize then loads
 * the registered stats, and only after that can properties be used. Setters change a stat in
 * memory and mark it dirty, and SaveDirtyStats carries it to the store. The static accessors take
 * no engine, and their state starts afresh with a new one, so each test creates its own engine.
 */
#include "game/persistence/PlayerData.h"
#include "game/persistence/StatKeys.h"
#include "game/persistence/velstats/BoolStat.h"
#include "game/persistence/velstats/FloatStat.h"
#include "game/persistence/velstats/IntStat.h"
#include "game/persistence/velstats/PlayerStats.h"
#include "game/persistence/velstats/StringStat.h"

#include "engine/core/Engine.h"
#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace Talvex::Persistence;
using namespace VelStats;

namespace {

constexpr std::int32_t IntMax = std::numeric_limits<std::int32_t>::max();
// Its magnitude, 2147483648, is one more than IntMax, so it cannot be negated as a 32-bit integer.
// The currency cases use it for that reason.
constexpr std::int32_t IntMin = std::numeric_limits<std::int32_t>::min();

class PlayerDataTest : public ::testing::Test
{
protected:
    // The store must be attached before Initialize, which reads the saved values from it and
    // writes the keys it lacks.
    PlayerDataTest()
    {
        PlayerStats::SetPreferenceStore(engine, &store);
        PlayerStats::Initialize(PlayerData::Stats());
    }
    PlayerData& Data() { return PlayerData::Instance(); }

    // Declared before the engine, so it is destroyed after it and the pointer given to the engine
    // stays valid for the engine's whole life.
    engine::PreferenceStore store;
    engine::Engine engine;
};

// Kind, default and bounds of a registered stat as one line of text.
std::string Describe(const BaseStat& stat)
{
    // Tries one concrete stat type after another. An upper bound equal to IntMax is written as
    // max, so the gem stat reads "Int 0 [0,max]" and the player level "Int 1 [1,16777216]".
    if (const auto* i = dynamic_cast<const IntStat*>(&stat))
        return "Int " + std::to_string(i->Current) + " [" + std::to_string(i->Min) + "," +
               (i->Max == IntMax ? std::string("max") : std::to_string(i->Max)) + "]";
    if (const auto* b = dynamic_cast<const BoolStat*>(&stat))
        return std::string("Bool ") + (b->Current ? "true" : "false");
    if (const auto* s = dynamic_cast<const StringStat*>(&stat)) return "String '" + s->Current + "'";
    if (const auto* f = dynamic_cast<const FloatStat*>(&stat))
        return "Float " + std::to_string(f->Current) +
               (f->Max == std::numeric_limits<float>::max() ? " [0,max]" : " [?]");
    return "?";
}

TEST(PlayerDataRegistry, HoldsTheTwentyStatsInRegistrationOrderWithTheirDefaults)
{
    engine::Engine engine;
    std::vector<std::string> got;
    // Initialize has not run here, so Current still holds each stat's default. The comparison
    // depends on order, so adding or moving a stat means changing the list below in the same way.
    for (const auto& [key, stat] : PlayerData::Stats())
        got.push_back(key + ": " + Describe(*stat));
    EXPECT_EQ(got, (std::vector<std::string>{
                       "CurrencyAmount: Int 0 [0,max]",
                       "GemAmount: Int 0 [0,max]",
                       "StarterGemProvided: Bool false",
                       "PlayerLevel: Int 1 [1,16777216]",
                       "FirstLevelCompleted: Bool true",
                       "IsStartCurrencyAdded: Bool false",
                       "VibrationEnabled: Bool true",
                       "SoundEnabled: Bool true",
                       "LeaderboardLeagueTypeIndex: Int -1 [-1,max]",
                       "LeaderboardPosition: Int 1 [1,max]",
                       "LeaderboardScore: Int 0 [0,max]",
                       "TutorialSaveData: String ''",
                       "AddBulletLevel: Int 1 [1,16777216]",
                       "SlotLevel: Int 1 [1,16777216]",
                       "AttackSpeedLevel: Int 1 [1,16777216]",
                       "AttackRangeLevel: Int 1 [1,16777216]",
                       "YearLevel: Int 1 [1,16777216]",
                       "NodeSaveData: String ''",
                       "HighScore: Float 0.000000 [0,max]",
                       "PodiumLevel: Int 1 [1,16777216]",
                   }));
    EXPECT_TRUE(PlayerData::TmpStats().IsEmpty());
}

TEST_F(PlayerDataTest, AFreshInstallWritesEveryKeyAndStartsFromTheDefaults)
{
    EXPECT_EQ(store.Keys().size(), 20u);
    // Initialize has already saved what it wrote, so a fresh install leaves nothing waiting.
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_EQ(Data().LeaderboardLeagueIndex(), -1);
    EXPECT_EQ(Data().PlayerLevel(), 1);
    EXPECT_EQ(Data().CurrencyAmount(), 0);
    EXPECT_TRUE(Data().SoundEnabled());
    EXPECT_EQ(Data().NodeSaveData().ToJson(), R"({"ItemLevelsInSlots":{"0":1,"1":1,"2":1}})");
    for (auto id : {TutorialSequenceType::Invalid, TutorialSequenceType::MoveWithJoystickSequence,
                    TutorialSequenceType::SwerveSequence, TutorialSequenceType::MergeBulletsSequence})
        EXPECT_FALSE(Data().TutorialSaveData().IsSequenceCompleted(id));
    EXPECT_FALSE(Data().TutorialSaveData().IsValid());
}

// One property under test: the stat key it should write, a call that changes it, a check made
// right after the change, and a check of the store made after saving.
struct PropertyCase
{
    std::string_view key;
    std::function<void(PlayerData&)> set;
    std::function<bool(PlayerData&)> readsBack;
    std::function<bool()> storedAfterSave;
};

// The case functions are created before any fixture exists and so cannot capture its store. They
// reach it through this pointer, which is set only while a PropertyWithStore fixture is alive.
engine::PreferenceStore* g_store = nullptr;

// Name and Key are separate because an accessor can differ from its key, as LeaderboardLeagueIndex
// does from LeaderboardLeagueTypeIndex. The fallback of -99 equals none of the values used below,
// so a key missing from the store fails the check.
#define INT_PROPERTY(Name, Key, Value)                                                                                 \
    PropertyCase                                                                                                       \
    {                                                                                                                  \
        StatKeys::Key, [](PlayerData& d) { d.Set##Name(Value); }, [](PlayerData& d) { return d.Name() == (Value); },   \
            [] { return g_store->GetInt(StatKeys::Key, -99) == (Value); }                                              \
    }
// Flips the current value, so the change is real whatever the default is. The check after setting
// looks at the dirty flag, since the case does not keep the old value, and the store is then
// compared with the property.
#define BOOL_PROPERTY(Name, Key)                                                                                       \
    PropertyCase                                                                                                       \
    {                                                                                                                  \
        StatKeys::Key, [](PlayerData& d) { d.Set##Name(!d.Name()); },                                                  \
            [](PlayerData& d) { return PlayerStats::FindStat(StatKeys::Key)->IsDirty(); },                             \
            [] { return g_store->GetBool(StatKeys::Key) == PlayerData::Instance().Name(); }                            \
    }

class PropertyWithStore : public PlayerDataTest, public ::testing::WithParamInterface<PropertyCase>
{
protected:
    // The base class is built first, so store already exists here. The destructor clears the
    // pointer before the base class destroys the store.
    PropertyWithStore() { g_store = &store; }
    ~PropertyWithStore() override { g_store = nullptr; }
};

TEST_P(PropertyWithStore, WritesItsOwnKeyAndReachesTheStoreAtTheNextSave)
{
    const PropertyCase& c = GetParam();
    c.set(Data());
    EXPECT_TRUE(c.readsBack(Data()));
    // Gathering every dirty stat, and not just the expected one, catches a setter that writes
    // another property's key. It also requires that Initialize left nothing dirty.
    std::vector<std::string> dirty;
    for (const auto& entry : PlayerData::Stats())
        if (entry.second->IsDirty()) dirty.push_back(entry.first);
    EXPECT_EQ(dirty, std::vector<std::string>{std::string(c.key)});
    // Setting alone changes only the stat in memory, so the store is checked after this call.
    PlayerStats::SaveDirtyStats();
    EXPECT_TRUE(c.storedAfterSave());
}

// Each number differs from its stat's default, so a setter that did nothing would be noticed. The
// float 12.5 has an exact binary form and can be compared with ==.
INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyWithStore,
    ::testing::Values(
        INT_PROPERTY(CurrencyAmount, CurrencyAmount, 12), INT_PROPERTY(GemAmount, GemAmount, 7),
        INT_PROPERTY(PlayerLevel, PlayerLevel, 9), INT_PROPERTY(LeaderboardLeagueIndex, LeaderboardLeagueTypeIndex, 3),
        INT_PROPERTY(LeaderboardPosition, LeaderboardPosition, 4), INT_PROPERTY(LeaderboardScore, LeaderboardScore, 5),
        INT_PROPERTY(AddBulletLevel, AddBulletLevel, 2), INT_PROPERTY(SlotLevel, SlotLevel, 3),
        INT_PROPERTY(AttackSpeedLevel, AttackSpeedLevel, 4), INT_PROPERTY(AttackRangeLevel, AttackRangeLevel, 5),
        INT_PROPERTY(YearLevel, YearLevel, 6), INT_PROPERTY(PodiumLevel, PodiumLevel, 7),
        BOOL_PROPERTY(StarterGemProvided, StarterGemProvided), BOOL_PROPERTY(FirstLevelCompleted, FirstLevelCompleted),
        BOOL_PROPERTY(IsStartCurrencyAdded, IsStartCurrencyAdded), BOOL_PROPERTY(VibrationEnabled, VibrationEnabled),
        BOOL_PROPERTY(SoundEnabled, SoundEnabled),
        PropertyCase{StatKeys::HighScore, [](PlayerData& d) { d.SetHighScore(12.5f); },
                     [](PlayerData& d) { return d.HighScore() == 12.5f; },
                     [] { return g_store->GetFloat(StatKeys::HighScore) == 12.5f; }}));

#undef INT_PROPERTY
#undef BOOL_PROPERTY

struct CurrencyCase
{
    const char* name;
    std::int32_t start;
    std::function<void(PlayerData&)> act;
    std::int32_t expected;
};

class Currency : public PlayerDataTest, public ::testing::WithParamInterface<CurrencyCase>
{};

TEST_P(Currency, FollowsTheHelpersRules)
{
    // Both balances start from the same number, so a row can act on either of them.
    Data().SetCurrencyAmount(GetParam().start);
    Data().SetGemAmount(GetParam().start);
    GetParam().act(Data());
    // The row's name selects the balance to check, so a row about gems must have "Gem" in its name
    // and a currency row must not.
    const bool isGem = std::string(GetParam().name).find("Gem") != std::string::npos;
    EXPECT_EQ(isGem ? Data().GemAmount() : Data().CurrencyAmount(), GetParam().expected);
}

// The currency helpers use the magnitude of the amount: earning -5 from 10 gives 15, and paying -4
// gives 6. Earning passes through a float, which cannot hold 16777217 and rounds it to 16777216.
// The gem helpers keep the sign, so earning -3 gives 7 and paying -3 gives 13. Results stop at 0
// and IntMax, so paying 25 from 10 leaves 0 and adding 10 to IntMax - 1 does not wrap around.
INSTANTIATE_TEST_SUITE_P(
    Cases, Currency,
    ::testing::Values(
        CurrencyCase{"EarnAddsTheAmount", 10, [](PlayerData& d) { d.EarnCurrency(5); }, 15},
        CurrencyCase{"EarnOfANegativeAmountAddsItsMagnitude", 10, [](PlayerData& d) { d.EarnCurrency(-5); }, 15},
        CurrencyCase{"EarnGoesThroughAFloat", 0, [](PlayerData& d) { d.EarnCurrency(16777217); }, 16777216},
        CurrencyCase{"EarnSaturatesAtTheMaximum", IntMax - 1, [](PlayerData& d) { d.EarnCurrency(10); }, IntMax},
        CurrencyCase{"EarnOfTheMostNegativeAmount", 0, [](PlayerData& d) { d.EarnCurrency(IntMin); }, IntMax},
        CurrencyCase{"PayMoreThanHeldLeavesZero", 10, [](PlayerData& d) { d.PayCurrency(25); }, 0},
        CurrencyCase{"PayOfANegativePriceSubtractsItsMagnitude", 10, [](PlayerData& d) { d.PayCurrency(-4); }, 6},
        CurrencyCase{"PayOfTheMostNegativePrice", IntMax, [](PlayerData& d) { d.PayCurrency(IntMin); }, 0},
        CurrencyCase{"SetBelowTheMinimumStoresZero", 10, [](PlayerData& d) { d.SetCurrencyAmount(-5); }, 0},
        CurrencyCase{"EarnGemIsSigned", 10, [](PlayerData& d) { d.EarnGem(-3); }, 7},
        CurrencyCase{"PayGemOfANegativeAmountAdds", 10, [](PlayerData& d) { d.PayGem(-3); }, 13},
        CurrencyCase{"PayGemNeverGoesBelowZero", 10, [](PlayerData& d) { d.PayGem(IntMax); }, 0},
        CurrencyCase{"EarnGemSaturates", IntMax, [](PlayerData& d) { d.EarnGem(IntMax); }, IntMax}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The registry already holds the stats with their defaults, but properties look them up by key,
// and that lookup fails until Initialize has run.
TEST(PlayerDataLifetime, PropertiesBeforeInitializeFailAsUnregisteredKeys)
{
    engine::Engine engine;
    EXPECT_THROW((void)PlayerData::Instance().CurrencyAmount(), StatKeyNotFoundException);
    EXPECT_THROW((void)PlayerData::Instance().NodeSaveData(), StatKeyNotFoundException);
}

// The store outlives both engines and stands for the data kept between two runs of the game. The
// inner block ends the first engine before the second one is created.
TEST(PlayerDataLifetime, ANewEngineStartsFromTheDefaultsWithoutTheRecords)
{
    engine::PreferenceStore store;
    store.SetInt(StatKeys::PlayerLevel, 8);
    store.SetString(StatKeys::NodeSaveData, R"({"ItemLevelsInSlots":{"5":3}})");
    {
        engine::Engine first;
        PlayerStats::SetPreferenceStore(first, &store);
        PlayerStats::Initialize(PlayerData::Stats());
        EXPECT_EQ(PlayerData::Instance().PlayerLevel(), 8);
        // Neither this node nor the level 9 is followed by SaveDirtyStats, so both exist only in
        // the first engine's state.
        PlayerData::Instance().NodeSaveData().UpdateSlotData(6, 1);
        PlayerData::Instance().SetPlayerLevel(9);
    }
    engine::Engine second;
    // Read before Initialize, so the 1 is the default of a new registry: neither the first game's
    // 9 nor the stored 8 shows yet.
    EXPECT_EQ(dynamic_cast<IntStat&>(*PlayerData::Stats().At(std::string(StatKeys::PlayerLevel))).Current, 1);
    PlayerStats::SetPreferenceStore(second, &store);
    PlayerStats::Initialize(PlayerData::Stats());
    EXPECT_EQ(PlayerData::Instance().PlayerLevel(), 8); // the unsaved 9 was lost with the first game
    // The record is read again from the stat, without the first game's unsaved node.
    EXPECT_EQ(PlayerData::Instance().NodeSaveData().ToJson(), R"({"ItemLevelsInSlots":{"5":3}})");
}

} // namespace

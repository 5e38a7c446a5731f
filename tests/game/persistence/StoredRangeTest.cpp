// Stored values outside the range of their stat, and damaged grant flags: each is refused with one line naming the
// key and the default is used; values at the edges of the ranges load as they are.
#include "game/persistence/PlayerData.h"
#include "game/persistence/StatKeys.h"
#include "game/persistence/velstats/PlayerStats.h"

#include "LogCapture.h"

#include "engine/core/Engine.h"
#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <limits>
#include <string>
#include <unistd.h>
#include <variant>

using namespace Talvex::Persistence;
using VelStats::PlayerStats;

namespace {

constexpr std::int32_t IntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t IntMin = std::numeric_limits<std::int32_t>::min();

struct StoredCase
{
    std::string_view key;
    std::variant<std::int32_t, float> stored;
    // What the stat reads after the load; the same as stored when the value is in range.
    std::variant<std::int32_t, float> expected;
    bool isRefused;
};

std::ostream& operator<<(std::ostream& out, const StoredCase& c)
{
    out << c.key << " = ";
    std::visit([&](auto v) { out << v; }, c.stored);
    return out;
}

class StoredValueRange : public ::testing::TestWithParam<StoredCase>
{
protected:
    engine::PreferenceStore store;
    engine::Engine engine;
};

TEST_P(StoredValueRange, OutOfRangeIsDamagedWithOneLineAndTheDefaultIsUsed)
{
    const StoredCase& c = GetParam();
    std::visit(
        [&](auto v) {
            if constexpr (std::is_same_v<decltype(v), float>)
                store.SetFloat(c.key, v);
            else
                store.SetInt(c.key, v);
        },
        c.stored);
    store.Flush();
    PlayerStats::SetPreferenceStore(engine, &store);
    persistence_test::LogCapture log;
    PlayerStats::Initialize(PlayerData::Stats());

    EXPECT_EQ(PlayerStats::WasRefusedOnLoad(c.key), c.isRefused);
    std::visit([&](auto v) { EXPECT_EQ(PlayerStats::Get<decltype(v)>(c.key), v); }, c.expected);
    if (c.isRefused) {
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].text.find("\"" + std::string(c.key) + "\""), std::string::npos) << log.lines[0].text;
        // The stored value stays until the stat changes; the next save writes what the stat holds then.
        EXPECT_FALSE(store.HasPendingChanges());
    } else {
        EXPECT_TRUE(log.lines.empty()) << log.lines[0].text;
    }
}

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Stats, StoredValueRange,
    ::testing::Values(
        // Levels: at least 1, at most the largest that every computation on a level carries exactly.
        StoredCase{StatKeys::PlayerLevel, 0, 1, true}, StoredCase{StatKeys::PlayerLevel, -5, 1, true},
        StoredCase{StatKeys::PlayerLevel, 53'687'092, 1, true}, StoredCase{StatKeys::PlayerLevel, IntMax, 1, true},
        StoredCase{StatKeys::PlayerLevel, PlayerData::MaxLevel, PlayerData::MaxLevel, false},
        StoredCase{StatKeys::PlayerLevel, PlayerData::MaxLevel + 1, 1, true},
        StoredCase{StatKeys::AddBulletLevel, 1'952'258'967, 1, true},
        StoredCase{StatKeys::AddBulletLevel, 1'000'000, 1'000'000, false},
        StoredCase{StatKeys::SlotLevel, IntMin, 1, true}, StoredCase{StatKeys::AttackSpeedLevel, 0, 1, true},
        StoredCase{StatKeys::AttackRangeLevel, IntMax, 1, true}, StoredCase{StatKeys::YearLevel, -1, 1, true},
        StoredCase{StatKeys::PodiumLevel, PlayerData::MaxLevel + 7, 1, true},
        // Coins and gems: 0 to the type's range.
        StoredCase{StatKeys::CurrencyAmount, -1, 0, true}, StoredCase{StatKeys::CurrencyAmount, IntMax, IntMax, false},
        StoredCase{StatKeys::GemAmount, IntMin, 0, true}, StoredCase{StatKeys::GemAmount, 0, 0, false},
        StoredCase{StatKeys::LeaderboardLeagueTypeIndex, -2, -1, true},
        StoredCase{StatKeys::LeaderboardPosition, 0, 1, true}, StoredCase{StatKeys::LeaderboardScore, -10, 0, true},
        StoredCase{StatKeys::HighScore, NaN, 0.0f, true}, StoredCase{StatKeys::HighScore, -1.0f, 0.0f, true},
        StoredCase{StatKeys::HighScore, 12.5f, 12.5f, false},
        // Of another type: a real in place of a level.
        StoredCase{StatKeys::PlayerLevel, 3.0f, 1, true}));

// A store file with one record under `key` written by hand: `type` and `value` as SQL literals.
void WriteRecord(const std::filesystem::path& file, const std::string& key, int type, const std::string& value)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const std::string sql = "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);"
                            "PRAGMA user_version=1;"
                            "INSERT INTO prefs VALUES('" +
                            key + "', " + std::to_string(type) + ", " + value + ");";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

struct GrantCase
{
    int type;
    std::string value;
};

class DamagedGrantFlag : public ::testing::TestWithParam<GrantCase>
{
protected:
    DamagedGrantFlag()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "grant-test-XXXXXX").string();
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
    }
    ~DamagedGrantFlag() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }
    std::filesystem::path directory;
};

// A grant flag was first written when the grant was made, so a damaged one must not make the grant again.
TEST_P(DamagedGrantFlag, CountsAsGranted)
{
    for (std::string_view key : {StatKeys::IsStartCurrencyAdded, StatKeys::StarterGemProvided}) {
        SCOPED_TRACE(std::string(key));
        const std::filesystem::path file = directory / (std::string(key) + ".sqlite3");
        WriteRecord(file, std::string(key), GetParam().type, GetParam().value);
        auto store = engine::PreferenceStore::Open(file);
        ASSERT_TRUE(store->IsPersistent());
        engine::Engine engine;
        PlayerStats::SetPreferenceStore(engine, store.get());
        PlayerStats::Initialize(PlayerData::Stats());
        PlayerData::SettleDamagedGrantFlags();
        EXPECT_TRUE(PlayerStats::WasRefusedOnLoad(key));
        EXPECT_TRUE(PlayerStats::Get<bool>(key));
    }
}

INSTANTIATE_TEST_SUITE_P(Records, DamagedGrantFlag,
                         ::testing::Values(GrantCase{4, "0.5"},       // a real in place of the boolean
                                           GrantCase{4, "'no'"},      // a text
                                           GrantCase{4, "2"},         // a number that is no flag
                                           GrantCase{4, "NULL"},      // nothing
                                           GrantCase{1, "0"},         // an int of the same look
                                           GrantCase{3, "'False'"})); // a string of the same look

TEST(GrantFlags, AbsentAndStoredFlagsAreLeftAlone)
{
    engine::PreferenceStore store;
    store.SetBool(StatKeys::StarterGemProvided, false);
    engine::Engine engine;
    PlayerStats::SetPreferenceStore(engine, &store);
    PlayerStats::Initialize(PlayerData::Stats());
    PlayerData::SettleDamagedGrantFlags();
    EXPECT_FALSE(PlayerData::Instance().IsStartCurrencyAdded()); // absent: a first start
    EXPECT_FALSE(PlayerData::Instance().StarterGemProvided());   // stored false: not granted yet
}

} // namespace

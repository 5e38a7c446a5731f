// A store on a file: values across a reopen, what the file holds, what reaches it and when, failed writes,
// unreadable records and the places it is kept.
#include "PreferenceTestSupport.h"

#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::Describe;
using testing::LogCapture;
using testing::RawDatabase;
using testing::ReadAs;
using testing::SameValue;
using testing::SetValue;

// Runs a preference store against real SQLite files and checks what survives, what reaches the
// disk and how trouble is reported. Most tests follow one path: open through the fixture, set
// values, flush, destroy the store by ending its scope, then reopen it or read the rows through a
// separate raw connection. The order matters, because changes made after the last flush are
// dropped on closing. Write failures are provoked with an SQL trigger added from a second
// connection, and LogCapture counts the lines each step logs. The last part covers where the file
// goes: missing directories, unusable places, memory and the default save directory.
struct StoredCase
{
    const char* key;
    PreferenceValue value;
    const char* sqliteType; // typeof(value) as the sqlite3 tool reports it
};

// Edge values for each of the five types, shared by the round-trip test and the column type test.
// Keys must stay distinct, since both tests compare the number of stored keys with the size of
// this table. The embedded NUL string passes its length, 3, because construction from a plain
// literal would stop at "a". NaN is the one float listed as "null": SQLite has no NaN and stores
// NULL instead, so only the type column still tells that the record is a float.
const StoredCase StoredCases[] = {
    {"int.zero", int32_t{0}, "integer"},
    {"int.negative", int32_t{-42}, "integer"},
    {"int.min", std::numeric_limits<int32_t>::min(), "integer"},
    {"int.max", std::numeric_limits<int32_t>::max(), "integer"},
    {"long.negative", int64_t{-1234567890123}, "integer"},
    {"long.min", std::numeric_limits<int64_t>::min(), "integer"},
    {"long.max", std::numeric_limits<int64_t>::max(), "integer"},
    {"float.tenth", 0.1f, "real"},
    {"float.third", 1.0f / 3.0f, "real"},
    {"float.negativeZero", -0.0f, "real"},
    {"float.max", FLT_MAX, "real"},
    {"float.lowest", std::numeric_limits<float>::lowest(), "real"},
    {"float.smallestSubnormal", std::numeric_limits<float>::denorm_min(), "real"},
    {"float.infinity", std::numeric_limits<float>::infinity(), "real"},
    {"float.whole", 3.0f, "real"},
    {"float.nan", std::numeric_limits<float>::quiet_NaN(), "null"},
    {"string.empty", std::string(), "text"},
    {"string.unicode", std::string("Ünïcødé ✓ 日本語 🎮"), "text"},
    {"string.embeddedNul", std::string("a\0b", 3), "text"},
    {"string.json", std::string(R"({"cells":[[1,2],[0,null]],"name":"a\"b"})"), "text"},
    {"string.sql", std::string("'); DROP TABLE prefs; --"), "text"},
    {"string.long", std::string(100000, 'x'), "text"},
    {"bool.true", true, "integer"},
    {"bool.false", false, "integer"},
    {"key with 'quotes'; DROP TABLE prefs; --", int32_t{7}, "integer"},
    {"ключ", int32_t{8}, "integer"},
    {"", int32_t{9}, "integer"},
};

// A default that cannot be mistaken for the value: a missing or mistyped record then fails the comparison.
PreferenceValue OtherValueOfTheSameType(const PreferenceValue& value)
{
    // Each branch returns the same alternative the value holds, so only the content differs: int 0
    // gives 1 and -42 gives 0, while a string gains a "?". NaN serves as the other value for
    // ordinary floats, and 1.0f stands in when the value itself is NaN.
    switch (TypeOf(value)) {
    case PreferenceType::Int:
        return std::get<int32_t>(value) == 0 ? int32_t{1} : int32_t{0};
    case PreferenceType::Float:
        return std::isnan(std::get<float>(value)) ? 1.0f : std::numeric_limits<float>::quiet_NaN();
    case PreferenceType::String:
        return std::get<std::string>(value) + "?";
    case PreferenceType::Bool:
        return !std::get<bool>(value);
    case PreferenceType::Long:
        return std::get<int64_t>(value) == 0 ? int64_t{1} : int64_t{0};
    }
    // Reached only when the type is none of the five above; without it control could run off the
    // end of a function that returns a value.
    return {};
}

// GoogleTest builds a new fixture object for each test, so each test starts with its own directory
// and no file in it.
class PreferenceStoreFileTest : public ::testing::Test
{
protected:
    // Opens the same path on each call, so a second call after the first store is gone acts as a
    // restart of the program.
    std::unique_ptr<PreferenceStore> Open() { return PreferenceStore::Open(file); }

    testing::TempDirectory directory;
    // Must be declared after directory, because members are initialised in declaration order and
    // this one is built from it.
    const fs::path file = directory / "prefs.sqlite3";
};

TEST_F(PreferenceStoreFileTest, EveryValueRoundTripsAcrossReopen)
{
    {
        auto store = Open();
        ASSERT_TRUE(store->IsPersistent());
        for (const StoredCase& c : StoredCases)
            SetValue(*store, c.key, c.value);
        // The flush only has to be accepted here; the store is destroyed at the end of this scope,
        // and the values must be in the file by the time it is opened again.
        ASSERT_TRUE(store->Flush());
    }
    LogCapture log;
    auto store = Open();
    EXPECT_TRUE(log.lines.empty()) << log.Text();
    for (const StoredCase& c : StoredCases) {
        // The default passed in differs from the expected value, so a record that was lost cannot
        // pass by returning its default.
        const PreferenceValue read = ReadAs(*store, c.key, OtherValueOfTheSameType(c.value));
        EXPECT_TRUE(SameValue(read, c.value))
            << c.key << ": wrote " << Describe(c.value) << ", read " << Describe(read);
    }
    // Catches extra records as well as missing ones, which the loop above would not notice.
    EXPECT_EQ(store->Keys().size(), std::size(StoredCases));
}

TEST_F(PreferenceStoreFileTest, FileHoldsEachValueInItsNativeSqliteType)
{
    {
        auto store = Open();
        for (const StoredCase& c : StoredCases)
            SetValue(*store, c.key, c.value);
        ASSERT_TRUE(store->Flush());
    }
    // Reads the file without the store's own code, so an error made the same way in writing and in
    // reading cannot cancel itself out.
    RawDatabase raw(file);
    std::map<std::string, std::pair<std::string, std::string>> rows;
    for (const auto& row : raw.Rows("SELECT key, type, typeof(value) FROM prefs")) {
        ASSERT_EQ(row.size(), 3u) << row[0];
        rows[row[0]] = {row[1], row[2]};
    }
    ASSERT_EQ(rows.size(), std::size(StoredCases));
    for (const StoredCase& c : StoredCases) {
        ASSERT_EQ(rows.count(c.key), 1u) << c.key;
        // Rows come back as text, so the type number is turned into text before it is compared.
        EXPECT_EQ(rows[c.key].first, std::to_string(static_cast<int>(TypeOf(c.value)))) << c.key;
        EXPECT_EQ(rows[c.key].second, c.sqliteType) << c.key;
    }
    EXPECT_EQ(raw.Rows("SELECT value FROM prefs WHERE key = 'int.negative'"),
              (std::vector<std::vector<std::string>>{{"-42"}}));
    EXPECT_EQ(raw.Rows("SELECT value FROM prefs WHERE key = 'bool.true'"),
              (std::vector<std::vector<std::string>>{{"1"}}));
    EXPECT_EQ(raw.Rows("SELECT value FROM prefs WHERE key = 'string.unicode'"),
              (std::vector<std::vector<std::string>>{{"Ünïcødé ✓ 日本語 🎮"}}));
    EXPECT_EQ(raw.Rows("PRAGMA user_version"), (std::vector<std::vector<std::string>>{{"1"}}));
    // WAL mode is recorded in the database file, so this separate connection reports what the
    // store chose.
    EXPECT_EQ(raw.Rows("PRAGMA journal_mode"), (std::vector<std::vector<std::string>>{{"wal"}}));
    // The type numbers are part of the file format.
    EXPECT_EQ(static_cast<int>(PreferenceType::Int), 1);
    EXPECT_EQ(static_cast<int>(PreferenceType::Float), 2);
    EXPECT_EQ(static_cast<int>(PreferenceType::String), 3);
    EXPECT_EQ(static_cast<int>(PreferenceType::Bool), 4);
    EXPECT_EQ(static_cast<int>(PreferenceType::Long), 5);
}

// A flush writes the values as they were when it was called, even when they change before the writer gets to them.
TEST_F(PreferenceStoreFileTest, ChangesReachTheFileOnlyAtFlush)
{
    {
        auto store = Open();
        store->SetInt("level", 3);
        store->SetString("board", "[1]");
        ASSERT_TRUE(store->Flush());
        // These three changes come after the flush and are never flushed, so the reopened store
        // must show none of them: level stays 3, board is back and coins does not exist.
        store->SetInt("level", 4);
        store->SetLong("coins", 500);
        store->DeleteKey("board");
        EXPECT_TRUE(store->HasPendingChanges());
        EXPECT_EQ(store->GetInt("level"), 4); // reads see the change at once
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("level"), 3);
    EXPECT_EQ(store->GetString("board"), "[1]");
    EXPECT_FALSE(store->HasKey("coins"));
    // Loading values from the file must not count as changing them.
    EXPECT_FALSE(store->HasPendingChanges());
}

TEST_F(PreferenceStoreFileTest, DeleteAllReachesTheFileOnlyAtFlush)
{
    {
        auto store = Open();
        store->SetInt("level", 3);
        store->SetInt("coins", 20);
        ASSERT_TRUE(store->Flush());
        // Left unflushed on purpose: closing the store must not write it, so both keys are still
        // there on the next open.
        store->DeleteAll();
    }
    {
        auto store = Open();
        EXPECT_EQ(store->Keys(), (std::vector<std::string>{"coins", "level"}));
        // The clear and the set travel in one flush and must be applied in this order; the other
        // way round the new level would be wiped too.
        store->DeleteAll();
        store->SetInt("level", 1);
        ASSERT_TRUE(store->Flush());
    }
    RawDatabase raw(file);
    EXPECT_EQ(raw.Rows("SELECT key, value FROM prefs"), (std::vector<std::vector<std::string>>{{"level", "1"}}));
}

// Flushes handed over faster than the disk takes them merge in the writer's queue; whatever the interleaving, the
// file ends up holding exactly what the store holds, clears included.
TEST_F(PreferenceStoreFileTest, FlushesHandedOverBackToBackLeaveTheFileEqualToTheStore)
{
    auto store = Open();
    // Gives the later rounds existing rows to overwrite, delete and clear, and makes sure they are
    // on disk first.
    for (int key = 0; key < 61; ++key)
        store->SetInt("key." + std::to_string(key), -key);
    ASSERT_TRUE(store->FlushAndWait());
    for (int round = 1; round <= 300; ++round) {
        store->SetInt("round", round);
        // The length runs from 0 to 975 characters and the letter changes each round, so a stale
        // board is unlikely to look like the current one.
        store->SetString("board", std::string(static_cast<std::size_t>(round % 40) * 25, 'a' + round % 26));
        store->SetInt("key." + std::to_string(round % 61), round);
        if (round % 17 == 0) store->DeleteKey("key." + std::to_string((round + 5) % 61));
        // Comes after this round's sets, so it wipes them as well. The last clear is in round 290;
        // after it rounds 291 to 300 set key.47 to key.56, which with "round" and "board" leaves
        // 12 keys at the end.
        if (round % 29 == 0) store->DeleteAll();
        if (round % 50 == 0) {
            ASSERT_TRUE(store->FlushAndWait());
        } else if (round % 3 != 0) {
            // Rounds divisible by 3 that do not wait skip the flush, so their changes travel with
            // a later one and a single flush may cover more than one round.
            ASSERT_TRUE(store->Flush());
        }
    }
    ASSERT_TRUE(store->FlushAndWait());
    // Opened while the first store is still open, so the comparison does not depend on anything
    // that closing would write.
    auto reopened = Open();
    ASSERT_EQ(reopened->Keys(), store->Keys());
    for (const std::string& key : store->Keys()) {
        // Some keys hold an int and others a string, so each key is read both ways from both
        // stores.
        EXPECT_EQ(reopened->GetInt(key, -1), store->GetInt(key, -1)) << key;
        EXPECT_EQ(reopened->GetString(key, "?"), store->GetString(key, "?")) << key;
    }
}

TEST_F(PreferenceStoreFileTest, FailedWriteRollsBackIsReportedOnceAndKeepsTheChangesForTheNextFlush)
{
    auto store = Open();
    store->SetInt("level", 3);
    store->SetInt("coins", 20);
    ASSERT_TRUE(store->FlushAndWait());

    // Another connection makes every insert fail, as a full disk would.
    RawDatabase other(file);
    // Only inserts are refused. Deletes still succeed, so the write gets as far as clearing the
    // table before it fails, which is what makes the rollback visible.
    ASSERT_EQ(other.Execute("CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END"),
              "");
    store->DeleteAll();
    store->SetInt("level", 1);
    store->SetString("board", "{}");
    {
        LogCapture log;
        // The write fails on the writer thread: the flush has only handed it over, the wait reports it.
        EXPECT_TRUE(store->Flush());
        EXPECT_FALSE(store->FlushAndWait());
        // Two flushes are called while the trigger is in place, yet one line is expected: the
        // failure must not be logged again for the second call.
        EXPECT_EQ(log.lines.size(), 1u) << log.Text();
        EXPECT_EQ(log.Count(LogChannel::Error), 1) << log.Text();
        EXPECT_NE(log.Text().find("refused"), std::string::npos) << log.Text();
    }
    // The delete that preceded the failing insert was rolled back with it.
    EXPECT_EQ(other.Rows("SELECT key, value FROM prefs ORDER BY key"),
              (std::vector<std::vector<std::string>>{{"coins", "20"}, {"level", "3"}}));
    // The failed changes count as pending again, and reads still see them.
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_EQ(store->GetInt("level"), 1);

    // With the trigger gone, the next flush must carry the earlier clear and sets together with
    // gems. The missing coins row below proves that the clear was kept too.
    ASSERT_EQ(other.Execute("DROP TRIGGER refuse"), "");
    store->SetLong("gems", 5);
    {
        LogCapture log;
        EXPECT_TRUE(store->FlushAndWait());
        EXPECT_TRUE(log.lines.empty()) << log.Text();
    }
    EXPECT_FALSE(store->HasPendingChanges());
    // On disk when the wait returns, while the store is still open.
    EXPECT_EQ(other.Rows("SELECT key, value FROM prefs ORDER BY key"),
              (std::vector<std::vector<std::string>>{{"board", "{}"}, {"gems", "5"}, {"level", "1"}}));
    store.reset();
    store = Open();
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"board", "gems", "level"}));
    EXPECT_EQ(store->GetInt("level"), 1);
}

TEST_F(PreferenceStoreFileTest, WriteStillFailingWhenTheStoreClosesIsReportedAsLost)
{
    auto store = Open();
    RawDatabase other(file);
    ASSERT_EQ(other.Execute("CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END"),
              "");
    store->SetInt("level", 2);
    // Must be in place before the flush, because the write fails on another thread and may log at
    // any moment after the hand-over.
    LogCapture log;
    EXPECT_TRUE(store->Flush());
    // Closing is the last chance to write, so the loss has to be logged before this returns; the
    // check on the next line relies on that.
    store.reset();
    ASSERT_EQ(log.lines.size(), 1u) << log.Text();
    EXPECT_EQ(log.lines[0].first, LogChannel::Error);
    EXPECT_NE(log.lines[0].second.find("lost"), std::string::npos) << log.Text();
    EXPECT_EQ(other.Rows("SELECT count(*) FROM prefs"), (std::vector<std::vector<std::string>>{{"0"}}));
}

TEST_F(PreferenceStoreFileTest, UnreadableRecordsAreSkippedWithAWarningAndTheRestLoads)
{
    {
        auto store = Open();
        store->SetInt("level", 5);
        store->SetString("board", "[[1,2]]");
        ASSERT_TRUE(store->Flush());
    }
    struct BadRecord
    {
        const char* values; // SQL literals for (key, type, value)
    };
    // Each row breaks one expectation: a value of the wrong SQLite type, a number out of range
    // (1099511627776 is 2^40, too big for an int32), an unknown or textual type, or a key that is
    // NULL or a blob. The last key holds a real line break to check how it is logged.
    const BadRecord badRecords[] = {
        {"'text as int', 1, 'seven'"}, {"'int out of range', 1, 1099511627776"},
        {"'unknown type', 9, 1"},      {"'type as text', 'int', 1"},
        {"'huge float', 2, 1e300"},    {"'blob string', 3, x'00ff'"},
        {"'real as long', 5, 1.5"},    {"NULL, 1, 1"},
        {"x'6b6579', 1, 1"},           {"'line\nbreak', 3, 7"},
    };
    {
        RawDatabase raw(file);
        for (const BadRecord& record : badRecords) {
            ASSERT_EQ(raw.Execute(std::string("INSERT INTO prefs(key, type, value) VALUES(") + record.values + ")"), "")
                << record.values;
        }
        // Read leniently: a whole number typed in for a float.
        ASSERT_EQ(raw.Execute("INSERT INTO prefs(key, type, value) VALUES('whole float', 2, 3)"), "");
    }
    LogCapture log;
    auto store = Open();
    ASSERT_TRUE(store->IsPersistent());
    // Exactly one warning per bad record, ten in all; the lenient "whole float" row must not add
    // an eleventh.
    EXPECT_EQ(log.Count(LogChannel::Warning), static_cast<int>(std::size(badRecords))) << log.Text();
    EXPECT_EQ(log.lines.size(), std::size(badRecords)) << log.Text();
    EXPECT_NE(log.Text().find(file.string()), std::string::npos);
    EXPECT_NE(log.Text().find("'line\\x0abreak'"), std::string::npos) << log.Text(); // still one line
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"board", "level", "whole float"}));
    EXPECT_EQ(store->GetInt("level"), 5);
    EXPECT_EQ(store->GetFloat("whole float"), 3.0f);
    // No moved-aside copy is listed: bad records alone do not condemn the file. The two companions
    // are there because the store is still open.
    EXPECT_EQ(directory.Entries(),
              (std::vector<std::string>{"prefs.sqlite3", "prefs.sqlite3-shm", "prefs.sqlite3-wal"}));

    // A set over an unreadable record replaces it; DeleteAll clears the rest.
    store->SetInt("text as int", 7);
    ASSERT_TRUE(store->Flush());
    store.reset();
    // The temporary store is destroyed at the end of this statement, so it is closed before the
    // next line opens the file again.
    EXPECT_EQ(Open()->GetInt("text as int"), 7);
    store = Open();
    store->DeleteAll();
    ASSERT_TRUE(store->Flush());
    store.reset();
    // The remaining bad records never appeared in Keys(), so a count of 0 shows that DeleteAll
    // empties the table itself and not just the keys that were loaded.
    EXPECT_EQ(RawDatabase(file).Rows("SELECT count(*) FROM prefs"), (std::vector<std::vector<std::string>>{{"0"}}));
}

TEST_F(PreferenceStoreFileTest, CreatesMissingParentDirectories)
{
    // Three directory levels are missing, so creating only the last one would not be enough.
    const fs::path nested = directory / "a" / "b" / "c" / "prefs.sqlite3";
    {
        auto store = PreferenceStore::Open(nested);
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->File(), nested);
        store->SetInt("level", 2);
        ASSERT_TRUE(store->Flush());
    }
    EXPECT_EQ(PreferenceStore::Open(nested)->GetInt("level"), 2);
}

TEST_F(PreferenceStoreFileTest, FallsBackToMemoryWithOneWarningWhenNoFileCanBeCreated)
{
    // A regular file where the directory should be: nothing can be created below it, whoever runs the test.
    testing::WriteBytes(directory / "occupied", "not a directory");
    LogCapture log;
    auto store = PreferenceStore::Open(directory / "occupied" / "prefs.sqlite3");
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(store->File().empty());
    EXPECT_EQ(log.lines.size(), 1u) << log.Text();
    EXPECT_EQ(log.Count(LogChannel::Warning), 1) << log.Text();
    store->SetInt("level", 3);
    EXPECT_EQ(store->GetInt("level"), 3);
    EXPECT_TRUE(store->Flush());
    // Still the single warning from opening: sets and flushes on the memory store add nothing to
    // the log.
    EXPECT_EQ(log.lines.size(), 1u) << log.Text();
    EXPECT_EQ(testing::ReadBytes(directory / "occupied"), "not a directory");
}

TEST_F(PreferenceStoreFileTest, StrictOpenRefusesAnUnusablePlaceWithTheReasonAndNoLogLine)
{
    testing::WriteBytes(directory / "occupied", "not a directory");
    // A 300-character name is longer than the 255 bytes that common file systems allow for one
    // path component.
    const std::filesystem::path tooLong = directory / std::string(300, 'n') / "prefs.sqlite3";
    for (const std::filesystem::path& place : {directory / "occupied" / "prefs.sqlite3", tooLong}) {
        // Shortened so that the long path does not flood a failure message.
        SCOPED_TRACE(place.string().substr(0, 120));
        LogCapture log;
        std::string error;
        // Unlike Open, which falls back to memory, OpenFile returns null and leaves the reason in
        // error for the caller to handle.
        EXPECT_EQ(PreferenceStore::OpenFile(place, error), nullptr);
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(log.lines.empty()) << log.Text();
    }
    EXPECT_EQ(testing::ReadBytes(directory / "occupied"), "not a directory");
}

TEST_F(PreferenceStoreFileTest, MemoryPathGivesAQuietStoreThatIsNotPersistent)
{
    LogCapture log;
    // Memory is asked for by name here, so unlike the fallback case there is nothing to warn
    // about.
    auto store = PreferenceStore::Open(":memory:");
    EXPECT_FALSE(store->IsPersistent());
    store->SetString("name", "x");
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->GetString("name"), "x");
    EXPECT_TRUE(log.lines.empty()) << log.Text();
}

// Sets or clears environment variables for the scope of a test and restores them afterwards.
class ScopedEnvironment
{
public:
    void Set(const char* name, const char* value)
    {
        const char* previous = std::getenv(name);
        // The old value is copied before the change, because the pointer from getenv may not stay
        // valid after setenv or unsetenv. An empty optional records that the variable was not set.
        _saved.emplace_back(name, previous != nullptr ? std::optional<std::string>(previous) : std::nullopt);
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment()
    {
        // Undone in reverse, so a variable set twice ends at its first value: setting "a" and then
        // "b" saves the original and "a", and walking back restores "a" first and the original
        // last.
        for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

TEST(DefaultSaveDirectory, FollowsXdgDataHomeOnlyWhenItIsAbsolute)
{
    struct Case
    {
        const char* dataHome;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/home", "/data/home/merge-runner"},
        {"/data/home/", "/data/home/merge-runner"},
        {nullptr, "/home/player/.local/share/merge-runner"},
        {"", "/home/player/.local/share/merge-runner"},
        {"relative/dir", "/home/player/.local/share/merge-runner"},
    };
    for (const Case& c : cases) {
        // Created inside the loop, so each case restores the environment before the next one
        // begins.
        ScopedEnvironment environment;
        environment.Set("HOME", "/home/player");
        environment.Set("XDG_DATA_HOME", c.dataHome);
        // Normalised so that the trailing slash in the second case makes no difference. Unset,
        // empty and relative values all lead to the directory under HOME.
        EXPECT_EQ(DefaultSaveDirectory().lexically_normal(), fs::path(c.expected))
            << (c.dataHome != nullptr ? c.dataHome : "(unset)");
    }
    EXPECT_EQ(DefaultPreferenceFileName, "prefs.sqlite3");
}

} // namespace
} // namespace engine

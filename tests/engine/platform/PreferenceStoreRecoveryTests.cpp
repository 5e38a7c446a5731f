// A save file the store cannot trust is moved aside with its companions, reported once, and replaced by an
// empty store that works; the game never fails to start because of what is in the file.
#include "PreferenceTestSupport.h"

#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>

#include <cctype>

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::LogCapture;
using testing::RawDatabase;
using testing::ReadBytes;
using testing::WriteBytes;

// Feeds the store files it cannot use and checks that it starts anyway with the old bytes
// preserved. Each entry of a table builds one kind of damage; the parameterised test adds
// companion files, opens the store, takes the new path from the single warning and compares the
// moved bytes with those read beforehand. It then reopens the file to show that the replacement
// store keeps its values. Two further tests cover repeated damage in quick succession and an empty
// file, which is not treated as damage.
std::string RandomBytes(std::size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xff);
    return bytes;
}

// A genuine store with enough rows to span several pages.
void WriteRealStore(const fs::path& file)
{
    auto store = PreferenceStore::Open(file);
    // 400 values of 60 characters make 24000 bytes, more than five pages of 4096, so the cases
    // below have whole pages to overwrite or cut off.
    for (int i = 0; i < 400; ++i)
        store->SetString("key." + std::to_string(i), std::string(60, 'a' + i % 26));
    // The store closes when this function returns. SQLite then folds the WAL into the main file,
    // which the cases that edit the file's bytes rely on.
    ASSERT_TRUE(store->Flush());
}

struct DamagedCase
{
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    void (*make)(const fs::path& file);
};

// The cases go from files that are not SQLite at all, through valid databases with other contents,
// to real stores damaged afterwards. The header case is one page long: 16 header bytes, including
// the final NUL, plus 4080 random ones.
const DamagedCase DamagedCases[] = {
    {"RandomBytes", [](const fs::path& file) { WriteBytes(file, RandomBytes(8192, 1)); }},
    {"TextFile", [](const fs::path& file) { WriteBytes(file, "level=3\ncoins=100\n"); }},
    {"SqliteHeaderThenGarbage",
     [](const fs::path& file) { WriteBytes(file, std::string("SQLite format 3\0", 16) + RandomBytes(4080, 2)); }},
    {"ForeignTable",
     [](const fs::path& file) {
         RawDatabase raw(file);
         ASSERT_EQ(raw.Execute("CREATE TABLE players(id INTEGER PRIMARY KEY, name TEXT); "
                               "INSERT INTO players(name) VALUES('someone')"),
                   "");
     }},
    {"PrefsTableOfAnotherLayout",
     [](const fs::path& file) {
         RawDatabase raw(file);
         // The version is set to the one the store itself writes, so only the table's columns give
         // the file away.
         ASSERT_EQ(raw.Execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT); PRAGMA user_version=1"), "");
     }},
    {"NewerSchemaVersion",
     [](const fs::path& file) {
         WriteRealStore(file);
         ASSERT_EQ(RawDatabase(file).Execute("PRAGMA user_version=2"), "");
     }},
    {"CorruptedPage",
     [](const fs::path& file) {
         WriteRealStore(file);
         std::string bytes = ReadBytes(file);
         ASSERT_GT(bytes.size(), 4u * 4096u);
         // Overwrites bytes 8192 to 12287, the third page, and leaves the header intact, so the
         // damage does not show at the start of the file.
         std::fill(bytes.begin() + 2 * 4096, bytes.begin() + 3 * 4096, '\xa5');
         WriteBytes(file, bytes);
     }},
    {"Truncated",
     [](const fs::path& file) {
         WriteRealStore(file);
         std::string bytes = ReadBytes(file);
         ASSERT_GT(bytes.size(), 3u * 4096u);
         // Keeps 8292 bytes, which ends 100 bytes into the third page.
         WriteBytes(file, std::string_view(bytes).substr(0, 2 * 4096 + 100));
     }},
};

// The path after "moved it to ", up to the next space.
std::string MovedPathIn(const std::string& line)
{
    const std::string marker = "moved it to ";
    const std::size_t start = line.find(marker);
    if (start == std::string::npos) return {};
    const std::size_t from = start + marker.size();
    // When no space follows, find returns npos and the count is huge, so substr simply takes the
    // rest of the line. A path that contains a space would be cut short.
    return line.substr(from, line.find(' ', from) - from);
}

// "prefs.sqlite3.broken-YYYYmmdd-HHMMSS"
bool IsBrokenName(const std::string& name)
{
    const std::string prefix = "prefs.sqlite3.broken-";
    // The 15 characters are 8 for the date, a dash and 6 for the time, so the dash sits at offset
    // 8 after the prefix. Only digits are checked, not whether they form a real date.
    if (name.size() != prefix.size() + 15 || name.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        const bool isDash = i == prefix.size() + 8;
        if (isDash ? name[i] != '-' : !std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    }
    return true;
}

// GoogleTest finds this by its name and the argument type, and prints the case's name instead of
// its raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* out)
{
    *out << c.name;
}

class DamagedSaveFile : public ::testing::TestWithParam<DamagedCase>
{
protected:
    testing::TempDirectory directory;
    const fs::path file = directory / "prefs.sqlite3";
};

TEST_P(DamagedSaveFile, IsMovedAsideAndReplacedByAWorkingEmptyStore)
{
    GetParam().make(file);
    // A failed ASSERT inside make returns only from that function, so the test has to stop itself
    // here.
    ASSERT_FALSE(HasFailure());
    const std::string original = ReadBytes(file);
    const std::string wal = RandomBytes(3000, 3);
    // The companions hold garbage too. They must leave together with the main file, or the new
    // database would find a WAL that is not its own.
    WriteBytes(file.string() + "-wal", wal);
    WriteBytes(file.string() + "-shm", RandomBytes(1000, 4));

    std::string moved;
    {
        LogCapture log;
        auto store = PreferenceStore::Open(file);
        ASSERT_EQ(log.lines.size(), 1u) << log.Text();
        EXPECT_EQ(log.lines[0].first, LogChannel::Warning);
        const std::string& line = log.lines[0].second;
        moved = MovedPathIn(line);
        ASSERT_TRUE(IsBrokenName(fs::path(moved).filename().string())) << line;
        // The trailing space matters: the moved path begins with the same text, so without it the
        // moved path alone would satisfy the check.
        EXPECT_NE(line.find(file.string() + " "), std::string::npos) << line;

        ASSERT_TRUE(store->IsPersistent());
        EXPECT_TRUE(store->Keys().empty());
        store->SetInt("level", 2);
        store->SetString("board", "[[0,1],[2,0]]");
        ASSERT_TRUE(store->Flush());
    }
    EXPECT_EQ(ReadBytes(moved), original);
    EXPECT_EQ(ReadBytes(moved + "-wal"), wal);
    EXPECT_TRUE(fs::exists(moved + "-shm")); // only an index of the WAL: SQLite may have rebuilt it

    LogCapture log;
    auto store = PreferenceStore::Open(file);
    EXPECT_TRUE(log.lines.empty()) << log.Text();
    EXPECT_EQ(store->GetInt("level"), 2);
    EXPECT_EQ(store->GetString("board"), "[[0,1],[2,0]]");
    const fs::path movedName = fs::path(moved).filename();
    // Six files are expected: the moved three, and the new database with the two companions it has
    // while it is open.
    std::vector<std::string> expected = {"prefs.sqlite3",    "prefs.sqlite3-shm",         "prefs.sqlite3-wal",
                                         movedName.string(), movedName.string() + "-shm", movedName.string() + "-wal"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(directory.Entries(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedSaveFile, ::testing::ValuesIn(DamagedCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(DamagedSaveFileAgain, WithinTheSameSecondGetsItsOwnName)
{
    testing::TempDirectory directory;
    const fs::path file = directory / "prefs.sqlite3";
    LogCapture log;
    for (unsigned round = 0; round < 3; ++round) {
        WriteBytes(file, RandomBytes(5000, round));
        // The temporary store closes at the end of the statement, so the next round overwrites a
        // file that nobody has open.
        ASSERT_TRUE(PreferenceStore::Open(file)->IsPersistent());
    }
    EXPECT_EQ(log.Count(LogChannel::Warning), 3) << log.Text();
    int broken = 0;
    for (const std::string& name : directory.Entries())
        broken += name.find(".broken-") != std::string::npos ? 1 : 0;
    // If two rounds chose the same name, one copy would replace the other and fewer than three
    // would remain.
    EXPECT_EQ(broken, 3);
}

TEST(EmptySaveFile, OpensAsANewStoreWithoutBeingMovedAside)
{
    testing::TempDirectory directory;
    const fs::path file = directory / "prefs.sqlite3";
    // SQLite treats a file of zero bytes as a new, empty database, so there is nothing to
    // preserve.
    WriteBytes(file, "");
    LogCapture log;
    {
        auto store = PreferenceStore::Open(file);
        store->SetInt("level", 1);
        ASSERT_TRUE(store->Flush());
    }
    EXPECT_EQ(PreferenceStore::Open(file)->GetInt("level"), 1);
    EXPECT_TRUE(log.lines.empty()) << log.Text();
    // Both stores are closed by now, and SQLite removes the WAL and its index when the last
    // connection closes, so only the main file is left.
    EXPECT_EQ(directory.Entries(), (std::vector<std::string>{"prefs.sqlite3"}));
}

} // namespace
} // namespace engine

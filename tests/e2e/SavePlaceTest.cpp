// The binary against save places it cannot write: a store locked by another process (which refuses writes to root
// as well as to a user, unlike file modes), a named place that cannot be used, and a default place that cannot.
#include "Process.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>

using e2e::RunGame;
using e2e::TempDir;

namespace {

std::string LastLine(const std::string& text)
{
    std::string trimmed = text;
    while (!trimmed.empty() && trimmed.back() == '\n')
        trimmed.pop_back();
    const auto start = trimmed.rfind('\n');
    return start == std::string::npos ? trimmed : trimmed.substr(start + 1);
}

int LineCount(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Another process's view of the store: an empty store of the game's format, whose write lock this connection
// takes and holds until Release or destruction.
class StoreLock
{
public:
    explicit StoreLock(const std::string& file)
    {
        EXPECT_EQ(sqlite3_open(file.c_str(), &_db), SQLITE_OK);
        EXPECT_EQ(Exec("PRAGMA journal_mode=WAL;"
                       "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);"
                       "PRAGMA user_version=1;"),
                  SQLITE_OK);
        EXPECT_EQ(Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    }
    ~StoreLock()
    {
        Release();
        sqlite3_close(_db);
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    void Release()
    {
        if (sqlite3_get_autocommit(_db) == 0) Exec("ROLLBACK");
    }

private:
    int Exec(const char* sql) { return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr); }

    sqlite3* _db = nullptr;
};

// Sets an environment variable for the child processes started in its lifetime; null unsets it.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value) : _name(name)
    {
        if (const char* old = std::getenv(name)) _old = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv()
    {
        if (_old) {
            setenv(_name.c_str(), _old->c_str(), 1);
        } else {
            unsetenv(_name.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string _name;
    std::optional<std::string> _old;
};

TEST(SavePlace, LockedStoreThePlayerPlaysAndTheExitSaysTheProgressWasNotSaved)
{
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "save");
    const std::string file = dir / "save/prefs.sqlite3";
    StoreLock lock(file);

    const e2e::Result r = RunGame({"--headless", "--save-dir", dir / "save", "--seconds", "1"});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.out.find("merge-runner: frames=60 "), std::string::npos) << r.out; // the run was played to its end
    EXPECT_NE(LastLine(r.err).find("progress of this run was NOT saved"), std::string::npos) << r.err;
    EXPECT_NE(LastLine(r.err).find(file), std::string::npos) << r.err;

    // Nothing reached the file; once the lock is gone the same place saves again and the run ends cleanly.
    lock.Release();
    EXPECT_EQ(e2e::Sql(file, "SELECT count(*) FROM prefs;"), "0\n");
    const e2e::Result again = RunGame({"--headless", "--save-dir", dir / "save", "--seconds", "1"});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(e2e::Sql(file, "SELECT value FROM prefs WHERE key = 'PlayerLevel';"), "1\n");
}

// File modes bind users only; the lock above covers root.
TEST(SavePlace, ReadOnlyStoreFileTheRunPlaysAndTheExitSaysTheProgressWasNotSaved)
{
    if (geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "save");
    const std::string file = dir / "save/prefs.sqlite3";
    {
        StoreLock created(file);
    }
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    const e2e::Result r = RunGame({"--headless", "--save-dir", dir / "save", "--seconds", "1"});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.out.find("merge-runner: frames=60 "), std::string::npos) << r.out;
    EXPECT_NE(LastLine(r.err).find("progress of this run was NOT saved"), std::string::npos) << r.err;
}

TEST(SavePlace, NamedPlaceThatCannotBeUsedExitsWithCodeTwoNamingIt)
{
    TempDir dir;
    e2e::WriteFile(dir.Path() / "occupied", "a file");
    const std::string cases[] = {
        dir / "occupied",                        // a file where the folder should be
        dir / "occupied/below",                  // under a file
        dir / (std::string(300, 'n') + "/save"), // a name too long
    };
    for (const std::string& place : cases) {
        SCOPED_TRACE(place.substr(0, 120));
        const e2e::Result r = RunGame({"--headless", "--save-dir", place, "--seconds", "0.1"});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(LineCount(r.err), 1) << r.err;
        EXPECT_NE(r.err.find("--save-dir " + place), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    EXPECT_EQ(e2e::ReadFile(dir.Path() / "occupied"), "a file");
}

TEST(SavePlace, DefaultPlaceThatCannotBeUsedPlaysInMemoryWithOneWarning)
{
    TempDir dir;
    e2e::WriteFile(dir.Path() / "home", "a file");
    ScopedEnv dataHome("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", (dir / "home").c_str());

    const e2e::Result r = RunGame({"--headless", "--seconds", "0.5"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(LineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("kept in memory only"), std::string::npos) << r.err;
    EXPECT_EQ(e2e::ReadFile(dir.Path() / "home"), "a file");
}

} // namespace

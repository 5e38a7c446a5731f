// The spine of the game through the real binary: the store after a first start, the end of a level driven by a
// script, saving on quit, on SIGTERM and on pause, and damaged save records.
#include "Process.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

using e2e::RunGame;
using e2e::Sql;
using e2e::TempDir;

namespace {

// Runs the real game binary headless, each test in its own temporary directory, and judges it from
// outside by exit code, error output, event log and SQLite store. StoreValues turns the store into
// a map, and Find picks one event out of the log. The tests that damage a record first run the
// game once, because their SQL updates need the rows that a normal start writes. The tests of bad
// game data change a copy of the data directory and expect the start to be refused. Game time
// comes from the script and the events, so the checks compare event times, not wall-clock times.
std::map<std::string, std::string> StoreValues(const std::string& file)
{
    std::map<std::string, std::string> values;
    std::istringstream rows(Sql(file, "select key, value from prefs"));
    for (std::string row; std::getline(rows, row);) {
        // Rows arrive as key|value. Splitting at the first bar keeps later bars in the value, but
        // a value with a line break would come apart into two rows.
        const auto bar = row.find('|');
        values[row.substr(0, bar)] = row.substr(bar + 1);
    }
    return values;
}

struct Event
{
    // A missing event keeps -1, so the checks on a time near or above a positive value fail for it
    // too, without a separate test for presence.
    double t = -1;
    std::string line;
};

// The first event of `type` (and containing `part`) in the log, later than `after`.
Event Find(const std::string& log, const std::string& type, const std::string& part = {}, double after = -1.0)
{
    // The search is plain text, not JSON parsing, so it relies on the log having no space after a
    // colon.
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("\"type\":\"" + type + "\"") == std::string::npos) continue;
        if (!part.empty() && line.find(part) == std::string::npos) continue;
        // The offset 4 is the length of "t": with its quotes and colon, and stod stops at the
        // comma after the number. A matching line needs a t field, or the number is read from the
        // wrong place.
        const double t = std::stod(line.substr(line.find("\"t\":") + 4));
        // Strictly later: the default of -1 lets an event at 0 s through, while 0.5 skips whatever
        // is logged during start-up.
        if (t > after) return {t, line};
    }
    // Nothing matched: time -1 and an empty line. Checks that compare the line with "" rely on
    // this.
    return {};
}

TEST(Spine, FirstStartWritesEveryKeyAndGrantsOnceOnly)
{
    TempDir dir;
    const std::string store = (dir.Path() / "save" / "prefs.sqlite3").string();
    // The second run uses the same save directory. If the grants were repeated, the coins would
    // read 10 instead of 5 after it.
    for (int run = 0; run < 2; ++run) {
        const e2e::Result r = RunGame({"--headless", "--seconds", "3", "--save-dir", dir / "save"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto values = StoreValues(store);
        // The 19 keys listed below plus NodeSaveData. A new stored key must be added to the count
        // as well as to the list.
        EXPECT_EQ(values.size(), 20u);
        const std::map<std::string, std::string> expected = {
            {"CurrencyAmount", "5"},
            {"GemAmount", "100"},
            {"StarterGemProvided", "1"},
            {"PlayerLevel", "1"},
            {"FirstLevelCompleted", "1"},
            {"IsStartCurrencyAdded", "1"},
            {"VibrationEnabled", "1"},
            {"SoundEnabled", "1"},
            {"LeaderboardLeagueTypeIndex", "-1"},
            {"LeaderboardPosition", "1"},
            {"LeaderboardScore", "0"},
            // The tutorial system makes a record for each of its sequences before any tutorial shows.
            {"TutorialSaveData", R"({"Sequences":[{"Id":2,"IsCompleted":false,"ActiveStepIndex":0},)"
                                 R"({"Id":3,"IsCompleted":false,"ActiveStepIndex":0}]})"},
            {"AddBulletLevel", "1"},
            {"SlotLevel", "1"},
            {"AttackSpeedLevel", "1"},
            {"AttackRangeLevel", "1"},
            {"YearLevel", "1"},
            {"HighScore", "0.0"},
            {"PodiumLevel", "1"}};
        for (const auto& [key, value] : expected)
            EXPECT_EQ(values.at(key), value) << key << " after run " << run;
        // Only the presence of the board's record is checked here, not its text.
        EXPECT_TRUE(values.contains("NodeSaveData"));
    }
    // The map holds text only, where an integer 100 and a string "100" look alike, so the column
    // type is asked for separately.
    EXPECT_EQ(Sql(store, "select typeof(value) from prefs where key='GemAmount'"), "integer\n");
}

TEST(Spine, EndOfLevelsThroughTheDebugActions)
{
    TempDir dir;
    // Each click must come after the thing it clicks has appeared: the first Continue at 5 s
    // follows a panel due by 3.9 s, and Close at 9.5 s follows a popup due at about 8.5 s. When
    // the delays in the game change, these times have to move with them.
    e2e::WriteFile(dir.Path() / "s.jsonl",
                   "{\"t\":1.0,\"kind\":\"debug\",\"action\":\"EndGame\",\"arg\":false}\n"
                   "{\"t\":5.0,\"kind\":\"debug\",\"action\":\"ClickButton\",\"arg\":\"Continue\"}\n"
                   "{\"t\":7.0,\"kind\":\"debug\",\"action\":\"EndGame\",\"arg\":false}\n"
                   "{\"t\":9.5,\"kind\":\"debug\",\"action\":\"ClickButton\",\"arg\":\"Close\"}\n"
                   "{\"t\":13.0,\"kind\":\"debug\",\"action\":\"ClickButton\",\"arg\":\"Continue\"}\n");
    const std::string events = dir / "e.jsonl";
    const e2e::Result r = RunGame(
        {"--headless", "--seconds", "17", "--script", dir / "s.jsonl", "--events", events, "--save-dir", dir / "save"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string log = e2e::ReadFile(events);

    // Level 1: a failed run completes as a failure 1.5 s later; the game-over panel follows 1 s after (and the
    // crossfade's cover) with 40 coins.
    const Event completed1 = Find(log, "level_completed", "\"level\":1");
    // EndGame at 1.0 s plus the 1.5 s delay.
    EXPECT_NEAR(completed1.t, 2.5, 1e-6);
    EXPECT_NE(completed1.line.find("\"success\":false"), std::string::npos);
    const Event shown1 = Find(log, "game_over_shown");
    // 2.5 s plus the 1 s wait gives the lower bound; the 0.4 s above it is room for the
    // crossfade's cover.
    EXPECT_GE(shown1.t, 3.5);
    EXPECT_LE(shown1.t, 3.9);
    EXPECT_NE(shown1.line.find("\"coins\":40"), std::string::npos);
    // The first popup of any kind is the upgrade popup, so level 1 opened none. Two missing events
    // would also compare equal at -1, which the lower bound on the popup's time below rules out.
    EXPECT_EQ(Find(log, "popup_opened").t, Find(log, "popup_opened", "UpgradePopup").t);

    // Continue loads level 2; its run goes through the upgrade popup (Stack) and completes as a success with 80.
    EXPECT_GT(Find(log, "level_started", "\"level\":2").t, 5.0);
    const Event popup = Find(log, "popup_opened", "UpgradePopup");
    // Registered 1.5 s after the end; the popup manager shows it at the end of that frame or the next.
    EXPECT_GE(popup.t, 8.5 - 1e-6);
    EXPECT_LE(popup.t, 8.5 + 1.0 / 60.0 + 1e-6);
    const Event completed2 = Find(log, "level_completed", "\"level\":2");
    // The script closes the popup at 9.5 s, so an earlier completion would mean that the level did
    // not wait for it.
    EXPECT_GE(completed2.t, 9.5);
    EXPECT_NE(completed2.line.find("\"success\":true"), std::string::npos);
    EXPECT_NE(Find(log, "game_over_shown", "\"coins\":80").line, "");
    const Event started3 = Find(log, "level_started", "\"level\":3");
    // Level 3 may start only after the second Continue, at 13 s.
    EXPECT_GT(started3.t, 13.0);
    EXPECT_NE(started3.line.find("Levels/Level_Runner_3"), std::string::npos);

    const auto values = StoreValues((dir.Path() / "save" / "prefs.sqlite3").string());
    // Level 1 counts although its run failed: two completions lead from 1 to 3.
    EXPECT_EQ(values.at("PlayerLevel"), "3");
    EXPECT_EQ(values.at("CurrencyAmount"), "125"); // 5 granted + 40 + 80
}

TEST(Spine, QuitSigtermAndPauseSave)
{
    TempDir dir;
    e2e::WriteFile(dir.Path() / "coin.jsonl", "{\"t\":1.0,\"kind\":\"debug\",\"action\":\"AddCoin\",\"arg\":10}\n");
    e2e::WriteFile(dir.Path() / "pause.jsonl", "{\"t\":1.0,\"kind\":\"debug\",\"action\":\"AddCoin\",\"arg\":10}\n"
                                               "{\"t\":2.0,\"kind\":\"pause\"}\n");
    {
        const e2e::Result r =
            RunGame({"--headless", "--seconds", "2", "--script", dir / "coin.jsonl", "--save-dir", dir / "quit"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // 5 granted plus 10 added at 1 s. The run ends at 2 s, well before a periodic save, so the
        // 15 can only come from the save on quitting.
        EXPECT_EQ(StoreValues((dir.Path() / "quit" / "prefs.sqlite3").string()).at("CurrencyAmount"), "15");
    }
    {
        // Level 1 starts and plays its run by itself, picking up coins; killed long after (in game time) the run
        // ended, the game must have saved what a normal quit at that point saves.
        ASSERT_EQ(
            RunGame({"--headless", "--seconds", "600", "--script", dir / "coin.jsonl", "--save-dir", dir / "settled"})
                .exitCode,
            0);
        // The reference amount. The comparison below holds because the amount no longer changes
        // once the level's run is over, whatever the exact game time of the kill.
        const std::string settled =
            StoreValues((dir.Path() / "settled" / "prefs.sqlite3").string()).at("CurrencyAmount");
        // With 100,000,000 game seconds asked for, the run does not end by itself in time. The
        // exit code of 0 therefore also shows that the signal leads to an orderly quit.
        const e2e::Result r = RunGame(
            {"--headless", "--seconds", "100000000", "--script", dir / "coin.jsonl", "--save-dir", dir / "term"}, 500);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(StoreValues((dir.Path() / "term" / "prefs.sqlite3").string()).at("CurrencyAmount"), settled);
    }
    {
        const std::string events = dir / "pause.events";
        const e2e::Result r = RunGame({"--headless", "--seconds", "3", "--script", dir / "pause.jsonl", "--events",
                                       events, "--save-dir", dir / "pause"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // The grant is saved at start; the coin added at 1 s is saved at the pause, long before the 15 s periodic save.
        const Event saved = Find(e2e::ReadFile(events), "saved", "CurrencyAmount", 0.5);
        // Find skipped the save of the start by looking after 0.5 s. A save made only by the quit
        // at 3 s would fall outside the tolerance.
        EXPECT_NEAR(saved.t, 2.0, 0.05);
    }
}

// One text put in place of a stored record, and whether the game should complain about it.
struct RecordCase
{
    const char* key;
    const char* text;
    bool damaged; // one error line expected
};

// Carries only the parameter. The instantiation puts a prefix before the suite's name, so the
// plain TEST that uses DamagedRecords below belongs to a different suite and the two fixtures do
// not clash.
class DamagedRecords : public ::testing::TestWithParam<RecordCase>
{};

TEST_P(DamagedRecords, StartTheGameAndLoadALevel)
{
    TempDir dir;
    const std::string store = (dir.Path() / "save" / "prefs.sqlite3").string();
    // Creates the store and its rows, since the update below can only change a row that exists.
    ASSERT_EQ(RunGame({"--headless", "--seconds", "1", "--save-dir", dir / "save"}).exitCode, 0);
    std::string text = GetParam().text;
    std::string quoted;
    // SQL writes a single quote inside a literal as two, so a case may contain quotes without
    // breaking the statement.
    for (char c : text)
        quoted += c == '\'' ? std::string("''") : std::string(1, c);
    e2e::Sql(store, "update prefs set value='" + quoted + "' where key='" + GetParam().key + "'");
    // An update that matches no row succeeds silently. Reading the text back proves that the next
    // start really meets it.
    ASSERT_EQ(Sql(store, std::string("select value from prefs where key='") + GetParam().key + "'"), text + "\n");
    const std::string events = dir / "e.jsonl";
    const e2e::Result r = RunGame({"--headless", "--seconds", "2", "--events", events, "--save-dir", dir / "save"});
    EXPECT_EQ(r.exitCode, 0);
    // Damaged or not, the record must not keep the level from starting.
    EXPECT_NE(Find(e2e::ReadFile(events), "level_started").line, "");
    int errors = 0;
    std::istringstream lines(r.err);
    for (std::string line; std::getline(lines, line);)
        errors += line.find("unreadable") != std::string::npos;
    // Exactly one line for a damaged record, so neither silence nor a repeated report passes.
    EXPECT_EQ(errors, GetParam().damaged ? 1 : 0) << r.err;
}

// Text that is no JSON or has the wrong shape, such as a list where an object belongs, counts as
// damaged. Empty text and a right shape with odd entries, such as slot "x", level 0 or sequence 9,
// must load without an error line.
INSTANTIATE_TEST_SUITE_P(
    Texts, DamagedRecords,
    ::testing::Values(RecordCase{"NodeSaveData", "", false},
                      RecordCase{"NodeSaveData", "{\"ItemLevelsInSlots\":{\"0\":1,\"1\":1,\"2\":1}}", false},
                      RecordCase{"NodeSaveData", "{", true}, RecordCase{"NodeSaveData", "null", true},
                      RecordCase{"NodeSaveData", "{\"ItemLevelsInSlots\":[1,2]}", true},
                      RecordCase{"NodeSaveData", "{\"ItemLevelsInSlots\":{\"x\":1}}", false},
                      RecordCase{"NodeSaveData", "{\"ItemLevelsInSlots\":{\"4\":0}}", false},
                      RecordCase{"NodeSaveData", "[1]", true},
                      RecordCase{"TutorialSaveData",
                                 "{\"Sequences\":[{\"Id\":9,\"IsCompleted\":true,"
                                 "\"ActiveStepIndex\":0}]}",
                                 false},
                      RecordCase{"TutorialSaveData", "{", true}, RecordCase{"TutorialSaveData", "[1]", true}));

// A record nested 100,000 deep once overflowed the stack at every start. It is refused like any damaged text (and
// replaced when the record next changes, which for the board is already the first quit): at 100,000 levels for its
// size, at 10,000 (20 KB) for its depth.
TEST(DamagedRecords, NestedFarTooDeepAreRefusedAtEveryStart)
{
    struct DeepCase
    {
        int depth;
        const char* reason;
    };
    // The sizes pick the check that answers: depth 100,000 makes 200,014 characters, over the
    // 65,536 limit, while depth 10,000 makes 20,014, which passes the size check and has to be
    // stopped by the depth check.
    for (const DeepCase c : {DeepCase{100000, "more than the 65536"}, DeepCase{10000, "nested deeper than 64 levels"}})
        for (const char* key : {"NodeSaveData", "TutorialSaveData"}) {
            const std::string n = std::to_string(c.depth);
            // Builds the brackets inside SQLite, which keeps the command short. For 3, zeroblob
            // gives three zero bytes, hex writes 000000, and replacing each 00 leaves [[[.
            const std::string deep =
                "replace(hex(zeroblob(" + n + ")),'00','[')||replace(hex(zeroblob(" + n + ")),'00',']')";
            TempDir dir;
            const std::string store = (dir.Path() / "save" / "prefs.sqlite3").string();
            ASSERT_EQ(RunGame({"--headless", "--seconds", "1", "--save-dir", dir / "save"}).exitCode, 0);
            e2e::Sql(store, "update prefs set value='{\"Sequences\":'||" + deep + "||'}' where key='" + key + "'");
            // Two brackets per level plus 14 characters around them: 13 for {"Sequences": and one
            // for the closing brace.
            ASSERT_EQ(Sql(store, std::string("select length(value) from prefs where key='") + key + "'"),
                      std::to_string(2 * c.depth + 14) + "\n");
            for (int start = 0; start < 2; ++start) {
                const std::string events = dir / ("e" + std::to_string(start) + ".jsonl");
                const e2e::Result r =
                    RunGame({"--headless", "--seconds", "2", "--events", events, "--save-dir", dir / "save"});
                EXPECT_EQ(r.exitCode, 0) << key << ": " << r.err.substr(0, 500);
                EXPECT_NE(Find(e2e::ReadFile(events), "level_started").line, "") << key;
                // The reason is required at the first start only, because a quit may already have
                // replaced the record by the second.
                if (start == 0) {
                    EXPECT_NE(r.err.find(c.reason), std::string::npos) << key << ": " << r.err.substr(0, 500);
                }
                // Even the smaller record has 20,014 characters, so a message that echoed it would
                // break this bound.
                EXPECT_LT(r.err.size(), 2000u) << key;
            }
        }
}

// One data file replaced by bad text, and what the error must say about it.
struct DataCase
{
    // Relative to the data directory, with forward slashes. The same string is searched for in the
    // error output, so it must match the way the game prints it.
    const char* file;
    const char* text;
    const char* errorPart;
};

class BadData : public ::testing::TestWithParam<DataCase>
{};

TEST_P(BadData, StopsStartUpWithExitCodeTwoNamingTheFileAndField)
{
    TempDir dir;
    const std::filesystem::path data = dir.Path() / "data";
    // A full copy leaves the one replaced file as the only thing wrong, and the source data
    // untouched. It is recursive because the levels lie in a subdirectory.
    std::filesystem::copy(MR_SOURCE_DATA_DIR, data, std::filesystem::copy_options::recursive);
    e2e::WriteFile(data / GetParam().file, GetParam().text);
    const e2e::Result r = RunGame({"--headless", "--data", data.string(), "--save-dir", dir / "save"});
    EXPECT_EQ(r.exitCode, 2);
    // One line break means one error line: the first problem ends the start, with no errors
    // following from it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(GetParam().file), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(GetParam().errorPart), std::string::npos) << r.err;
}

// The expected parts name a field by its full path, with indexes, as in 'Pools[0].templateObject'.
// In the runner.json case {"Experience": fills 14 columns and the object is level 1, so the 64th
// bracket, at column 78, opens level 65 and is the first one refused. The byte FF in the
// merge.json case cannot occur in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Files, BadData,
    ::testing::Values(
        DataCase{"game.json", "{\"Levels\":[", "malformed JSON"}, DataCase{"game.json", "{\"Levels\":[]}", "'Levels'"},
        DataCase{"game.json", "{\"Levels\":[\"Runner_1\",\"Runner_2\"],\"Crossfade\":{\"CrossfadeIn\":\"slow\"}}",
                 "Crossfade.CrossfadeIn"},
        DataCase{"game.json", "{\"Levels\":[\"Runner_1\",\"Runner_99\"]}", "Level_Runner_99.json"},
        // A level loads behind the fade: one of 1e20 s would never let it show.
        DataCase{"game.json", "{\"Levels\":[\"Runner_1\",\"Runner_2\"],\"Crossfade\":{\"CrossfadeIn\":1e20}}",
                 "'Crossfade.CrossfadeIn': must be from 0 to 10 seconds"},
        DataCase{"game.json", "{\"Levels\":[\"Runner_1\",\"Runner_2\"],\"Crossfade\":{\"CrossfadeOut\":-1}}",
                 "'Crossfade.CrossfadeOut'"},
        DataCase{"upgrades.json",
                 "{\"upgradeDictionary\":{\"m_keys\":[0],\"m_values\":[{\"data\":[{\"Price\":3e9,"
                 "\"Coef\":1}]}]}}",
                 "'upgradeDictionary.AttackSpeed[0].Price'"},
        DataCase{"levels/Level_Runner_2.json", "{\"Name\":7}", "'Name'"},
        DataCase{"levels/Level_Runner_2.json", "{\"Name\":\"Runner_2\"}", "'TrackLength': is missing"},
        DataCase{"pools.json", "{\"Pools\":[{\"tag\":\"Coin\",\"templateObject\":\"Gold\",\"size\":1}]}",
                 "'Pools[0].templateObject'"},
        DataCase{"runner.json",
                 "{\"Experience\":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                 "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
                 "line 1, column 78: nested deeper than 64 levels"},
        DataCase{"merge.json", "{\"panel\":\"\xFF\"}", "ill-formed UTF-8"}));

// Both faults are in place from the beginning, and each start reports one. The order of the loop
// is thus part of the test: the level file is refused first, and once it is repaired the directory
// is reached.
TEST(BadData, NestedFarTooDeepOrADirectoryInPlaceOfAFileStopsStartUpCleanly)
{
    TempDir dir;
    const std::filesystem::path data = dir.Path() / "data";
    std::filesystem::copy(MR_SOURCE_DATA_DIR, data, std::filesystem::copy_options::recursive);
    e2e::WriteFile(data / "levels" / "Level_Runner_2.json", std::string(100000, '[') + std::string(100000, ']'));
    // The file has to go first, because a directory cannot be created under a name that a file
    // holds.
    std::filesystem::remove(data / "upgrades.json");
    std::filesystem::create_directory(data / "upgrades.json");
    for (const char* file : {"levels/Level_Runner_2.json", "upgrades.json"}) {
        const e2e::Result r = RunGame({"--headless", "--data", data.string(), "--save-dir", dir / "save"});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(std::string(file) == "upgrades.json" ? "is a directory, not a file"
                                                                  : "nested deeper than 64 levels"),
                  std::string::npos)
            << r.err;
        // Repairs the level after the first pass so that the second gets as far as upgrades.json.
        // Without overwrite_existing the copy would fail on the bad file already there; after the
        // second pass it changes nothing.
        std::filesystem::copy_file(std::filesystem::path(MR_SOURCE_DATA_DIR) / "levels" / "Level_Runner_2.json",
                                   data / "levels" / "Level_Runner_2.json",
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

} // namespace

// The built-in player through the real binary: it plays runs back to back from an empty save, only through finger
// samples, reports each ended run, exits 0 after --levels runs, and plays the same way for the same seed.
#include "Process.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <vector>

using e2e::RunGame;
using e2e::TempDir;

namespace {

// The types of the log's events in order, leaving out the per-frame ones.
std::vector<std::string> Types(const std::string& log)
{
    std::vector<std::string> out;
    std::istringstream lines(log);
    const std::regex type("\"type\":\"([a-z_]+)\"");
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, type) && m[1] != "pointer" && m[1] != "shots" && m[1] != "hit" &&
            m[1] != "haptic")
            out.push_back(m[1]);
    }
    return out;
}

TEST(Autoplay, PlaysRunsBackToBackAndExitsWhenTheyHaveEnded)
{
    TempDir dir;
    std::string logs[2];
    for (int i = 0; i < 2; ++i) {
        const std::string events = dir / ("e" + std::to_string(i) + ".jsonl");
        const std::string save = dir / ("save" + std::to_string(i));
        const e2e::Result r = RunGame(
            {"--headless", "--autoplay", "--levels", "3", "--seed", "7", "--events", events, "--save-dir", save});
        ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
        // One line per ended run, levels 1, 2, 3 in turn, then the program's own line.
        std::istringstream out(r.out);
        std::string line;
        for (int level = 1; level <= 3; ++level) {
            ASSERT_TRUE(std::getline(out, line)) << r.out;
            EXPECT_TRUE(std::regex_match(line, std::regex("autoplay: level " + std::to_string(level) +
                                                          " (success|failure) coins=[0-9]+ z=[0-9.]+ seconds=[0-9.]+")))
                << line;
        }
        ASSERT_TRUE(std::getline(out, line));
        EXPECT_EQ(line.rfind("merge-runner: frames=", 0), 0u) << line;
        // Continue after each run took the game on to the next level.
        EXPECT_EQ(e2e::Sql(save + "/prefs.sqlite3", "select value from prefs where key='PlayerLevel'"), "4\n");
        logs[i] = e2e::ReadFile(events);
    }
    EXPECT_EQ(logs[0], logs[1]);

    const std::vector<std::string> types = Types(logs[0]);
    auto count = [&types](const std::string& type) { return std::count(types.begin(), types.end(), type); };
    EXPECT_EQ(count("autoplay_level"), 3);
    EXPECT_EQ(count("run_started"), 3);
    EXPECT_EQ(count("run_ended"), 3);
    EXPECT_EQ(count("game_over_shown"), 3);
    // Nothing but finger samples: no debug action ran.
    EXPECT_EQ(count("debug_action"), 0);
    // Level 1 starts by itself; on level 2's board the player bought and merged bullets before it tapped Start.
    const auto secondStart =
        std::find(std::find(types.begin(), types.end(), "game_started") + 1, types.end(), std::string("game_started"));
    ASSERT_NE(secondStart, types.end());
    const auto level2 = std::find(std::find(types.begin(), types.end(), "level_started") + 1, types.end(),
                                  std::string("level_started"));
    ASSERT_LT(level2, secondStart);
    EXPECT_NE(std::find(level2, secondStart, "purchase"), secondStart);
    EXPECT_NE(std::find(level2, secondStart, "merge"), secondStart);
    // Each ended run's record carries its numbers.
    EXPECT_TRUE(std::regex_search(logs[0], std::regex("\"type\":\"autoplay_level\",\"level\":2,\"success\":(true|"
                                                      "false),\"coins\":[0-9]+,\"z\":[0-9.]+,\"seconds\":[0-9.]+")))
        << logs[0].substr(0, 400);
}

TEST(Autoplay, LevelsNeedsAutoplay)
{
    TempDir dir;
    const e2e::Result r = RunGame({"--headless", "--levels", "2", "--save-dir", dir / "save"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--levels needs --autoplay"), std::string::npos) << r.err;
    EXPECT_EQ(RunGame({"--headless", "--autoplay", "--levels", "0", "--save-dir", dir / "save"}).exitCode, 2);
}

} // namespace

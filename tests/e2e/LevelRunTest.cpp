// Each shipped level played by the real binary: loaded, started with the start button, run without touching the
// track, as far as the runner gets on its own.
#include "Process.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

using e2e::RunGame;
using e2e::TempDir;

namespace {

// The first event line of that type, or "".
std::string FindEvent(const std::string& log, const std::string& type)
{
    const std::size_t at = log.find("\"type\":\"" + type + "\"");
    if (at == std::string::npos) return "";
    const std::size_t begin = log.rfind('\n', at);
    return log.substr(begin == std::string::npos ? 0 : begin + 1, log.find('\n', at) - begin);
}

double Number(const std::string& line, const std::string& key)
{
    std::smatch m;
    if (!std::regex_search(line, m, std::regex("\"" + key + "\":(-?[0-9.]+)"))) return -1.0;
    return std::stod(m[1]);
}

TEST(LevelRun, LevelOnePlaysToItsEndByItselfAndTheFlowCarriesOn)
{
    TempDir dir;
    // The first run waits for the swerve tutorial: a finger swerves once the hand shows.
    const std::string script = dir / "s.jsonl";
    e2e::WriteFile(script, "{\"t\":1.6,\"kind\":\"down\",\"x\":270,\"y\":290}\n"
                           "{\"t\":1.7,\"kind\":\"move\",\"x\":300,\"y\":290}\n"
                           "{\"t\":1.8,\"kind\":\"move\",\"x\":270,\"y\":290}\n"
                           "{\"t\":1.9,\"kind\":\"up\",\"x\":270,\"y\":290}\n");
    const std::string events = dir / "e.jsonl";
    const e2e::Result r =
        RunGame({"--headless", "--seconds", "60", "--script", script, "--events", events, "--save-dir", dir / "save"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    const std::string log = e2e::ReadFile(events);
    EXPECT_EQ(Number(FindEvent(log, "run_started"), "elements"), 3.0); // the board's three starting bullets
    EXPECT_NE(FindEvent(log, "run_ended"), "");
    EXPECT_NE(FindEvent(log, "game_over_shown"), "");
    EXPECT_EQ(log.find("\"action\":\"EndGame\""), std::string::npos);
}

class EveryLevel : public ::testing::TestWithParam<int>
{};

// A level whose run cannot reach its wall is a content fault: nothing on the track may stop the runner for good.
TEST_P(EveryLevel, RunReachesItsEndGameStretch)
{
    const int level = GetParam();
    TempDir dir;
    const std::string script = dir / "s.jsonl";
    e2e::WriteFile(script,
                   "{\"t\":0.5,\"kind\":\"debug\",\"action\":\"ChangeLevelTo\",\"arg\":" + std::to_string(level) +
                       "}\n{\"t\":3.0,\"kind\":\"debug\",\"action\":\"ClickButton\",\"arg\":\"Start\"}\n");
    const std::string events = dir / "e.jsonl";
    const e2e::Result r =
        RunGame({"--headless", "--seconds", "200", "--script", script, "--events", events, "--save-dir", dir / "save"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string text = e2e::ReadFile(std::filesystem::path(MR_SOURCE_DATA_DIR) / "levels" /
                                           ("Level_Runner_" + std::to_string(level) + ".json"));
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, std::regex("\"EndGameTrigger\":\\s*\\{\\s*\"Z\":\\s*([0-9.]+)")));
    const double trigger = std::stod(m[1]);
    const std::string log = e2e::ReadFile(events);
    const std::string ended = FindEvent(log, "run_ended");
    ASSERT_NE(ended, "") << "level " << level << " never ended its run";
    EXPECT_GT(Number(ended, "z"), trigger) << ended;
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::Range(2, 31));

// What the levels are built for, shown by the built-in player: in every run the column is built, gates are passed,
// something is killed and a section gate grants elements, and the run ends.
TEST(LevelRun, EveryAutoplayedRunPassesGatesKillsAndIsGrantedElements)
{
    TempDir dir;
    const std::string events = dir / "e.jsonl";
    const e2e::Result r = RunGame(
        {"--headless", "--autoplay", "--levels", "30", "--seed", "7", "--events", events, "--save-dir", dir / "save"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string log = e2e::ReadFile(events);
    const char* needed[] = {"gate_passed", "killed", "elements_added", "run_ended"};
    std::size_t start = log.find("\"type\":\"run_started\"");
    int runs = 0;
    while (start != std::string::npos) {
        ++runs;
        const std::size_t next = log.find("\"type\":\"run_started\"", start + 1);
        const std::string run = log.substr(start, next == std::string::npos ? std::string::npos : next - start);
        for (const char* type : needed)
            EXPECT_NE(run.find("\"type\":\"" + std::string(type) + "\""), std::string::npos)
                << "run " << runs << " has no " << type;
        start = next;
    }
    EXPECT_EQ(runs, 30);
}

} // namespace

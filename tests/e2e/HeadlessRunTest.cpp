// The real binary, run headless as a user would.
#include "Process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <utility>
#include <vector>

using e2e::RunGame;
using e2e::TempDir;

namespace {

// No length is given, so this pins the default run: 180 frames over 3 s are 60 per second, and 150
// fixed steps are one per 0.02 s. Only the wall time may vary. regex_match has to cover the whole
// output, so a second line or a missing newline fails too.
TEST(Headless, RunsForThreeSecondsOfGameTimeAndPrintsOneSummaryLine)
{
    TempDir dir;
    const e2e::Result r = RunGame({"--headless", "--save-dir", dir / "save"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(std::regex_match(r.out, std::regex("merge-runner: frames=180 fixed_steps=150 game_time=3\\.000s "
                                                   "wall_time=[0-9.]+s\n")))
        << r.out;
    // The test never creates the save folder; the run has to make it along with the store.
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "save" / "prefs.sqlite3"));
}

struct BadInputCase
{
    // Added after the headless and save folder options that the cases share.
    std::vector<std::string> args;
    std::string scriptText; // written to the file named "@script" in args
    // Must occur somewhere in the error output; the rest of the message is free.
    std::string errorPart;
};

class BadInput : public ::testing::TestWithParam<BadInputCase>
{};

TEST_P(BadInput, ExitsWithCodeTwoAndOneLine)
{
    TempDir dir;
    std::vector<std::string> args = {"--headless", "--save-dir", dir / "save"};
    for (const auto& a : GetParam().args)
        args.push_back(a == "@script" ? dir / "s.jsonl" : a);
    if (!GetParam().scriptText.empty()) e2e::WriteFile(dir.Path() / "s.jsonl", GetParam().scriptText);
    const e2e::Result r = RunGame(args);
    EXPECT_EQ(r.exitCode, 2);
    // Counting newlines rejects a second message as well as silence.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(GetParam().errorPart), std::string::npos) << r.err;
    // A finished run prints its summary to standard output, so a refused one must leave it empty.
    EXPECT_TRUE(r.out.empty());
}

// Several cases sit just past a limit. 18446744073709551616 is 2^64 and 4294967296 is 2^32, each
// one more than an unsigned integer of 64 or 32 bits holds; 1e400 overflows a double and 1e-400
// underflows it. In the nesting case the object is level 1 and the first bracket, at column 15, is
// level 2, so level 65 falls on column 78. In the size case 15 bytes before the 70000 letters and
// 2 after them make 70017, without the newline.
INSTANTIATE_TEST_SUITE_P(
    Options, BadInput,
    ::testing::Values(
        BadInputCase{{"--bogus"}, "", "--bogus"}, BadInputCase{{"--frames", "x"}, "", "--frames"},
        BadInputCase{{"--fixed-dt", "0"}, "", "--fixed-dt"}, BadInputCase{{"--seconds", "-1"}, "", "negative"},
        BadInputCase{{"--script", "/nonexistent/s.jsonl"}, "", "cannot read the script"},
        BadInputCase{{"--script", "@script"},
                     "{\"t\":0,\"kind\":\"down\",\"x\":1,\"y\":1}\n{\"t\":1,\"kind\":\"fly\"}\n",
                     "s.jsonl:2: unknown kind \"fly\""},
        BadInputCase{{"--events", "/nonexistent/dir/e.jsonl"}, "", "cannot write the event log"},
        // Headless runs draw nothing, so they neither render offscreen nor take screenshots.
        BadInputCase{{"--offscreen"}, "", "pick one"}, BadInputCase{{"--screenshot", "a.png"}, "", "--offscreen"},
        // Numbers that would never end the run.
        BadInputCase{{"--seconds", "nan"}, "", "--seconds must be a number from 0 to 1e9, not \"nan\""},
        BadInputCase{{"--seconds", "inf"}, "", "--seconds"}, BadInputCase{{"--seconds", "1e400"}, "", "1e400"},
        BadInputCase{{"--seconds", "-inf"}, "", "negative"}, BadInputCase{{"--seconds", "1e10"}, "", "--seconds"},
        BadInputCase{{"--fixed-dt", "nan"}, "", "--fixed-dt"}, BadInputCase{{"--fixed-dt", "1e-400"}, "", "--fixed-dt"},
        BadInputCase{{"--frames", "18446744073709551616"}, "", "--frames must be a whole number"},
        BadInputCase{{"--frames", "-1"}, "", "--frames"}, BadInputCase{{"--frames", "1.5"}, "", "--frames"},
        BadInputCase{{"--frames", "1e3"}, "", "--frames"},
        BadInputCase{{"--seed", "4294967296"}, "", "--seed must be a whole number"},
        // Files that are not files.
        BadInputCase{{"--script", "/"}, "", "cannot read the script \"/\": it is a directory, not a file"},
        BadInputCase{{"--events", "/"}, "", "cannot write the event log \"/\": it is a directory"},
        BadInputCase{{"--data", "/nonexistent"}, "", "--data \"/nonexistent\" is not a folder"},
        BadInputCase{{"--script", "@script"},
                     "{\"t\":0,\"kind\":" + std::string(10000, '[') + "}\n",
                     "s.jsonl:1: malformed JSON: line 1, column 78: nested deeper than 64 levels"},
        BadInputCase{{"--script", "@script"},
                     "{\"t\":0,\"kind\":\"" + std::string(70000, 'k') + "\"}\n",
                     "s.jsonl:1: malformed JSON: the text is 70017 bytes, over the limit of 65536"},
        BadInputCase{
            {"--script", "@script"}, "{\"t\":0,\"kind\":\"" + std::string(2000, 'k') + "\xFF\"}\n", "ill-formed UTF-8"},
        BadInputCase{{"--script", "@script"},
                     "{\"t\":0,\"kind\":\"" + std::string(2000, 'k') + "\"}\n",
                     "unknown kind \"kkkkkkkkkk"}));

TEST(Headless, SameSeedAndScriptGiveTheSameEventLog)
{
    TempDir dir;
    e2e::WriteFile(dir.Path() / "s.jsonl", "{\"t\":0.1,\"kind\":\"down\",\"x\":270,\"y\":480}\n"
                                           "{\"t\":0.3,\"kind\":\"move\",\"x\":300,\"y\":480}\n"
                                           "{\"t\":0.5,\"kind\":\"up\",\"x\":300,\"y\":480}\n"
                                           "{\"t\":0.7,\"kind\":\"pause\"}\n{\"t\":0.8,\"kind\":\"resume\"}\n");
    std::string logs[2];
    for (int i = 0; i < 2; ++i) {
        const std::string events = dir / ("e" + std::to_string(i) + ".jsonl");
        // Each run gets its own save folder, so the second does not start from what the first
        // stored.
        const e2e::Result r = RunGame({"--headless", "--seed", "7", "--seconds", "2", "--script", dir / "s.jsonl",
                                       "--events", events, "--save-dir", dir / ("save" + std::to_string(i))});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        logs[i] = e2e::ReadFile(events);
    }
    EXPECT_EQ(logs[0], logs[1]);
    // Two empty logs would be equal as well, so these checks show that the script's events and the
    // quit were recorded.
    EXPECT_NE(logs[0].find("\"type\":\"pointer\",\"phase\":\"down\""), std::string::npos) << logs[0];
    EXPECT_NE(logs[0].find("\"type\":\"app_paused\""), std::string::npos);
    EXPECT_NE(logs[0].find("\"type\":\"app_quit\""), std::string::npos);
}

TEST(Headless, SigtermEndsTheRunTheOrderlyWay)
{
    TempDir dir;
    const std::string events = dir / "e.jsonl";
    // The length is within the 1e9 s limit but far more than 300 ms can cover, so it is the
    // SIGTERM that ends the run. A child killed by the signal itself would leave exitCode at -1; 0
    // means it caught the signal and returned.
    const e2e::Result r =
        RunGame({"--headless", "--seconds", "100000000", "--events", events, "--save-dir", dir / "save"}, 300);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("merge-runner: frames="), std::string::npos);
    const std::string log = e2e::ReadFile(events);
    EXPECT_NE(log.find("\"type\":\"app_quit\""), std::string::npos) << log.substr(0, 300);
}

} // namespace

namespace {

TEST(Windowed, OpensAWindowWithoutADisplayAndRunsOnTheRealClock)
{
    TempDir dir;
    // The offscreen driver gives the window a GL context without a display; unlike --offscreen the run keeps the
    // real clock and its frame pacing.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Has to exist before RunGame, since the child takes its environment at the fork.
    const e2e::GlDriverLeaksIgnored driverLeaks;
    const e2e::Result r = RunGame({"--frames", "20", "--save-dir", dir / "save"});
    unsetenv("SDL_VIDEODRIVER");
    // A machine without a usable GL context skips the test; exit code 1 with another message still
    // fails.
    if (r.exitCode == 1 && r.err.find("GL context") != std::string::npos) GTEST_SKIP() << r.err;
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The space after 20 keeps a count such as 200 from matching.
    EXPECT_NE(r.out.find("merge-runner: frames=20 "), std::string::npos) << r.out;
}

TEST(Windowed, WithoutADisplayExitsWithCodeOneAndOneLine)
{
    TempDir dir;
    // Values are copied into strings because unsetenv may invalidate what getenv returned. A
    // variable that was not set is not stored and so stays unset afterwards.
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
        unsetenv(name);
    }
    const e2e::Result r = RunGame({"--seconds", "1", "--save-dir", dir / "save"});
    // Restored before the checks, so later tests in this process see these variables as they were.
    for (const auto& [name, value] : saved)
        setenv(name.c_str(), value.c_str(), 1);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err; // in sanitizer builds: no leak report
    EXPECT_NE(r.err.find("cannot open a window"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
}

} // namespace

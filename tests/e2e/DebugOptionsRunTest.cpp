// The debug options through the real binary: a script sets and runs them and presses the development keys; a
// line that does not fit an option stops the start with exit code 2.
#include "Process.h"

#include <gtest/gtest.h>

#include <string>

using e2e::RunGame;
using e2e::TempDir;

namespace {

// Plain substring search over the whole text, so the parts looked for must match the log's field
// order and its lack of spaces.
bool Has(const std::string& log, const std::string& part)
{
    return log.find(part) != std::string::npos;
}

// Drives one run through a script and then looks for each effect in the event log. The script
// lines depend on their order: TargetLevelNo is set to 6 at 1.0 s, before LoadLevel runs at 1.1 s,
// and the log must then show that level 6 started.
TEST(DebugOptionsRun, AScriptSetsRunsAndPressesTheDebugKeys)
{
    TempDir dir;
    e2e::WriteFile(dir.Path() / "s.jsonl",
                   "{\"t\":1.0,\"kind\":\"debug\",\"action\":\"SetOption\",\"arg\":{\"name\":\"TargetLevelNo\","
                   "\"value\":6}}\n"
                   "{\"t\":1.1,\"kind\":\"debug\",\"action\":\"RunOption\",\"arg\":\"LoadLevel\"}\n"
                   "{\"t\":3.0,\"kind\":\"debug\",\"action\":\"OpenLeaderboard\"}\n"
                   "{\"t\":3.5,\"kind\":\"key\",\"key\":\"f1\"}\n"
                   "{\"t\":3.6,\"kind\":\"key\",\"key\":\"tab\"}\n");
    const std::string events = dir / "e.jsonl";
    // Four seconds leave room for the last scripted key, at 3.6 s.
    const e2e::Result r = RunGame(
        {"--headless", "--seconds", "4", "--script", dir / "s.jsonl", "--events", events, "--save-dir", dir / "save"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string log = e2e::ReadFile(events);
    EXPECT_TRUE(Has(log, R"("type":"debug_action","action":"SetOption")"));
    EXPECT_TRUE(Has(log, R"("type":"level_started","level":6)")) << log;
    EXPECT_TRUE(Has(log, R"("type":"popup_opened")") && Has(log, "LeaderboardPopup"));
    EXPECT_TRUE(Has(log, R"("type":"debug_panel","open":true)"));
}

TEST(DebugOptionsRun, ALineThatDoesNotFitAnOptionStopsTheStart)
{
    TempDir dir;
    // The value for coinAmount is a word, not a number; the exit code must be 2 although the line
    // is timed for 1.0 s.
    e2e::WriteFile(dir.Path() / "s.jsonl",
                   "{\"t\":1.0,\"kind\":\"debug\",\"action\":\"SetOption\",\"arg\":{\"name\":\"coinAmount\","
                   "\"value\":\"many\"}}\n");
    const e2e::Result r = RunGame({"--headless", "--script", dir / "s.jsonl", "--save-dir", dir / "save"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(Has(r.err, "does not fit coinAmount")) << r.err;
}

} // namespace

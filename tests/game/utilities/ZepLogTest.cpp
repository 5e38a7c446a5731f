/*
 * Captures the lines ZepLog writes and compares them with what each threshold should let through,
 * how a line is formatted and which channel it takes. The fixture turns the master switch on and
 * collects output through a sink, so a test logs first and then inspects the lines.
 */
#include "game/utilities/ZepLog.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ZephonLog;
using engine::LogChannel;

namespace {

struct Line
{
    LogChannel channel;
    std::string text;
    bool operator==(const Line&) const = default;
};

class ZepLogFixture : public ::testing::Test
{
protected:
    // The switch is static and shared by all loggers, so TearDown turns it off again to keep it
    // from leaking into later tests.
    void SetUp() override { ZepLog::IsDebugModeOn = true; }
    void TearDown() override { ZepLog::IsDebugModeOn = false; }

    std::vector<Line> lines;
    // Has to follow lines: members are built in order and destroyed in reverse, so the vector
    // exists for as long as the sink can write to it.
    engine::ScopedLogSink sink{[this](LogChannel c, std::string_view t) { lines.push_back({c, std::string(t)}); }};
};

void EmitAll(const ZepLog& log)
{
    log.Debug("d");
    log.Info("i");
    log.Warning("w");
    log.Exception("x");
    log.Error("e");
    log.Special("s");
}

struct ThresholdCase
{
    DebugLevels threshold;
    std::vector<std::string> printed;
};

class Thresholds : public ZepLogFixture, public ::testing::WithParamInterface<ThresholdCase>
{};

TEST_P(Thresholds, PrintOnlyAtOrAboveTheLevelAndSpecialOnlyAtExactlySpecial)
{
    EmitAll(ZepLog("C", GetParam().threshold));
    std::vector<std::string> got;
    // Each message from EmitAll is one letter, so the last character identifies the call whatever
    // prefix precedes it: "[C] : w" gives "w".
    for (const auto& l : lines)
        got.push_back(l.text.substr(l.text.size() - 1));
    EXPECT_EQ(got, GetParam().printed);
}

// The rows show the ranking: Exception passes at Warning but not at Error, so it sits between
// them. Special stands outside that ladder.
INSTANTIATE_TEST_SUITE_P(Levels, Thresholds,
                         ::testing::Values(ThresholdCase{DebugLevels::None, {"d", "i", "w", "x", "e"}},
                                           ThresholdCase{DebugLevels::Debug, {"d", "i", "w", "x", "e"}},
                                           ThresholdCase{DebugLevels::Info, {"i", "w", "x", "e"}},
                                           ThresholdCase{DebugLevels::Warning, {"w", "x", "e"}},
                                           ThresholdCase{DebugLevels::Error, {"e"}},
                                           ThresholdCase{DebugLevels::Special, {"s"}}));

TEST_F(ZepLogFixture, FormatsComponentPrefixAndChannels)
{
    ZepLog log("PanelManager", DebugLevels::Debug);
    log.Info("done", "Open");
    log.Debug("dbg");
    log.Exception("bad");
    // Leaves no line at a Debug threshold, which is why five calls on two loggers yield four
    // expected entries.
    log.Special("sp");
    ZepLog("", DebugLevels::None).Error("plain");
    EXPECT_EQ(lines, (std::vector<Line>{{LogChannel::Normal, "[PanelManager] [Open]: done"},
                                        {LogChannel::Warning, "[DEBUG] [PanelManager] : dbg"},
                                        {LogChannel::Exception, "[PanelManager] : bad"},
                                        {LogChannel::Error, ": plain"}}));
}

TEST_F(ZepLogFixture, MasterSwitchOffSilencesEverything)
{
    ZepLog::IsDebugModeOn = false;
    EmitAll(ZepLog("C", DebugLevels::None));
    // Needs its own logger, since a None threshold drops Special even with the switch on and would
    // prove nothing about the switch.
    ZepLog("C", DebugLevels::Special).Special("s");
    EXPECT_TRUE(lines.empty());
}

} // namespace

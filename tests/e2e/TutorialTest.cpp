// The first-time tutorials through the real binary and the built-in player, which does what the hand shows: the
// swerve tutorial at level 1, the merge tutorial's purchase and merge at level 2 before the start button shows, and
// the record stored as the save format writes it. A relaunch between the tutorial's purchase and its merge goes on
// to the merge whether or not a second purchase is affordable.
#include "Process.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <vector>

using e2e::RunGame;
using e2e::TempDir;

namespace {

// The tutorial's events and what frames them, as "type" or "type:name" (the sequence, or the step of a step). The
// board's own "merge" line is left out: it is written as the drop lands, the merge step completes as the merged
// bullet appears, and which comes first depends on the animation.
std::vector<std::string> Flow(const std::string& log)
{
    std::vector<std::string> out;
    std::istringstream lines(log);
    const std::regex type("\"type\":\"([a-z_]+)\"");
    const std::regex sequence("\"sequence\":\"([A-Za-z]+)\"");
    const std::regex step("\"step\":\"([A-Za-z]+)\"");
    const std::regex level("\"level\":([0-9]+)");
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, type)) continue;
        const std::string t = m[1];
        std::smatch n;
        if (t == "tutorial_step_completed" && std::regex_search(line, n, step))
            out.push_back(t + ":" + n[1].str());
        else if (t.rfind("tutorial_", 0) == 0 && std::regex_search(line, n, sequence))
            out.push_back(t + ":" + n[1].str());
        else if ((t == "level_started" || t == "game_started") && std::regex_search(line, n, level))
            out.push_back(t + ":" + n[1].str());
        else if (t == "purchase" || t == "start_button_shown")
            out.push_back(t);
    }
    return out;
}

constexpr const char* kStoredDone = "{\"Sequences\":[{\"Id\":2,\"IsCompleted\":true,\"ActiveStepIndex\":0},"
                                    "{\"Id\":3,\"IsCompleted\":true,\"ActiveStepIndex\":1}]}\n";

TEST(Tutorials, AFirstTimePlayerIsWalkedThroughSwervingAndMerging)
{
    TempDir dir;
    const std::string events = dir / "e.jsonl";
    const std::string save = dir / "save";
    const e2e::Result r =
        RunGame({"--headless", "--autoplay", "--levels", "3", "--seed", "7", "--events", events, "--save-dir", save});
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    const std::vector<std::string> expected = {
        "level_started:1",
        // The swerve hand shows at the first run's start; the player's swerve completes it.
        "tutorial_started:SwerveSequence", "game_started:1", "tutorial_step_completed:SwerveStep",
        "tutorial_completed:SwerveSequence",
        // Level 2: buy where the hand taps, merge where it drags; then the start button.
        "level_started:2", "tutorial_started:MergeBulletsSequence", "purchase", "tutorial_step_completed:AddBulletStep",
        "tutorial_step_completed:MergeBulletsStep", "tutorial_completed:MergeBulletsSequence", "start_button_shown"};
    std::vector<std::string> flow = Flow(e2e::ReadFile(events));
    ASSERT_GE(flow.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(flow.begin(), flow.begin() + std::ptrdiff_t(expected.size())), expected);
    // Nothing of the tutorials after level 2's merge.
    for (std::size_t i = expected.size(); i < flow.size(); ++i)
        EXPECT_EQ(flow[i].rfind("tutorial_", 0), std::string::npos) << flow[i];
    EXPECT_NE(std::find(flow.begin(), flow.end(), "game_started:2"), flow.end());
    EXPECT_NE(e2e::ReadFile(events).find("\"type\":\"merge\""), std::string::npos);
    EXPECT_EQ(e2e::Sql(save + "/prefs.sqlite3", "select value from prefs where key='TutorialSaveData'"), kStoredDone);
}

struct Relaunch
{
    const char* name;
    int coins;
    std::vector<std::string> expected;
};

class RelaunchAfterThePurchase : public ::testing::TestWithParam<Relaunch>
{};

TEST_P(RelaunchAfterThePurchase, GoesOnToTheMergeAndThenTheStartButton)
{
    TempDir dir;
    const std::string save = dir / "save";
    const std::string store = save + "/prefs.sqlite3";
    ASSERT_EQ(RunGame({"--headless", "--seconds", "1", "--save-dir", save}).exitCode, 0);
    // As saved right after the tutorial's purchase: the bought bullet on the first extra slot, the merge step the
    // one last started, and the coins of the case (a second bullet costs 25).
    e2e::Sql(store, "update prefs set value=2 where key='PlayerLevel';"
                    "update prefs set value=" +
                        std::to_string(GetParam().coins) +
                        " where key='CurrencyAmount';"
                        "update prefs set value=2 where key='AddBulletLevel';"
                        "update prefs set value='{\"Sequences\":[{\"Id\":2,\"IsCompleted\":true,\"ActiveStepIndex\":0},"
                        "{\"Id\":3,\"IsCompleted\":false,\"ActiveStepIndex\":1}]}' where key='TutorialSaveData';"
                        "update prefs set value='{\"ItemLevelsInSlots\":{\"0\":1,\"1\":1,\"2\":1,\"8\":1}}' "
                        "where key='NodeSaveData';");
    const std::string events = dir / "e.jsonl";
    const e2e::Result r =
        RunGame({"--headless", "--autoplay", "--levels", "1", "--seed", "7", "--events", events, "--save-dir", save});
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    const std::vector<std::string>& expected = GetParam().expected;
    std::vector<std::string> flow = Flow(e2e::ReadFile(events));
    ASSERT_GE(flow.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(flow.begin(), flow.begin() + std::ptrdiff_t(expected.size())), expected);
    EXPECT_NE(std::find(flow.begin(), flow.end(), "game_started:2"), flow.end());
    EXPECT_NE(e2e::ReadFile(events).find("\"type\":\"merge\""), std::string::npos);
    EXPECT_EQ(e2e::Sql(store, "select value from prefs where key='TutorialSaveData'"), kStoredDone);
}

INSTANTIATE_TEST_SUITE_P(
    Tutorials, RelaunchAfterThePurchase,
    ::testing::Values(
        // No second purchase possible: the purchase step completes at once, the hand asks for the merge.
        Relaunch{"With10Coins",
                 10,
                 {"level_started:2", "tutorial_started:MergeBulletsSequence", "tutorial_step_completed:AddBulletStep",
                  "tutorial_step_completed:MergeBulletsStep", "tutorial_completed:MergeBulletsSequence",
                  "start_button_shown"}},
        // Affordable: the normal flow, a purchase and then the merge.
        Relaunch{"With200Coins",
                 200,
                 {"level_started:2", "tutorial_started:MergeBulletsSequence", "purchase",
                  "tutorial_step_completed:AddBulletStep", "tutorial_step_completed:MergeBulletsStep",
                  "tutorial_completed:MergeBulletsSequence", "start_button_shown"}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

} // namespace

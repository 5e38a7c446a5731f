// The merge phase through the real binary: buying, merging, assembling, a slot and the start, driven by a script
// through the real pointer path, and the board rebuilt by a second process from what the first saved.
#include "Process.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

using e2e::RunGame;
using e2e::Sql;
using e2e::TempDir;

namespace {

std::vector<std::string> Lines(const std::string& log, const std::vector<std::string>& types)
{
    std::vector<std::string> out;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        for (const auto& type : types)
            if (line.find("\"type\":\"" + type + "\"") != std::string::npos) {
                // Keep what follows the type: the fields of the event.
                out.push_back(line.substr(line.find("\"type\":")));
                break;
            }
    return out;
}

TEST(MergePhase, BuyMergeAssembleBuyASlotAndStart)
{
    TempDir dir;
    const std::string store = (dir.Path() / "save" / "prefs.sqlite3").string();
    ASSERT_EQ(RunGame({"--headless", "--seconds", "1", "--save-dir", dir / "save"}).exitCode, 0);
    // Player level 2, the merge tutorial done (the start button waits for it). 200 coins: the scene data prices a
    // bullet at 20 and 25 and the first slot at 120.
    Sql(store, "update prefs set value=2 where key='PlayerLevel';"
               "update prefs set value=200 where key='CurrencyAmount';"
               "update prefs set value='{\"Sequences\":[{\"Id\":3,\"IsCompleted\":true,\"ActiveStepIndex\":-1}]}' "
               "where key='TutorialSaveData';");
    e2e::WriteFile(dir.Path() / "s.jsonl",
                   "{\"t\":1.0,\"kind\":\"debug\",\"action\":\"ClickButton\",\"arg\":\"AddBullet\"}\n"
                   "{\"t\":1.5,\"kind\":\"debug\",\"action\":\"ClickButton\",\"arg\":\"AddBullet\"}\n"
                   "{\"t\":2.0,\"kind\":\"debug\",\"action\":\"DragNode\",\"arg\":{\"from\":9,\"to\":8}}\n"
                   "{\"t\":4.0,\"kind\":\"debug\",\"action\":\"DragNode\",\"arg\":{\"from\":8,\"to\":0}}\n"
                   "{\"t\":6.0,\"kind\":\"debug\",\"action\":\"ClickButton\",\"arg\":\"Slot\"}\n"
                   "{\"t\":7.0,\"kind\":\"debug\",\"action\":\"ClickButton\",\"arg\":\"Start\"}\n");
    const std::string events = dir / "e.jsonl";
    const e2e::Result r = RunGame(
        {"--headless", "--seconds", "9", "--script", dir / "s.jsonl", "--events", events, "--save-dir", dir / "save"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> expected = {R"("type":"purchase","upgrade":"AddBullet","price":20,"level":2})",
                                               R"("type":"purchase","upgrade":"AddBullet","price":25,"level":3})",
                                               R"("type":"merge","from":9,"to":8,"level":2})",
                                               R"("type":"swap","from":8,"to":0})",
                                               R"("type":"assembled","node":0,"level":2})",
                                               R"("type":"purchase","upgrade":"Slot","price":120,"level":2})",
                                               R"("type":"game_started","level":2})"};
    EXPECT_EQ(Lines(e2e::ReadFile(events), {"purchase", "merge", "swap", "assembled", "game_started"}), expected);

    const std::string board = Sql(store, "select value from prefs where key='NodeSaveData'");
    EXPECT_EQ(board, "{\"ItemLevelsInSlots\":{\"0\":2,\"1\":1,\"2\":1,\"8\":1}}\n");
    EXPECT_EQ(Sql(store, "select value from prefs where key='CurrencyAmount'"), "35\n");
    EXPECT_EQ(Sql(store, "select value from prefs where key='SlotLevel'"), "2\n");

    // Each reported save changed the stored text; the last one reported what the store holds.
    const std::vector<std::string> saves = Lines(e2e::ReadFile(events), {"board_saved"});
    ASSERT_FALSE(saves.empty());
    for (std::size_t i = 1; i < saves.size(); ++i)
        EXPECT_NE(saves[i], saves[i - 1]) << i;
    EXPECT_NE(saves.back().find("{\\\"ItemLevelsInSlots\\\":{\\\"0\\\":2,\\\"1\\\":1,\\\"2\\\":1,\\\"8\\\":1}}"),
              std::string::npos)
        << saves.back();

    // A second process on the same save rebuilds the same board: the stored text stays as it was, and no save is
    // reported.
    const std::string events2 = dir / "e2.jsonl";
    ASSERT_EQ(RunGame({"--headless", "--seconds", "2", "--events", events2, "--save-dir", dir / "save"}).exitCode, 0);
    EXPECT_EQ(Sql(store, "select value from prefs where key='NodeSaveData'"), board);
    EXPECT_EQ(Lines(e2e::ReadFile(events2), {"board_saved"}), std::vector<std::string>{});
}

} // namespace

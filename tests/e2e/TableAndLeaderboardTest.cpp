// The leaderboard opened by its debug action in the game, and the merge table's own scene driven by a script,
// through the real binary.
#include "Process.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using e2e::RunGame;
using e2e::Sql;
using e2e::TempDir;

namespace {

// The fields of every event of one of the types, in order.
std::vector<std::string> Events(const std::string& file, const std::vector<std::string>& types)
{
    std::vector<std::string> out;
    std::istringstream lines(e2e::ReadFile(file));
    for (std::string line; std::getline(lines, line);)
        for (const auto& type : types)
            if (line.find("\"type\":\"" + type + "\"") != std::string::npos) {
                out.push_back(line.substr(line.find("\"type\":")));
                break;
            }
    return out;
}

TEST(Leaderboard, TheDebugActionOpensItAndReachingRankOneMovesIntoTheNextLeague)
{
    TempDir dir;
    const std::string store = (dir.Path() / "save" / "prefs.sqlite3").string();
    e2e::WriteFile(dir.Path() / "s.jsonl", "{\"t\":1.0,\"kind\":\"debug\",\"action\":\"OpenLeaderboard\"}\n");
    const auto run = [&](const std::string& events) {
        const e2e::Result r = RunGame({"--headless", "--seconds", "4", "--script", dir / "s.jsonl", "--events",
                                       dir / events, "--save-dir", dir / "save"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return Events(dir / events, {"leaderboard_opened"});
    };
    const auto stored = [&] {
        return Sql(store, "select value from prefs where key in ('LeaderboardLeagueTypeIndex', 'LeaderboardPosition') "
                          "order by key");
    };
    // A fresh install enters the first league at its entry rank and stores both.
    EXPECT_EQ(run("e1.jsonl"), std::vector<std::string>{R"("type":"leaderboard_opened","league":0,"rank":100})"});
    EXPECT_EQ(stored(), "0\n100\n");
    // Nothing in a level changes the rank: the next opening shows the same.
    EXPECT_EQ(run("e2.jsonl"), std::vector<std::string>{R"("type":"leaderboard_opened","league":0,"rank":100})"});
    // At rank 1 the player moves into the next league at its entry rank.
    Sql(store, "update prefs set value=1 where key='LeaderboardPosition';");
    EXPECT_EQ(run("e3.jsonl"), std::vector<std::string>{R"("type":"leaderboard_opened","league":1,"rank":80})"});
    EXPECT_EQ(stored(), "1\n80\n");
}

TEST(MergeTable, AScriptSpawnsMergesAndMovesItemsAndNothingIsSaved)
{
    TempDir dir;
    // The cells' screen positions on the default 540x960 screen: cell 0 (88, 334), 1 (270, 334), 2 (452, 334),
    // 4 (270, 480).
    e2e::WriteFile(dir.Path() / "s.jsonl",
                   "{\"t\":0.5,\"kind\":\"debug\",\"action\":\"ClickButton\",\"arg\":\"SpawnItem_1\"}\n"
                   "{\"t\":0.8,\"kind\":\"debug\",\"action\":\"ClickButton\",\"arg\":\"SpawnItem_1\"}\n"
                   "{\"t\":1.1,\"kind\":\"debug\",\"action\":\"ClickButton\",\"arg\":\"SpawnItem_2\"}\n"
                   // Cell 0 onto cell 1: two of kind 1 at level 1 merge.
                   "{\"t\":1.5,\"kind\":\"down\",\"x\":88,\"y\":334}\n"
                   "{\"t\":1.55,\"kind\":\"move\",\"x\":100,\"y\":346}\n"
                   "{\"t\":1.6,\"kind\":\"move\",\"x\":180,\"y\":334}\n"
                   "{\"t\":1.7,\"kind\":\"move\",\"x\":270,\"y\":334}\n"
                   "{\"t\":1.8,\"kind\":\"up\",\"x\":270,\"y\":334}\n"
                   // Cell 1 (kind 1, level 2) onto cell 2 (kind 2, level 1): back.
                   "{\"t\":3.0,\"kind\":\"down\",\"x\":270,\"y\":334}\n"
                   "{\"t\":3.05,\"kind\":\"move\",\"x\":282,\"y\":346}\n"
                   "{\"t\":3.1,\"kind\":\"move\",\"x\":452,\"y\":334}\n"
                   "{\"t\":3.2,\"kind\":\"up\",\"x\":452,\"y\":334}\n"
                   // Cell 2 into the empty cell 4.
                   "{\"t\":4.0,\"kind\":\"down\",\"x\":452,\"y\":334}\n"
                   "{\"t\":4.05,\"kind\":\"move\",\"x\":440,\"y\":346}\n"
                   "{\"t\":4.1,\"kind\":\"move\",\"x\":270,\"y\":480}\n"
                   "{\"t\":4.2,\"kind\":\"up\",\"x\":270,\"y\":480}\n");
    const e2e::Result r = RunGame({"--headless", "--seconds", "5", "--scene", "merge-table", "--script",
                                   dir / "s.jsonl", "--events", dir / "e.jsonl", "--save-dir", dir / "save"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> expected = {
        R"("type":"scene_built","scene":"merge-table"})", R"("type":"table_spawned","id":1,"level":1})",
        R"("type":"table_spawned","id":1,"level":1})",    R"("type":"table_spawned","id":2,"level":1})",
        R"("type":"table_merged","id":1,"level":2})",     R"("type":"table_moved","id":2,"level":1})"};
    EXPECT_EQ(Events(dir / "e.jsonl", {"scene_built", "table_spawned", "table_merged", "table_moved"}), expected);
    EXPECT_EQ(Sql((dir.Path() / "save" / "prefs.sqlite3").string(), "select count(*) from prefs"), "0\n");
}

TEST(MergeTable, TheSceneOptionTakesKnownScenesOnly)
{
    struct Case
    {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--headless", "--scene", "table"}, "--scene must be game or merge-table"},
        {{"--headless", "--scene", "merge-table", "--autoplay"}, "--autoplay plays the game scene only"},
    };
    for (const Case& c : cases) {
        const e2e::Result r = RunGame(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    TempDir dir;
    EXPECT_EQ(RunGame({"--headless", "--frames", "2", "--scene", "game", "--save-dir", dir / "save"}).exitCode, 0);
}

} // namespace

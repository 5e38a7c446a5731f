// A pause or quit between a board change and its deferred save: the board writes itself as it stands before the
// stats are saved, so a bought bullet or a merge in flight survives the process being killed right after.
#include "MergeTestSupport.h"

#include "engine/json/JsonWriter.h"

using namespace MergeTest;

namespace {

class BoardSaveTest : public MergeFixture
{
protected:
    GridController& Build()
    {
        SceneOptions options;
        options.boardText = R"({"ItemLevelsInSlots":{"0":1,"1":1,"2":1,"8":3,"9":3}})";
        GridController& grid = BuildScene(options);
        Seconds(0.5); // the start-up saves are done
        return grid;
    }
    // The process is told to pause or quit and is killed at the end of that frame.
    void PauseOrQuitAndKill(bool quit)
    {
        if (quit)
            engine->RequestQuit();
        else
            engine->SetPaused(true);
        Frames(1);
        Kill();
    }
    // The board of the next process, as it rebuilds itself from the store.
    std::map<int, int> NextBoard()
    {
        BuildScene();
        return Board();
    }
};

TEST_F(BoardSaveTest, ABulletBoughtJustBeforeAPauseOrQuitSurvives)
{
    for (bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "pause");
        Build();
        Grid().AddPlaceableItem();
        EXPECT_EQ(SavedBoard().count(10), 0u) << "the change is still waiting for its fixed step";
        PauseOrQuitAndKill(quit);
        EXPECT_EQ(NextBoard(), (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}, {8, 3}, {9, 3}, {10, 1}}));
        Relaunch();
        store.DeleteAll();
    }
}

TEST_F(BoardSaveTest, AMergeInFlightCountsAsMerged)
{
    for (bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "pause");
        Build();
        DropDrag(8, 9);
        Frames(3); // the emptied node is saved; the target levels up only after its 0.2 s move
        EXPECT_EQ(LevelAt(9), 3);
        PauseOrQuitAndKill(quit);
        EXPECT_EQ(NextBoard(), (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}, {9, 4}}));
        Relaunch();
        store.DeleteAll();
    }
}

TEST_F(BoardSaveTest, AMoveAndABuyJustBeforeAPauseAreBothWritten)
{
    Build();
    DropDrag(8, 13); // a move: both nodes change
    Grid().AddPlaceableItem();
    PauseOrQuitAndKill(false);
    EXPECT_EQ(NextBoard(), (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}, {8, 1}, {9, 3}, {13, 3}}));
}

TEST_F(BoardSaveTest, APauseWritesTheRecordOnceAndTheLiveStateMatchesIt)
{
    Build();
    const int before = CountEvents("board_saved");
    Grid().AddPlaceableItem();
    engine->SetPaused(true);
    Frames(1);
    EXPECT_EQ(CountEvents("board_saved"), before + 1);
    EXPECT_EQ(StoredBoardText(), PlayerData::Instance().NodeSaveData().ToJson());
    // The deferred saves still arrive afterwards and agree with what was written.
    engine->SetPaused(false);
    Seconds(0.5);
    EXPECT_EQ(SavedBoard(), Board());
}

// A level load announces every node it reads, and a pause writes the whole board: only a change of the stored text
// reaches the event log, once.
TEST_F(BoardSaveTest, TheEventLogReportsASaveOnlyWhenTheStoredTextChanges)
{
    struct Case
    {
        const char* stored; // empty: a fresh store, which holds no board yet
        int savedAtLoad;
    };
    const Case cases[] = {
        {R"({"ItemLevelsInSlots":{"0":1,"1":1,"2":1,"8":3,"9":3}})", 0},
        {"", 1},
        {R"({ "ItemLevelsInSlots" : { "0" : 1 } })", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        SceneOptions options;
        options.boardText = c.stored;
        BuildScene(options);
        Seconds(0.5);
        EXPECT_EQ(CountEvents("board_saved"), c.savedAtLoad);
        Grid().AddPlaceableItem();
        Seconds(0.1);
        EXPECT_EQ(CountEvents("board_saved"), c.savedAtLoad + 1);
        const std::string text = PlayerData::Instance().NodeSaveData().ToJson();
        std::string logged = "\"type\":\"board_saved\",\"text\":";
        engine::JsonWriter::AppendQuoted(logged, text);
        EXPECT_NE(engine::EventLog::Captured().find(logged), std::string::npos) << engine::EventLog::Captured();
        engine->SetPaused(true);
        Frames(1);
        EXPECT_EQ(CountEvents("board_saved"), c.savedAtLoad + 1);
        EXPECT_EQ(StoredBoardText(), text);
        Relaunch();
        store.DeleteAll();
    }
}

TEST_F(BoardSaveTest, ResumingAndNormalTimeKeepTheDeferredOrder)
{
    Build();
    engine->SetPaused(true);
    Frames(1);
    engine->SetPaused(false);
    Frames(1);
    DropDrag(8, 9);
    Seconds(0.1);
    EXPECT_EQ(SavedBoard(), (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}, {9, 3}}));
    Seconds(0.3);
    EXPECT_EQ(SavedBoard(), (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}, {9, 4}}));
}

} // namespace

/*
 * Follows the board and tutorial records from stored text to object and back. A text goes into the
 * preference store, PlayerStats::Initialize loads it as a string stat, and the first call of a
 * PlayerData accessor parses it and keeps the result. Because parsing waits for that call, the
 * tests that count log lines start their capture after the start and before the accessor. Saving
 * runs the other way: a record is written into its stat, and SaveDirtyStats carries the stat into
 * the store. Other tests skip the store and call LoadFromJson on a record directly, which also
 * reports how many members it ignored.
 */
#include "game/persistence/NodeSaveData.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/StatKeys.h"
#include "game/persistence/TutorialSaveData.h"
#include "game/persistence/velstats/PlayerStats.h"

#include "LogCapture.h"

#include "engine/core/Engine.h"
#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>

#include <optional>

#include <string>

using namespace Talvex::Persistence;
using engine::LogChannel;
using persistence_test::LogCapture;
using VelStats::PlayerStats;

namespace {

// What a fresh board serializes to: level 1 in nodes 0, 1 and 2. Tests compare it as exact text,
// so spacing and member order matter.
constexpr const char* StartingBoard = R"({"ItemLevelsInSlots":{"0":1,"1":1,"2":1}})";
// What a readable board text without usable entries loads as; only an unreadable one falls back to
// the starting board.
constexpr const char* EmptyBoard = R"({"ItemLevelsInSlots":{}})";
constexpr const char* EmptyTutorial = R"({"Sequences":[]})";

class SaveRecords : public ::testing::Test
{
protected:
    // The members exist by the time this body runs, so the store can be attached here, before a
    // test calls StartWith.
    SaveRecords() { PlayerStats::SetPreferenceStore(engine, &store); }

    // A start with both record stats holding the given texts.
    void StartWith(const std::string& boardText, const std::string& tutorialText)
    {
        // Both texts have to be in the store before Initialize, which is where the stats take
        // their stored values.
        store.SetString(StatKeys::NodeSaveData, boardText);
        store.SetString(StatKeys::TutorialSaveData, tutorialText);
        store.Flush();
        PlayerStats::Initialize(PlayerData::Stats());
    }
    PlayerData& Data() { return PlayerData::Instance(); }
    // The result of FindStat is used unchecked, so the key must belong to a registered stat.
    bool IsDirty(std::string_view key) { return PlayerStats::FindStat(key)->IsDirty(); }

    // Declared before the engine and so destroyed after it: the engine is given this store's
    // address and must not outlive it.
    engine::PreferenceStore store;
    engine::Engine engine;
};

// One text and what each of the two records makes of it. The board and tutorial members are the
// expected ToJson results, and the warnings are counted over both records together.
struct RecordCase
{
    const char* name;
    const char* text;
    const char* board;
    bool isBoardUnreadable;
    const char* tutorial;
    bool isTutorialUnreadable;
    int warnings;
};

class StoredRecordText : public SaveRecords, public ::testing::WithParamInterface<RecordCase>
{};

TEST_P(StoredRecordText, LoadsWhatItCanAndFallsBackToTheFreshRecordWithOneErrorLine)
{
    const RecordCase& c = GetParam();
    // The same text is stored under both keys, and each record looks only for its own member. A
    // tutorial text is therefore a readable board with no entries, which gives EmptyBoard and not
    // StartingBoard.
    StartWith(c.text, c.text);
    LogCapture log;
    EXPECT_EQ(Data().NodeSaveData().ToJson(), c.board);
    EXPECT_EQ(Data().TutorialSaveData().ToJson(), c.tutorial);

    // One error line is expected for each unreadable record. "{" fails for both, so 2; an array in
    // place of the slots fails the board alone, so 1, as the tutorial merely finds no sequences
    // there.
    const std::size_t expectedErrors = (c.isBoardUnreadable ? 1 : 0) + (c.isTutorialUnreadable ? 1 : 0);
    EXPECT_EQ(log.Count(LogChannel::Error), expectedErrors) << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(log.Count(LogChannel::Warning), static_cast<std::size_t>(c.warnings))
        << ::testing::PrintToString(log.Texts());
    for (const auto& line : log.lines) {
        if (line.channel != LogChannel::Error) continue;
        // A search with rfind from position 0 can match only at the start, so this checks the
        // prefix of the line.
        EXPECT_EQ(line.text.rfind("PlayerData: the saved ", 0), 0u) << line.text;
        // The refused texts of these cases are short and on one line, so the log quotes them
        // unshortened.
        EXPECT_NE(line.text.find(std::string("Text: ") + c.text), std::string::npos) << line.text;
    }
    // Nothing is written back until a record changes.
    EXPECT_FALSE(IsDirty(StatKeys::NodeSaveData));
    EXPECT_FALSE(IsDirty(StatKeys::TutorialSaveData));
    // The stat still holds the text as it was stored, even when the record refused it.
    EXPECT_EQ(PlayerStats::Get<std::string>(StatKeys::NodeSaveData), c.text);
}

// A level of 0 is dropped silently, while a key that is no number or an unknown sequence id costs
// one warning. Neither makes the record unreadable.
INSTANTIATE_TEST_SUITE_P(
    Texts, StoredRecordText,
    ::testing::Values(
        RecordCase{"Empty", "", StartingBoard, false, EmptyTutorial, false, 0},
        RecordCase{"StartingBoard", StartingBoard, StartingBoard, false, EmptyTutorial, false, 0},
        RecordCase{"Truncated", "{", StartingBoard, true, EmptyTutorial, true, 0},
        RecordCase{"Null", "null", StartingBoard, true, EmptyTutorial, true, 0},
        RecordCase{"BoardAsArray", R"({"ItemLevelsInSlots":[1,2]})", StartingBoard, true, EmptyTutorial, false, 0},
        RecordCase{"KeyNotANumber", R"({"ItemLevelsInSlots":{"x":1}})", EmptyBoard, false, EmptyTutorial, false, 1},
        RecordCase{"LevelZero", R"({"ItemLevelsInSlots":{"4":0}})", EmptyBoard, false, EmptyTutorial, false, 0},
        RecordCase{"UnknownSequence", R"({"Sequences":[{"Id":9,"IsCompleted":true,"ActiveStepIndex":0}]})", EmptyBoard,
                   false, EmptyTutorial, false, 1},
        RecordCase{"TopLevelArray", "[1]", StartingBoard, true, EmptyTutorial, true, 0},
        RecordCase{"Tutorial", R"({"Sequences":[{"Id":3,"IsCompleted":false,"ActiveStepIndex":1}]})", EmptyBoard, false,
                   R"({"Sequences":[{"Id":3,"IsCompleted":false,"ActiveStepIndex":1}]})", false, 0}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Builds a board text with nodes 0 to members - 1 and levels running through 1 to 5. BoardOf(3)
// gives {"0":1,"1":2,"2":3} as the slots, and node 5 is back at level 1. No level is below 1, so
// loading drops none of them.
std::string BoardOf(int members)
{
    std::string text = "{\"ItemLevelsInSlots\":{";
    for (int i = 0; i < members; ++i)
        text += (i > 0 ? ",\"" : "\"") + std::to_string(i) + "\":" + std::to_string(i % 5 + 1);
    return text + "}}";
}

// A record far larger than any the game writes is refused unread (so a start never pays for reading it), the
// fresh record used; a large record under the limit still loads whole.
TEST_F(SaveRecords, AnOversizedRecordIsRefusedUnreadWithOneErrorLine)
{
    std::string tutorial = R"({"Sequences":[)";
    // Each entry is 27 characters plus a comma, which makes about 5.6 million characters in all;
    // the board text beside it has about two million.
    for (int i = 0; i < 200'000; ++i)
        tutorial += std::string(i > 0 ? "," : "") + R"({"Id":1,"IsCompleted":true})";
    StartWith(BoardOf(200'000), tutorial + "]}");
    LogCapture log;
    EXPECT_EQ(Data().NodeSaveData().ToJson(), StartingBoard);
    EXPECT_EQ(Data().TutorialSaveData().ToJson(), EmptyTutorial);
    // Exactly one line for each record: had the entries been read, the texts would have loaded
    // instead.
    ASSERT_EQ(log.lines.size(), 2u) << ::testing::PrintToString(log.Texts());
    for (const auto& line : log.lines) {
        EXPECT_EQ(line.channel, LogChannel::Error);
        EXPECT_NE(line.text.find(" bytes, more than the "), std::string::npos) << line.text;
    }
}

TEST_F(SaveRecords, ALargeBoardUnderTheLimitLoadsWhole)
{
    // About 17,000 characters, so the limit on a record lies somewhere above that.
    StartWith(BoardOf(2'000), "");
    LogCapture log;
    EXPECT_EQ(Data().NodeSaveData().ItemLevelsInSlots.Count(), 2'000u);
    EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.Texts());
}

struct BoardMembersCase
{
    const char* text;
    const char* loaded;
    int ignored;
};

class BoardMembers : public ::testing::TestWithParam<BoardMembersCase>
{};

// Drives LoadFromJson directly, so that the count of ignored members can be checked as a number
// and not through the log.
TEST_P(BoardMembers, UnusableMembersAreLeftOutAndTheOrderOfTheTextKept)
{
    NodeSaveData board(false);
    // Starts at a value no load can report, so an expected 0 proves that LoadFromJson sets the
    // count itself.
    int ignored = -1;
    ASSERT_TRUE(board.LoadFromJson(GetParam().text, ignored)) << GetParam().text;
    EXPECT_EQ(board.ToJson(), GetParam().loaded);
    EXPECT_EQ(ignored, GetParam().ignored);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoardMembers,
    ::testing::Values(
        BoardMembersCase{R"({"ItemLevelsInSlots":{"5":2,"0":1}})", R"({"ItemLevelsInSlots":{"5":2,"0":1}})", 0},
        BoardMembersCase{R"({"ItemLevelsInSlots":{"0":1,"2":1}})", R"({"ItemLevelsInSlots":{"0":1,"2":1}})", 0},
        BoardMembersCase{R"({"ItemLevelsInSlots":{"1":1.5,"2":"3","3":true,"4":null,"5":[]}})", EmptyBoard, 5},
        BoardMembersCase{R"({"ItemLevelsInSlots":{"":1,"+1":1," 1":1,"1x":1,"2147483648":1}})", EmptyBoard, 5},
        BoardMembersCase{R"({"ItemLevelsInSlots":{"-1":2,"7":2.0,"8":4294967297}})",
                         R"({"ItemLevelsInSlots":{"-1":2,"7":2}})", 1},
        BoardMembersCase{R"({"ItemLevelsInSlots":{"3":-4,"1":1}})", R"({"ItemLevelsInSlots":{"1":1}})", 0},
        BoardMembersCase{"{}", EmptyBoard, 0},
        BoardMembersCase{R"({"ItemLevelsInSlots":{},"Other":1})", EmptyBoard, 0}));

TEST(BoardRecord, AMaximumLevelLowersLoadedLevelsAboveItForItsEngineOnly)
{
    // Held in an optional so that the test can end this engine and start another one midway.
    std::optional<engine::Engine> game(std::in_place);
    NodeSaveData::SetMaxItemLevel(6);
    NodeSaveData board(false);
    int ignored = 0;
    // With a maximum of 6, level 9 comes down to 6, while 6 and 5 stay as they are.
    ASSERT_TRUE(board.LoadFromJson(R"({"ItemLevelsInSlots":{"0":9,"1":6,"2":5}})", ignored));
    EXPECT_EQ(board.ToJson(), R"({"ItemLevelsInSlots":{"0":6,"1":6,"2":5}})");
    // A maximum below 1 is raised to 1, the lowest level a board keeps.
    NodeSaveData::SetMaxItemLevel(0);
    EXPECT_EQ(NodeSaveData::MaxItemLevel(), 1);
    // The maximum belongs to the engine: without one there is no limit, and a new engine does not
    // inherit the old value.
    game.reset();
    EXPECT_EQ(NodeSaveData::MaxItemLevel(), NodeSaveData::NoMaxItemLevel);
    game.emplace();
    EXPECT_EQ(NodeSaveData::MaxItemLevel(), NodeSaveData::NoMaxItemLevel);
}

TEST(BoardRecord, ARefusedTextChangesNothing)
{
    // Starts from the filled board, so that a refused load which had already cleared the entries
    // would show.
    NodeSaveData board(true);
    int ignored = 0;
    EXPECT_FALSE(board.LoadFromJson(R"({"ItemLevelsInSlots":7})", ignored));
    EXPECT_EQ(board.ToJson(), StartingBoard);
}

TEST(BoardRecord, UpdatesAppendNewNodesKeepThePlaceOfOverwrittenOnesAndRaiseChanged)
{
    NodeSaveData board(true);
    int raised = 0;
    engine::Subscription s = board.Changed.Subscribe([&] { ++raised; });
    board.UpdateSlotData(7, 2);
    board.UpdateSlotData(1, 3);
    board.ClearNodeByNodeID(0);
    board.ClearNodeByNodeID(42); // absent: still raised
    // From 0, 1, 2 the steps are: 7 goes to the end, 1 gets level 3 in its old place, and 0 is
    // removed. That leaves 1, 2, 7.
    EXPECT_EQ(board.ToJson(), R"({"ItemLevelsInSlots":{"1":3,"2":1,"7":2}})");
    EXPECT_EQ(raised, 4);
    std::int32_t level = -1;
    EXPECT_TRUE(board.TryGetSlotItemLevelByNodeID(7, level));
    EXPECT_EQ(level, 2);
    EXPECT_EQ(raised, 4);
    // A lookup that misses is not a plain read: it sets the level to 0, clears the node and raises
    // Changed. The successful lookup above raised nothing.
    EXPECT_FALSE(board.TryGetSlotItemLevelByNodeID(0, level));
    EXPECT_EQ(level, 0);
    EXPECT_EQ(raised, 5);
}

struct TutorialEntriesCase
{
    const char* text;
    const char* loaded;
    int ignored;
};

class TutorialEntries : public ::testing::TestWithParam<TutorialEntriesCase>
{};

// Entries are judged one by one, so a bad one is counted and left out while its neighbours still
// load.
TEST_P(TutorialEntries, EntriesThatNameNoKnownSequenceAreLeftOut)
{
    TutorialSaveData record;
    int ignored = -1;
    ASSERT_TRUE(record.LoadFromJson(GetParam().text, ignored)) << GetParam().text;
    EXPECT_EQ(record.ToJson(), GetParam().loaded);
    EXPECT_EQ(ignored, GetParam().ignored);
}

// Ids 1 to 3 are known; 0, 4, -1 and 300 are not. Absent fields become false and -1, but a field
// of the wrong type drops its whole entry. An extra member such as "Extra" is passed over without
// being counted.
INSTANTIATE_TEST_SUITE_P(
    Cases, TutorialEntries,
    ::testing::Values(
        TutorialEntriesCase{R"({"Sequences":[{"Id":1},{"Id":0},{"Id":4},{"Id":-1},{"Id":300}]})",
                            R"({"Sequences":[{"Id":1,"IsCompleted":false,"ActiveStepIndex":-1}]})", 4},
        TutorialEntriesCase{R"({"Sequences":[{"Id":2,"IsCompleted":"yes"},{"Id":3,"ActiveStepIndex":1.5},7,null]})",
                            EmptyTutorial, 4},
        TutorialEntriesCase{R"({"Sequences":[{"Id":2,"IsCompleted":true,"ActiveStepIndex":4,"Extra":[1]}]})",
                            R"({"Sequences":[{"Id":2,"IsCompleted":true,"ActiveStepIndex":4}]})", 0},
        TutorialEntriesCase{"{}", EmptyTutorial, 0}));

TEST(TutorialRecord, CompletionIsThatOfTheFirstSequenceWithTheId)
{
    TutorialSaveData record;
    EXPECT_FALSE(record.IsValid());
    record.Sequences.push_back({TutorialSequenceType::SwerveSequence, false, 0});
    // A second entry for the same sequence. The lookup stops at the first one, so the completed
    // flag here has no effect.
    record.Sequences.push_back({TutorialSequenceType::SwerveSequence, true, 2});
    record.Sequences.push_back({TutorialSequenceType::MergeBulletsSequence, true, 1});
    EXPECT_TRUE(record.IsValid());
    EXPECT_FALSE(record.IsSequenceCompleted(TutorialSequenceType::SwerveSequence));
    EXPECT_TRUE(record.IsSequenceCompleted(TutorialSequenceType::MergeBulletsSequence));
    // A sequence with no entry counts as not completed.
    EXPECT_FALSE(record.IsSequenceCompleted(TutorialSequenceType::MoveWithJoystickSequence));
    EXPECT_FALSE(TutorialSequenceData{}.IsValid());
    // An entry given the Invalid type still reports itself valid, so IsValid does not tell whether
    // an entry names a known sequence.
    EXPECT_TRUE((TutorialSequenceData{TutorialSequenceType::Invalid, false, 0}.IsValid()));
}

TEST_F(SaveRecords, AnUnreadableRecordIsQuotedOnOneLineOfAtMostTwoHundredCharacters)
{
    // This opening is 22 characters with its line break. The break tests that the log escapes it,
    // and the 300 letters after it push the text past the quoting limit.
    std::string text = "{\"ItemLevelsInSlots\":\n";
    text += std::string(300, 'z');
    StartWith(text, "");
    LogCapture log;
    (void)Data().NodeSaveData();
    ASSERT_EQ(log.lines.size(), 1u);
    const std::string& line = log.lines[0].text;
    EXPECT_EQ(line.find('\n'), std::string::npos);
    const std::size_t quoted = line.find("Text: ");
    ASSERT_NE(quoted, std::string::npos);
    std::string expected = "{\"ItemLevelsInSlots\":\\n";
    // The limit of 200 counts characters of the stored text, before escaping: 22 for the opening
    // leave 178 letters, although the break takes two characters in the log.
    expected += std::string(200 - 22, 'z');
    // The 6 skips the label "Text: ".
    EXPECT_EQ(line.substr(quoted + 6), expected + "...");
}

TEST_F(SaveRecords, AFallbackBoardIsWrittenOnlyOnceItChanges)
{
    StartWith("{", "");
    LogCapture log;
    NodeSaveData& board = Data().NodeSaveData();
    // Changed is what connects the board to its stat: each update raises it, and this handler
    // writes the board's JSON into the stat.
    engine::Subscription save = board.Changed.Subscribe([this] { Data().SaveNodeSaveData(); });
    board.UpdateSlotData(3, 2);
    EXPECT_EQ(PlayerStats::Get<std::string>(StatKeys::NodeSaveData),
              R"({"ItemLevelsInSlots":{"0":1,"1":1,"2":1,"3":2}})");
    // Until this call the new text is only in the stat; here it reaches the store.
    PlayerStats::SaveDirtyStats();
    EXPECT_EQ(store.GetString(StatKeys::NodeSaveData), R"({"ItemLevelsInSlots":{"0":1,"1":1,"2":1,"3":2}})");
}

TEST_F(SaveRecords, AnEmptyNodeAskedForIsClearedAndTheBoardSavedAgain)
{
    // The spaces are deliberate: ToJson writes none, so saving the same entries yields a different
    // text and makes the stat dirty.
    StartWith(R"({ "ItemLevelsInSlots": { "2": 4, "0": 1 } })", "");
    NodeSaveData& board = Data().NodeSaveData();
    engine::Subscription save = board.Changed.Subscribe([this] { Data().SaveNodeSaveData(); });
    std::int32_t level = 0;
    // The miss raises Changed, and the handler above then saves the board.
    EXPECT_FALSE(board.TryGetSlotItemLevelByNodeID(1, level)); // no starting entries on a stored board
    EXPECT_TRUE(IsDirty(StatKeys::NodeSaveData));
    EXPECT_EQ(PlayerStats::Get<std::string>(StatKeys::NodeSaveData), R"({"ItemLevelsInSlots":{"2":4,"0":1}})");
    PlayerStats::SaveDirtyStats();
    EXPECT_EQ(store.GetString(StatKeys::NodeSaveData), R"({"ItemLevelsInSlots":{"2":4,"0":1}})");
    // The same text again is no change: nothing becomes dirty.
    EXPECT_FALSE(board.TryGetSlotItemLevelByNodeID(1, level));
    EXPECT_FALSE(IsDirty(StatKeys::NodeSaveData));
}

TEST_F(SaveRecords, SavingTheTutorialRecordWritesTheUtilityForm)
{
    StartWith("", "");
    // The entry goes straight into the list, so the record has to be saved by an explicit call
    // afterwards.
    Data().TutorialSaveData().Sequences.push_back({TutorialSequenceType::MergeBulletsSequence, false, 1});
    Data().SaveTutorialSaveData();
    PlayerStats::SaveDirtyStats();
    EXPECT_EQ(store.GetString(StatKeys::TutorialSaveData),
              R"({"Sequences":[{"Id":3,"IsCompleted":false,"ActiveStepIndex":1}]})");
}

TEST_F(SaveRecords, RecordsAreReadOnceAndCached)
{
    StartWith(StartingBoard, "");
    NodeSaveData& board = Data().NodeSaveData();
    // Changes the stat behind the record's back. The accessor must go on returning the same object
    // with its old entries, which also keeps references to it usable.
    PlayerStats::Set(StatKeys::NodeSaveData, std::string(EmptyBoard));
    EXPECT_EQ(&Data().NodeSaveData(), &board);
    EXPECT_EQ(board.ToJson(), StartingBoard);
}

} // namespace

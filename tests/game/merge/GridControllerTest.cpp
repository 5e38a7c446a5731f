// The board's start-up from the saved record, its slots and locks, buying bullets, the merge rule and the order of
// the deferred saves.
#include "MergeTestSupport.h"

#include "engine/render/ModelView.h"
#include "game/merge/BulletLibrary.h"
#include "game/merge/MergePlacer.h"
#include "game/persistence/NodeSaveData.h"
#include "game/signals/PlayerEvents.h"

#include <gmock/gmock.h>

using namespace MergeTest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// With 12 extra slots the node ids run from 8 to 19.
constexpr int A = 8; // assembly slots of the shipped board; extra slot j is node A + j

class GridControllerTest : public MergeFixture
{};

// The length of levels is also the expected number of unlocked slots, and a 0 in it is an unlocked
// slot without a bullet.
struct SlotCase
{
    float coef;
    std::vector<std::int32_t> levels; // GetLevelsOfAssembliedItems on the starting board
};

TEST_F(GridControllerTest, SlotCoefficientUnlocksSlotsAndTheStartingBoardFillsTheFirstThree)
{
    // The coefficient is cut to its integer part and limited to the 8 slots of the board: 2.9
    // unlocks 2 and 20 unlocks 8.
    const SlotCase cases[] = {
        {3.0f, {1, 1, 1}},       {2.0f, {1, 1}}, // node 2's bullet sits in the locked third slot
        {2.9f, {1, 1}},                          // the integer part counts
        {5.0f, {1, 1, 1, 0, 0}}, {0.0f, {}},     {20.0f, {1, 1, 1, 0, 0, 0, 0, 0}}, // never more than the board has
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.coef);
        SceneOptions options;
        options.slotCoefs = {c.coef};
        GridController& grid = BuildScene(options);
        EXPECT_TRUE(grid.IsInitialized());
        EXPECT_THAT(grid.GetLevelsOfAssembliedItems(), ElementsAreArray(c.levels));
        // Holds even for coefficient 0, where no slot is unlocked: bullets in locked slots still
        // count here and stay on the board, although the list of levels leaves them out.
        EXPECT_TRUE(grid.GetAssemblyHasBullet());
        // The same number is the index of the next locked slot, whose lock is the one shown. With
        // all 8 unlocked no index matches, so no lock may be visible.
        EXPECT_EQ(grid.AssemblySlotAmount(), std::int32_t(c.levels.size()));
        EXPECT_EQ(Board(), (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}}));
        // Only the next locked slot shows its lock.
        for (int i = 0; i < A; ++i)
            EXPECT_EQ(
                levelRoot->GetTransform().Find("MergeBoard/Lock_" + std::to_string(i))->GetGameObject().ActiveSelf(),
                i == int(c.levels.size()))
                << i;
        Relaunch();
    }
}

TEST_F(GridControllerTest, NextAssemblySlotUnlocksInOrderUpToTheLast)
{
    GridController& grid = BuildScene();
    // The default scene starts with 3 unlocked slots, so five calls reach the last one. The newly
    // opened slot is always node expected - 1.
    for (int expected = 4; expected <= A; ++expected) {
        grid.ActivateNextAssemblySlot();
        EXPECT_EQ(grid.AssemblySlotAmount(), expected);
        EXPECT_TRUE(Node(expected - 1).GetGameObject().ActiveSelf());
    }
    // One call beyond the last slot must change nothing.
    grid.ActivateNextAssemblySlot();
    EXPECT_EQ(grid.AssemblySlotAmount(), A);
    EXPECT_EQ(grid.GetLevelsOfAssembliedItems().size(), std::size_t(A));
}

struct StoredBoardCase
{
    const char* name;
    bool capBeforeLoad; // the record itself lowers levels (the start-up order); otherwise the board does
};

TEST_F(GridControllerTest, StoredBoardWithMissingNodesAndLevelsAboveTheLibrary)
{
    for (const StoredBoardCase c : {StoredBoardCase{"record caps", true}, StoredBoardCase{"board caps", false}}) {
        SCOPED_TRACE(c.name);
        // The limit is shared by the class and applies while the record is read, so it has to be
        // lifted before the scene is built. Level 99 then reaches the board, which must lower it
        // to 12 itself.
        if (!c.capBeforeLoad)
            Talvex::Persistence::NodeSaveData::SetMaxItemLevel(Talvex::Persistence::NodeSaveData::NoMaxItemLevel);
        SceneOptions options;
        // Node 0 is missing, node 5 is in a locked slot, node 9 is above the highest bullet, node 40 is no node.
        options.boardText = R"({"ItemLevelsInSlots":{"1":4,"5":3,"9":99,"19":2,"40":7}})";
        GridController& grid = BuildScene(options);
        EXPECT_EQ(Board(), (std::map<int, int>{{1, 4}, {5, 3}, {9, 12}, {19, 2}}));
        // Covers the three unlocked slots only: node 0 is empty, node 1 holds level 4, node 2 is
        // empty. The bullet in locked slot 5 is not reported.
        EXPECT_THAT(grid.GetLevelsOfAssembliedItems(), ElementsAre(0, 4, 0));
        // The entry for node 40 never reaches the board but stays in the record, so loading and
        // saving must not drop ids that have no node. The lowered level 12 is written back in both
        // cases.
        EXPECT_EQ(SavedBoard(), (std::map<int, int>{{1, 4}, {5, 3}, {9, 12}, {19, 2}, {40, 7}}));
        EXPECT_EQ(SavedStat(), PlayerData::Instance().NodeSaveData().ToJson());
        Relaunch();
    }
}

TEST_F(GridControllerTest, EveryBoughtBulletTakesTheFirstEmptyExtraSlotUntilTheyAreFull)
{
    SceneOptions options;
    options.boardText = R"({"ItemLevelsInSlots":{"0":1,"8":3,"10":2}})";
    GridController& grid = BuildScene(options);
    std::vector<int> filled;
    while (grid.GetHasEmptyExtraSlot()) {
        // The slot is asked for before buying, because the purchase fills it and the next call
        // would name another one. The loop condition ensures there is a slot to dereference.
        const int id = grid.GetNodeID(*grid.GetEmptyExtraSlot());
        grid.AddPlaceableItem();
        EXPECT_EQ(LevelAt(id), 1);
        filled.push_back(id);
    }
    // Nodes 8 and 10 were filled from the start, so the ten purchases go around them in rising
    // order.
    EXPECT_THAT(filled, ElementsAre(9, 11, 12, 13, 14, 15, 16, 17, 18, 19));
    const std::map<int, int> full = Board();
    grid.AddPlaceableItem();
    Frames(2);
    EXPECT_EQ(Board(), full);
    // 3 starting bullets and 10 bought ones make 13. Counting the items in the scene also catches
    // one that was created but never placed on a node.
    EXPECT_EQ(Scene().FindObjectsOfType<PlaceableItem>().size(), full.size());
}

TEST_F(GridControllerTest, EqualLevelsMergeBelowTheHighestLevelOnly)
{
    // 11 is the last level that may merge, giving 12, and two bullets of level 12 must be refused.
    for (int level : {1, 5, 11, 12}) {
        SCOPED_TRACE(level);
        SceneOptions options;
        options.boardText =
            R"({"ItemLevelsInSlots":{"0":1,"8":)" + std::to_string(level) + R"(,"9":)" + std::to_string(level) + "}}";
        BuildScene(options);
        PlaceableItem& target = *Node(9).GetPlaceableItem();
        PlaceableItem& dragged = *Node(8).GetPlaceableItem();
        const bool merges = level < Talvex::Merge::BulletLibrary::Instance()->MaxLevel();
        EXPECT_EQ(target.CanMerge(dragged), merges);
        EXPECT_EQ(target.TryMerge(dragged, false), merges);
        Seconds(1.0);
        // The result is read through the nodes and not through the two references, as the dragged
        // item gives up its place in a merge.
        EXPECT_EQ(LevelAt(9), merges ? level + 1 : level);
        EXPECT_EQ(LevelAt(8), merges ? 0 : level);
        Relaunch();
    }
}

TEST_F(GridControllerTest, GridMergeSavesTheEmptiedNodeFirstAndTheTargetAfterTheMove)
{
    SceneOptions options;
    options.boardText = R"({"ItemLevelsInSlots":{"0":1,"8":2,"9":2}})";
    BuildScene(options);
    Frames(5);
    // The merge takes effect in two saves. At 0.1 s the stored board has lost node 8 while node 9
    // is still level 2, and at 0.35 s, after the 0.2 s move, node 9 is stored as level 3.
    Node(9).GetPlaceableItem()->TryMerge(*Node(8).GetPlaceableItem(), false);
    EXPECT_EQ(SavedBoard(), (std::map<int, int>{{0, 1}, {8, 2}, {9, 2}})) << "saves wait for a fixed step";
    Seconds(0.1);
    EXPECT_EQ(SavedBoard(), (std::map<int, int>{{0, 1}, {9, 2}}));
    Seconds(0.25);
    EXPECT_EQ(SavedBoard(), (std::map<int, int>{{0, 1}, {9, 3}}));
    EXPECT_EQ(SavedStat(), PlayerData::Instance().NodeSaveData().ToJson());
    EXPECT_GT(CountEvents("board_saved"), 0);
}

// The search returns two entries, and the bullets it finds here are all level 1. Extra slots come
// first in rising order, then assembly slots fill what is left, and an entry without a match stays
// null.
TEST_F(GridControllerTest, TutorialPositionsPreferExtraSlotsAndStopAtTwo)
{
    struct Case
    {
        const char* board;
        std::vector<int> nodes; // whose items are returned; -1 for an unfilled entry
    };
    // In the first board node 8 is passed over for its level 2, and nodes 9 and 12 fill both
    // entries. In the second only node 9 is an extra slot, so node 0 follows and node 1 is left
    // out.
    const Case cases[] = {
        {R"({"ItemLevelsInSlots":{"0":1,"1":1,"8":2,"9":1,"12":1}})", {9, 12}},
        {R"({"ItemLevelsInSlots":{"0":1,"1":1,"9":1}})", {9, 0}},
        {R"({"ItemLevelsInSlots":{"0":2,"9":1}})", {9, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        SceneOptions options;
        options.boardText = c.board;
        GridController& grid = BuildScene(options);
        const auto found = grid.GetAssemblySlotsForTutorial();
        for (std::size_t i = 0; i < 2; ++i) {
            engine::Transform* expected =
                c.nodes[i] < 0 ? nullptr : &Node(c.nodes[i]).GetPlaceableItem()->GetTransform();
            EXPECT_EQ(found[i], expected) << i;
        }
        Relaunch();
    }
}

TEST_F(GridControllerTest, ItemsKeepUnitWorldSizeAndShowTheirLevelModel)
{
    SceneOptions options;
    options.boardText = R"({"ItemLevelsInSlots":{"0":1,"8":7}})";
    BuildScene(options);
    PlaceableItem& item = *Node(8).GetPlaceableItem();
    const engine::Vector3 scale = item.GetTransform().LossyScale();
    // The world scale has to be 1 whatever the scale of the parents, so the item's local scale
    // must make up for the node it hangs under.
    EXPECT_NEAR(scale.x, 1.0f, 1e-5f);
    EXPECT_NEAR(scale.y, 1.0f, 1e-5f);
    ASSERT_NE(item.GetModel(), nullptr);
    ASSERT_NE(item.GetModel()->GetComponent<engine::ModelView>(), nullptr);
    // The label on the model names the level, so a level 7 bullet must show the seventh one.
    EXPECT_EQ(item.GetModel()->GetComponent<engine::ModelView>()->model.label, "7");
    const engine::Vector3 anchor = Node(8).ItemAnchor().Position();
    EXPECT_NEAR(engine::Vector3::Distance(item.GetTransform().Position(), anchor), 0.0f, 1e-5f);
}

} // namespace

namespace {

TEST_F(GridControllerTest, TheSpaceKeyBuysABulletAndThePlacerPutsTheBoardBehindThePlayer)
{
    GridController& grid = BuildScene();
    engine::InputSystem::Current().QueueKeyTap("space");
    // Gives the queued key tap time to be handled. The extra slots start empty, so the bought
    // bullet lands in the first of them.
    Frames(2);
    EXPECT_EQ(LevelAt(A), 1);

    engine::GameObject& player = Scene().CreateGameObject("Player");
    player.GetTransform().SetPosition({3.0f, 0.5f, 40.0f});
    auto* placer = grid.GetGameObject().GetComponent<Talvex::Merge::MergePlacer>();
    ASSERT_NE(placer, nullptr);
    // Taken before the board moves, to compare the same node's place on the screen afterwards.
    const engine::Vector3 screenBefore = ScreenOf(A);
    // The placer reacts during this call, so the new position is read without running a frame.
    Talvex::Signals::PlayerEvents::PlayerInitialized.Invoke(player.GetTransform());
    const engine::Vector3 at = grid.GetTransform().Position();
    EXPECT_NEAR(at.x, 3.0f, 1e-5f);
    EXPECT_NEAR(at.y, 0.5f, 1e-5f);
    // The board takes x and y from the player and lies 4.25 behind in z: 40 - 4.25 = 35.75.
    EXPECT_NEAR(at.z, 35.75f, 1e-4f);
    // The merge camera moves with the board, so the nodes stay where the finger expects them.
    EXPECT_LT(engine::Vector3::Distance(ScreenOf(A), screenBefore), 0.01f);
}

} // namespace

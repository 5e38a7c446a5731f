// Drops of a dragged bullet: merge, swap, move, return, onto the grid and onto the assembly slots; picks that find
// nothing; the input layer during a merge.
#include "MergeTestSupport.h"

using namespace MergeTest;

namespace {

// Every test starts from a board given as text, so the nodes it drags between are known in
// advance.
class BoardInputTest : public MergeFixture
{
protected:
    // Slots 0..3 unlocked (3 empty); extra nodes start at 8.
    GridController& Build(const char* board)
    {
        SceneOptions options;
        options.slotCoefs = {4.0f};
        options.boardText = board;
        return BuildScene(options);
    }
};

// Nodes 0 to 2 hold assembled bullets, 3 is unlocked and empty, 5 is locked, and 13 is an empty
// extra slot. Level 12 is the highest, which is why two of them are here. kStart below is the same
// board as a map, and the two must be changed together.
constexpr const char* kBoard = R"({"ItemLevelsInSlots":{"0":1,"1":1,"2":1,"8":2,"9":1,"10":12,"11":12,"12":1}})";
const std::map<int, int> kStart{{0, 1}, {1, 1}, {2, 1}, {8, 2}, {9, 1}, {10, 12}, {11, 12}, {12, 1}};

// Returns the board after some changes. Level 0 removes the entry, because Board() leaves empty
// nodes out: {{9, 0}, {12, 2}} drops node 9 and sets node 12 to 2. The map is taken by value, so
// kStart itself stays as it is.
std::map<int, int> With(std::map<int, int> board, std::initializer_list<std::pair<int, int>> changes)
{
    for (const auto& [id, level] : changes) {
        if (level == 0)
            board.erase(id);
        else
            board[id] = level;
    }
    return board;
}

// One drop with the full board expected after it and the number of merge, swap and assembled
// events it may cause. A plain move or a return expects zero for all three.
struct DropCase
{
    const char* name;
    int from;
    int to;
    std::map<int, int> board;
    int merges;
    int swaps;
    int assembled;
};

TEST_F(BoardInputTest, DropsMergeSwapMoveOrReturn)
{
    const DropCase cases[] = {
        {"equal bullets merge on the grid", 9, 12, With(kStart, {{9, 0}, {12, 2}}), 1, 0, 0},
        {"a stronger bullet swaps with a weaker one", 8, 9, With(kStart, {{8, 1}, {9, 2}}), 0, 1, 0},
        {"a weaker bullet returns from a stronger one", 9, 8, kStart, 0, 0, 0},
        {"the highest bullets do not merge", 10, 11, kStart, 0, 0, 0},
        {"a drop on its own node returns", 9, 9, kStart, 0, 0, 0},
        {"an empty extra slot takes the bullet", 9, 13, With(kStart, {{9, 0}, {13, 1}}), 0, 0, 0},
        {"an empty assembly slot takes the bullet without assembling", 9, 3, With(kStart, {{9, 0}, {3, 1}}), 0, 0, 0},
        {"a merge into an assembly slot assembles", 9, 0, With(kStart, {{9, 0}, {0, 2}}), 1, 0, 1},
        {"a swap into an assembly slot assembles", 8, 1, With(kStart, {{8, 1}, {1, 2}}), 0, 1, 1},
        {"a locked assembly slot takes nothing", 9, 5, kStart, 0, 0, 0},
        {"assembled bullets stay where they are", 0, 13, kStart, 0, 0, 0},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh scene, since all the expected boards are derived from kStart.
        Build(kBoard);
        int assembled = 0;
        // Assembled belongs to the class and not to one item, so a single subscription counts
        // every bullet of the scene.
        engine::Subscription counting = PlaceableItem::Assembled.Subscribe([&assembled] { ++assembled; });
        DropDrag(c.from, c.to);
        EXPECT_EQ(Mouse().GetDraggingItem(), nullptr);
        // Leaves time for the merge animation and the deferred saves, so that the live board and
        // the stored one can both be compared with the same map.
        Seconds(1.0);
        EXPECT_EQ(Board(), c.board);
        EXPECT_EQ(SavedBoard(), c.board);
        EXPECT_EQ(CountEvents("merge"), c.merges);
        EXPECT_EQ(CountEvents("swap"), c.swaps);
        EXPECT_EQ(assembled, c.assembled);
        EXPECT_EQ(CountEvents("assembled"), c.assembled);
        // Every bullet sits on its node's anchor, off the hand.
        for (const auto& [id, level] : Board()) {
            // Board() lists filled nodes only, so the item can be dereferenced.
            PlaceableItem& item = *Node(id).GetPlaceableItem();
            EXPECT_FALSE(item.IsOnHand()) << id;
            EXPECT_EQ(item.GetNode(), &Node(id)) << id;
            EXPECT_LT(engine::Vector3::Distance(item.GetTransform().Position(), Node(id).ItemAnchor().Position()),
                      1e-4f)
                << id;
        }
        // The callback refers to this pass's counter, so it is released before the relaunch.
        counting.Reset();
        Relaunch();
    }
}

TEST_F(BoardInputTest, AMergeEventNamesBothNodesAndTheNewLevel)
{
    Build(kBoard);
    DropDrag(9, 12);
    // No time is run after the drop, so the event already names the new level 2 while the target
    // itself levels up only after its move.
    EXPECT_NE(engine::EventLog::Captured().find(R"("type":"merge","from":9,"to":12,"level":2)"), std::string::npos)
        << engine::EventLog::Captured();
}

TEST_F(BoardInputTest, APickOnNothingCarriesNothingAndItsDropDoesNothing)
{
    Build(kBoard);
    // An empty node and two points that hit no bullet. Each pick is followed by a full drag and
    // drop over node 9, whose bullet must not react.
    const engine::Vector3 picks[] = {ScreenOf(13), {5.0f, 5.0f, 0.0f}, {270.0f, 950.0f, 0.0f}};
    for (const engine::Vector3 pick : picks) {
        Mouse().OnDragBegin(pick);
        EXPECT_EQ(Mouse().GetDraggingItem(), nullptr);
        Mouse().OnDragging(FingerFor(9));
        Mouse().OnDragEnd(FingerFor(9));
    }
    Seconds(0.5);
    EXPECT_EQ(Board(), kStart);
}

TEST_F(BoardInputTest, CarriedBulletFollowsTheFingerOverTheBoardAndBeyondIt)
{
    Build(kBoard);
    Mouse().OnDragBegin(ScreenOf(9));
    PlaceableItem* item = Mouse().GetDraggingItem();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsOnHand());
    EXPECT_EQ(Mouse().GetLastDraggedItem(), item);
    Mouse().OnDragging(FingerFor(15));
    EXPECT_LT(engine::Vector3::Distance(item->GetTransform().Position(), Node(15).GetTransform().Position()), 0.2f);
    // Past the nodes the plane under the board carries it.
    const engine::Vector3 before = item->GetTransform().Position();
    Mouse().OnDragging(ScreenOf(19) + engine::Vector3{60.0f, -40.0f, 0.0f});
    EXPECT_GT(engine::Vector3::Distance(item->GetTransform().Position(), before), 0.5f);
    // The drop in the screen corner finds no node, so the bullet goes back to node 9, where it
    // must rest exactly on the anchor again.
    Mouse().OnDragEnd({3.0f, 3.0f, 0.0f});
    Seconds(0.2);
    EXPECT_EQ(Board(), kStart);
    EXPECT_LT(engine::Vector3::Distance(item->GetTransform().Position(), Node(9).ItemAnchor().Position()), 1e-4f);
}

TEST_F(BoardInputTest, LockedAssemblingRefusesAssemblyDrops)
{
    Build(kBoard);
    Mouse().IsAssemblingLocked = true;
    // Without the lock both drops would succeed, the first as a move and the second as a merge.
    // The first bullet has to return to node 9, or the second drag would have nothing to pick up.
    DropDrag(9, 3);
    DropDrag(9, 0);
    Seconds(1.0);
    EXPECT_EQ(Board(), kStart);
}

TEST_F(BoardInputTest, TheInputLayerIsOffWhileAMergePlays)
{
    Build(kBoard);
    auto* input = Talvex::Runner::InputController::instance();
    ASSERT_TRUE(input->isActive);
    int completed = 0;
    engine::Subscription done = Talvex::Merge::MergeAnimator::MergeComplete.Subscribe([&completed] { ++completed; });
    DropDrag(9, 12);
    EXPECT_FALSE(input->isActive);
    // The checks fall at 0.1, 0.25 and 0.7 seconds after the drop: during the move, during the pop
    // and after both. Input must return only at the last one, not at MergeComplete.
    Seconds(0.1);
    EXPECT_FALSE(input->isActive);
    EXPECT_EQ(completed, 0);
    Seconds(0.15);
    EXPECT_EQ(completed, 1) << "the pop starts after the 0.2 s move";
    EXPECT_FALSE(input->isActive);
    Seconds(0.45);
    EXPECT_TRUE(input->isActive);
}

TEST_F(BoardInputTest, AnAssemblyMergeSkipsTheMoveAndLevelsUpAtOnce)
{
    Build(kBoard);
    // No time is run before the checks. A merge on the grid would still show the old level here,
    // as its target waits for the 0.2 s move.
    DropDrag(12, 0);
    EXPECT_EQ(LevelAt(0), 2);
    EXPECT_EQ(LevelAt(12), 0);
}

} // namespace

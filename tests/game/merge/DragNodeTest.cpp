// The DragNode debug action through the real pointer path (input system, UI events, input controller, board input),
// headless, and the board's layout on screen.
#include "MergeTestSupport.h"

#include "engine/json/JsonDocument.h"
#include "engine/render/Screen.h"
#include "game/merge/DragNode.h"

using namespace MergeTest;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class DragNodeTest : public MergeFixture
{};

TEST_F(DragNodeTest, AFingerDragMergesTwoLevelOneBullets)
{
    SceneOptions options;
    options.boardText = R"({"ItemLevelsInSlots":{"0":1,"1":1,"2":1,"8":1,"9":1}})";
    BuildScene(options);
    // A true result means only that the drag was started. The pointer moves over the following
    // frames, so the board is compared after a second of running time.
    ASSERT_TRUE(Talvex::Merge::DragNode(8, 9));
    Seconds(1.0);
    EXPECT_EQ(Board(), (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}, {9, 2}}));
    EXPECT_EQ(SavedBoard(), Board());
    EXPECT_NE(engine::EventLog::Captured().find(R"("type":"merge","from":8,"to":9,"level":2)"), std::string::npos);
    EXPECT_EQ(Scene().Find("DragNodeDriver"), nullptr) << "the driver removes itself";
    ASSERT_TRUE(Talvex::Merge::DragNode(9, 13));
    Seconds(1.0);
    EXPECT_EQ(Board(), (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}, {13, 2}}));
    // Assembled bullets are not picked up again.
    ASSERT_TRUE(Talvex::Merge::DragNode(0, 1));
    Seconds(1.0);
    EXPECT_EQ(Board(), (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}, {13, 2}}));
}

TEST_F(DragNodeTest, DragsOntoAssemblySlotsMoveAndAssemble)
{
    SceneOptions options;
    options.slotCoefs = {4.0f};
    options.boardText = R"({"ItemLevelsInSlots":{"0":1,"8":1,"9":2}})";
    BuildScene(options);
    // The first drag merges two level 1 bullets in slot 0 and counts as assembling. The second
    // only moves a bullet into the empty slot 3, so the event count stays at 1.
    Talvex::Merge::DragNode(8, 0);
    Seconds(1.0);
    Talvex::Merge::DragNode(9, 3);
    Seconds(1.0);
    EXPECT_EQ(Board(), (std::map<int, int>{{0, 2}, {3, 2}}));
    EXPECT_EQ(CountEvents("assembled"), 1);
}

TEST_F(DragNodeTest, RefusesWhatItCannotDo)
{
    // Must come before BuildScene, while there is no board to drag on.
    EXPECT_FALSE(Talvex::Merge::DragNode(8, 9)) << "no board";
    BuildScene();
    // The board has nodes 0 to 19, so 20 is the first id past the end.
    EXPECT_FALSE(Talvex::Merge::DragNode(8, 20));
    EXPECT_FALSE(Talvex::Merge::DragNode(-1, 9));
    EXPECT_FALSE(Talvex::Merge::DragNode(200, 9));
    engine::Camera::Main()->SetEnabled(false);
    // Both ids are valid, which leaves the disabled camera as the only reason to refuse.
    EXPECT_FALSE(Talvex::Merge::DragNode(0, 9)) << "no camera";
}

TEST_F(DragNodeTest, TheValidatorAcceptsTwoNodeIdsOnly)
{
    struct Case
    {
        const char* arg;
        bool valid;
    };
    // The order of the keys and extra keys do not matter. Fractions, strings and negative ids are
    // refused, and so is 4294967296, which is 2 to the power of 32 and would become 0 if cut to 32
    // bits.
    const Case cases[] = {
        {R"({"from":3,"to":4})", true},
        {R"({"to":4,"from":0,"extra":true})", true},
        {R"({"from":3})", false},
        {R"({"from":-1,"to":4})", false},
        {R"({"from":"3","to":4})", false},
        {R"({"from":3.5,"to":4})", false},
        {R"({"from":3,"to":4294967296})", false},
        {R"([3,4])", false},
        {R"(7)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arg);
        engine::JsonDocument doc;
        ASSERT_TRUE(doc.Parse(c.arg));
        // The validator returns an error text, and an empty one means the argument is accepted.
        EXPECT_EQ(Talvex::Merge::ValidateDragNodeArg(doc.Root()).empty(), c.valid)
            << Talvex::Merge::ValidateDragNodeArg(doc.Root());
    }
    EXPECT_FALSE(Talvex::Merge::ValidateDragNodeArg(engine::JsonNode()).empty());
}

TEST_F(DragNodeTest, EveryNodeIsOnScreenApartFromTheOthersAndOutsideThePanel)
{
    SceneOptions options;
    options.withPanel = true;
    // Unlocks all 8 assembly slots, which with the 12 extra slots gives the 20 nodes checked
    // below.
    options.slotCoefs = {8.0f};
    BuildScene(options);
    Frames(1);
    const int count = Grid().AssemblySlotCount() + Grid().ExtraSlotCount();
    ASSERT_EQ(count, 20);
    std::vector<engine::Vector3> points;
    for (int id = 0; id < count; ++id) {
        const engine::Vector3 p = ScreenOf(id);
        EXPECT_GT(p.x, 40.0f) << id;
        EXPECT_LT(p.x, engine::Screen::Width() - 40.0f) << id;
        // While dragging, the finger is offset from the bullet it carries, so the node's height
        // less that offset must also stay on the screen.
        EXPECT_GT(p.y - Mouse().DragOffset().y, 0.0f) << id;
        EXPECT_LT(p.y, engine::Screen::Height() - 40.0f) << id;
        // Compares with the nodes already visited only, which covers each pair once.
        for (const engine::Vector3& q : points)
            EXPECT_GT(engine::Vector3::Distance(p, q), 60.0f) << id;
        points.push_back(p);
        // A press on a node reaches the board, not a panel control.
        const auto hits = engine::EventSystem::Current().RaycastAll({p.x, p.y});
        // Ends the test on an empty list, since front() below needs at least one hit.
        ASSERT_FALSE(hits.empty()) << id;
        EXPECT_EQ(hits.front().gameObject->Name(), "InputCatcher") << id;
    }
}

} // namespace

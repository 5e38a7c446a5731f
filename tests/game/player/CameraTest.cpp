// The level camera: it opens on the idle view over the board and the runner, blends into the playing view behind
// the runner when the run starts, and the views switch as a set (one active at a time).
#include "PlayerTestSupport.h"

#include "engine/render/Camera.h"
#include "engine/render/CameraBlend.h"
#include "game/merge/PlaceableNode.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace playertest;
using engine::Vector3;

class CameraTest : public PlayerTest
{
protected:
    engine::Camera& Main()
    {
        engine::Camera* camera = engine::Camera::Main();
        EXPECT_NE(camera, nullptr);
        return *camera;
    }
    // Whether the world point lies inside the main camera's view (in front of it, within the screen).
    bool Shows(Vector3 world)
    {
        const Vector3 v = Main().WorldToViewportPoint(world);
        return v.z > Main().nearClipPlane && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
    }
    engine::CameraBlend& Blend() { return *Main().GetGameObject().GetComponent<engine::CameraBlend>(); }
    std::vector<Vector3> NodePositions()
    {
        std::vector<Vector3> out;
        for (int id = 0; id < board->AssemblySlotCount() + board->ExtraSlotCount(); ++id)
            out.push_back(board->GetNodeByID(id)->GetTransform().Position());
        return out;
    }
    // A node's tile and the bullet standing on it: a box one unit wide and deep, 1.6 high (the tallest bullet
    // standing on its anchor).
    static std::vector<Vector3> TileCorners(Vector3 node)
    {
        std::vector<Vector3> out;
        for (float dx : {-0.5f, 0.5f})
            for (float dy : {0.0f, 1.6f})
                for (float dz : {-0.5f, 0.5f})
                    out.push_back(node + Vector3{dx, dy, dz});
        return out;
    }
    std::vector<bool> ActiveViews()
    {
        std::vector<bool> out;
        for (const char* name :
             {Talvex::Runner::IdleCameraName, Talvex::Runner::PlayingCameraName, Talvex::Runner::EndGameCameraName})
            out.push_back(runner->GetTransform().Find(name)->GetGameObject().ActiveSelf());
        return out;
    }
};

TEST_F(CameraTest, TheLevelOpensOnTheIdleViewOverTheBoardAndTheRunner)
{
    BuildLevel();
    EXPECT_EQ(Main().GetGameObject().Name(), "MainCamera");
    EXPECT_EQ(ActiveViews(), (std::vector<bool>{true, false, false}));
    const engine::Transform& idle = *runner->GetTransform().Find(Talvex::Runner::IdleCameraName);
    EXPECT_LT(Vector3::Distance(Main().GetTransform().Position(), idle.Position()), 1e-4f);
    // The board sits behind the runner; the idle view shows all of it, low on the screen but clear of the merge
    // panel's buttons along the bottom edge, and the runner above it.
    EXPECT_NEAR(board->GetTransform().Position().z, RunnerStartZ - 4.25f, 1e-4f);
    float boardTop = 0.0f;
    for (const Vector3& node : NodePositions()) {
        EXPECT_GT(Main().WorldToViewportPoint(node).y, 0.25f) << "node at z " << node.z;
        for (const Vector3& corner : TileCorners(node)) {
            EXPECT_TRUE(Shows(corner)) << "node at z " << node.z;
            boardTop = std::max(boardTop, Main().WorldToViewportPoint(corner).y);
        }
    }
    for (float height : {0.0f, 1.0f, 1.8f}) {
        const Vector3 at = runner->GetTransform().Position() + Vector3{0.0f, height, 0.0f};
        EXPECT_TRUE(Shows(at));
        EXPECT_GT(Main().WorldToViewportPoint(at).y, boardTop);
    }
}

TEST_F(CameraTest, TheRunsStartBlendsIntoThePlayingViewBehindTheRunner)
{
    BuildLevel();
    const Vector3 idle = Main().GetTransform().Position();
    StartRun();
    EXPECT_EQ(ActiveViews(), (std::vector<bool>{false, true, false}));
    Seconds(0.3);
    auto* blend = Main().GetGameObject().GetComponent<engine::CameraBlend>();
    ASSERT_NE(blend, nullptr);
    EXPECT_TRUE(blend->IsBlending());
    const Vector3 midway = Main().GetTransform().Position();
    const Vector3 playing = runner->GetTransform().Position() + Vector3{0.0f, 6.0f, -9.0f};
    EXPECT_GT(Vector3::Distance(midway, idle), 0.5f);
    EXPECT_GT(Vector3::Distance(midway, playing), 0.5f);
    Seconds(0.35);
    EXPECT_FALSE(blend->IsBlending());
    EXPECT_LT(Vector3::Distance(Main().GetTransform().Position(), playing), 1e-3f);
    const Vector3 forward = Main().GetTransform().Forward();
    EXPECT_NEAR(std::atan2(-forward.y, forward.z) * 180.0f / 3.14159265f, 28.0f, 0.01f) << "pitched down 28 degrees";
    EXPECT_NEAR(forward.x, 0.0f, 1e-5f);
    // It stays behind the runner as the runner sets off.
    Seconds(2.0);
    EXPECT_LT(Vector3::Distance(Main().GetTransform().Position(),
                                runner->GetTransform().Position() + Vector3{0.0f, 6.0f, -9.0f}),
              1e-3f);
}

TEST_F(CameraTest, TheViewsSwitchAsASet)
{
    BuildLevel();
    Talvex::Runner::CameraTransitionController& c = *cameras;
    c.TransitionToEndGame();
    EXPECT_EQ(ActiveViews(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(&Blend().Target()->GetGameObject(), c.ActiveCamera());
    c.TransitionToIdle();
    EXPECT_EQ(ActiveViews(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(&Blend().Target()->GetGameObject(), c.ActiveCamera());
    c.TransitionToPlaying();
    EXPECT_EQ(ActiveViews(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(&Blend().Target()->GetGameObject(), c.ActiveCamera());
}

// The board stays where it was placed, its root 4.25 behind the runner's start and its tiles further back: from
// 6 up and 9 behind, the playing view shows none of it from the moment the blend into it ends (the runner still
// waiting to set off), so a touch during the run cannot reach a node, and none while the runner sets off.
TEST_F(CameraTest, FromTheBlendsEndThePlayingViewShowsNoPartOfTheBoard)
{
    BuildLevel();
    StartRun();
    Seconds(0.6);
    ASSERT_FALSE(Blend().IsBlending());
    ASSERT_NEAR(RunnerZ(), RunnerStartZ, 1e-3f);
    for (int step = 0; step <= 24; ++step) {
        if (step > 0) Seconds(0.1);
        for (const Vector3& node : NodePositions())
            for (const Vector3& corner : TileCorners(node))
                EXPECT_FALSE(Shows(corner))
                    << "node at " << node.x << ", " << node.z << " after " << 0.6 + 0.1 * step << " s";
    }
    // The preparation over, 4 units of running.
    EXPECT_GT(RunnerZ(), RunnerStartZ + 3.0f);
}

} // namespace

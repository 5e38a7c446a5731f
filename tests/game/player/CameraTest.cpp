// The level camera: it opens on the idle view over the board and the runner, blends into the playing view behind
// the runner when the run starts, and the views switch as a set (one active at a time).
#include "PlayerTestSupport.h"

#include "engine/render/Camera.h"
#include "engine/render/CameraBlend.h"
#include "game/merge/PlaceableNode.h"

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
    // The board sits behind the runner; the idle view shows all of it and the runner.
    EXPECT_NEAR(board->GetTransform().Position().z, RunnerStartZ - 4.25f, 1e-4f);
    for (const Vector3& node : NodePositions())
        EXPECT_TRUE(Shows(node)) << "node at z " << node.z;
    EXPECT_TRUE(Shows(runner->GetTransform().Position() + Vector3{0.0f, 1.0f, 0.0f}));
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

// The board stays where it was placed, 4.25 behind the runner's start; from 6 up and 9 behind, the playing view
// looks over it until the runner has left it about 4.5 units behind (about 1.5 s of running).
TEST_F(CameraTest, OnceTheRunnerIsUnderWayThePlayingViewShowsNoPartOfTheBoard)
{
    BuildLevel();
    StartRun();
    Seconds(1.0 + 2.0); // the preparation, then 6 units of running
    ASSERT_GT(RunnerZ(), RunnerStartZ + 5.0f);
    // Each node's tile and the bullet standing on it: a box one unit wide and deep, 1.3 high.
    for (const Vector3& node : NodePositions())
        for (float dx : {-0.5f, 0.5f})
            for (float dy : {0.0f, 1.3f})
                for (float dz : {-0.5f, 0.5f})
                    EXPECT_FALSE(Shows(node + Vector3{dx, dy, dz})) << "node at " << node.x << ", " << node.z;
}

} // namespace

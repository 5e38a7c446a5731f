// A camera following camera views: blends ease from the pose the camera had into the view's live pose, cuts are
// immediate, and a camera whose view is gone stays put.
#include "engine/render/CameraBlend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

// Puts a Camera and a CameraBlend on one object and drives them through whole engine frames. The
// blend time of 0.6 s equals twelve frames of 0.05 s, which the frame counts in the tests rely on.
class CameraBlendTest : public ::testing::Test
{
protected:
    CameraBlendTest()
    {
        engine::GameObject& object = eng.GetScene().CreateGameObject("MainCamera");
        camera = &object.AddComponent<engine::Camera>();
        blend = &object.AddComponent<engine::CameraBlend>();
        blend->blendTime = 0.6f;
    }
    // The engine is shut down before the members are destroyed; the raw camera and blend pointers
    // are not used after this.
    ~CameraBlendTest() override { eng.Shutdown(); }

    // Makes a new object carrying a view at the given pose. The returned reference holds only
    // while that object stays in the scene.
    engine::CameraView& View(const char* name, Vector3 position, Vector3 euler, float fieldOfView)
    {
        engine::GameObject& object = eng.GetScene().CreateGameObject(name);
        object.GetTransform().SetPositionAndRotation(position, engine::Quaternion::Euler(euler));
        auto& view = object.AddComponent<engine::CameraView>();
        view.fieldOfView = fieldOfView;
        return view;
    }
    // Frames of 0.05 s.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            eng.Frame(0.05);
    }
    Vector3 At() const { return camera->GetTransform().Position(); }

    engine::Engine eng;
    engine::Camera* camera = nullptr;
    engine::CameraBlend* blend = nullptr;
};

TEST_F(CameraBlendTest, ABlendEasesFromTheOldPoseIntoTheView)
{
    engine::CameraView& idle = View("Idle", {0, 10, -10}, {60, 0, 0}, 50.0f);
    engine::CameraView& playing = View("Playing", {0, 6, 10}, {28, 0, 0}, 70.0f);
    blend->CutTo(idle);
    EXPECT_EQ(At(), idle.GetTransform().Position()) << "a cut lands before the next frame";
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50.0f);

    blend->BlendTo(playing);
    struct Step
    {
        int frames; // more frames of 0.05 s
        float z;    // the camera's z after them: -10 + 20 * smoothstep(t / 0.6)
        bool blending;
    };
    // The frame counts add up to 1, 6 and 13. After one frame t / 0.6 is 1/12, and 3/144 - 2/1728
    // gives 0.0196759; after six it is one half, so z is 0. The last step goes one frame past
    // twelve, so rounding in the summed time can't leave the blend unfinished.
    for (const Step& s : {Step{1, -10.0f + 20.0f * 0.0196759f, true}, Step{5, 0.0f, true}, Step{7, 10.0f, false}}) {
        Frames(s.frames);
        EXPECT_NEAR(At().z, s.z, 1e-3f);
        EXPECT_EQ(blend->IsBlending(), s.blending);
    }
    EXPECT_NEAR(camera->fieldOfView, 70.0f, 1e-4f);
    // Comparing the angle between the rotations avoids comparing components, where q and -q mean
    // the same rotation.
    EXPECT_NEAR(engine::Quaternion::Angle(camera->GetTransform().Rotation(), playing.GetTransform().Rotation()), 0.0f,
                1e-2f);
}

TEST_F(CameraBlendTest, TheCameraFollowsAMovingViewAndStaysWhenItIsGone)
{
    engine::CameraView& playing = View("Playing", {0, 6, 0}, {28, 0, 0}, 60.0f);
    blend->BlendTo(playing);
    Frames(12);
    // The view moves once the blend time has passed, so the next frame must land exactly on the
    // new position rather than ease towards it.
    playing.GetTransform().SetPosition({1, 6, 30});
    Frames(1);
    EXPECT_EQ(At(), (Vector3{1, 6, 30}));

    eng.GetScene().Destroy(playing.GetGameObject());
    Frames(2);
    // The target must read as null once the view's object is destroyed, and the camera keeps the
    // last pose it was given.
    EXPECT_EQ(blend->Target(), nullptr);
    EXPECT_EQ(At(), (Vector3{1, 6, 30}));
}

TEST_F(CameraBlendTest, AZeroBlendTimeCuts)
{
    engine::CameraView& view = View("View", {3, 4, 5}, {0, 0, 0}, 40.0f);
    blend->blendTime = 0.0f;
    // With no time to blend over, the pose and field of view are taken inside this call; no frame
    // runs before the checks.
    blend->BlendTo(view);
    EXPECT_FALSE(blend->IsBlending());
    EXPECT_EQ(At(), (Vector3{3, 4, 5}));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
}

} // namespace

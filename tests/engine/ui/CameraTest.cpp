#include "UiTestSupport.h"

#include "engine/render/Camera.h"
#include "engine/ui/UiRaycaster.h"

using namespace engine;
using uitest::UiTest;

namespace {

class CameraTest : public UiTest
{
protected:
    Camera& MakeCamera(const std::string& name, Vector3 position, Vector3 euler, bool main = true)
    {
        GameObject& go = GetScene().CreateGameObject(name);
        if (main) go.SetTag(Camera::kMainCameraTag);
        go.GetTransform().SetPosition(position);
        go.GetTransform().SetEulerAngles(euler);
        return go.AddComponent<Camera>();
    }
};

void ExpectNear(Vector3 a, Vector3 b, float tolerance, const char* what)
{
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST_F(CameraTest, LooksAlongPlusZWithYUp)
{
    Camera& cam = MakeCamera("cam", {0, 0, 0}, {0, 0, 0});
    ExpectNear(cam.WorldToScreenPoint({0, 0, 10}), {270, 480, 10}, 1e-3f, "straight ahead is the centre");
    EXPECT_GT(cam.WorldToScreenPoint({1, 0, 10}).x, 270.0f); // +x is to the right
    EXPECT_GT(cam.WorldToScreenPoint({0, 1, 10}).y, 480.0f); // +y is up
    EXPECT_LT(cam.WorldToScreenPoint({0, 0, -10}).z, 0.0f);  // behind: negative depth

    // The top edge of the view at depth d is d * tan(fov / 2) above the axis.
    const float top = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);
    EXPECT_NEAR(cam.WorldToScreenPoint({0, top, 10}).y, 960.0f, 1e-2f);
    EXPECT_NEAR(cam.Aspect(), 540.0f / 960.0f, 1e-6f);
}

struct PoseCase
{
    Vector3 position, euler;
};

TEST_F(CameraTest, WorldToScreenAndBackRoundTrip)
{
    const PoseCase poses[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 8, -12}, {30, 0, 0}}, // a runner's chase camera, tilted down
        {{3, 2, 1}, {10, 135, 5}},
    };
    const Vector3 points[] = {{0, 0, 5}, {1.5f, -2, 20}, {-4, 3, 60}};
    for (const PoseCase& pose : poses) {
        Camera& cam = MakeCamera("cam", pose.position, pose.euler);
        for (Vector3 local : points) {
            const Vector3 world = cam.GetTransform().TransformPoint(local);
            const Vector3 screen = cam.WorldToScreenPoint(world);
            EXPECT_NEAR(screen.z, local.z, 1e-3f); // depth along the view axis
            ExpectNear(cam.ScreenToWorldPoint(screen), world, 1e-3f, "screen to world");

            // The ray through the screen point passes through the world point.
            const Ray ray = cam.ScreenPointToRay(screen);
            EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f);
            const float along = Vector3::Dot(world - ray.origin, ray.direction);
            ExpectNear(ray.GetPoint(along), world, 2e-3f, "ray");
            // The ray starts on the near plane.
            EXPECT_NEAR(Vector3::Dot(ray.origin - cam.GetTransform().Position(), cam.GetTransform().Forward()),
                        cam.nearClipPlane, 1e-4f);

            // The matrices agree with the direct projection.
            const Vector3 ndc = (cam.ProjectionMatrix() * cam.ViewMatrix()).MultiplyPoint(world);
            EXPECT_NEAR((ndc.x + 1.0f) * 270.0f, screen.x, 1e-2f);
            EXPECT_NEAR((ndc.y + 1.0f) * 480.0f, screen.y, 1e-2f);
            EXPECT_GT(ndc.z, -1.0f);
            EXPECT_LT(ndc.z, 1.0f);
        }
        GetScene().DestroyImmediate(cam.GetGameObject());
    }
}

TEST_F(CameraTest, ViewportRectMapsIntoItsPartOfTheScreen)
{
    Camera& cam = MakeCamera("cam", {0, 0, 0}, {0, 0, 0});
    cam.rect = {0.5f, 0, 0.5f, 0.5f}; // lower-right quarter: 270x480 pixels
    EXPECT_EQ(cam.PixelRect(), (Rect{270, 0, 270, 480}));
    ExpectNear(cam.WorldToScreenPoint({0, 0, 10}), {405, 240, 10}, 1e-3f, "centre of the quarter");
    ExpectNear(cam.ScreenToWorldPoint({405, 240, 7}), {0, 0, 7}, 1e-4f, "back");
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera)
{
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& side = MakeCamera("side", {}, {}, false);
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = MakeCamera("first", {}, {});
    Camera& second = MakeCamera("second", {}, {});
    EXPECT_EQ(Camera::Main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    first.SetEnabled(true); // enabled again: now after the second
    EXPECT_EQ(Camera::Main(), &second);
    second.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &first);
    side.GetGameObject().SetTag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::Main(), &side);
    EXPECT_EQ(Camera::AllCameras().size(), 2u);
}

// Cameras and canvases are registered with their own engine: a later engine starts with none, and the static
// facades read whichever engine is current.
TEST(EngineRegistries, CamerasAndCanvasesBelongToTheirEngine)
{
    {
        Engine first;
        GameObject& cam = first.GetScene().CreateGameObject("cam");
        cam.SetTag(Camera::kMainCameraTag);
        cam.AddComponent<Camera>();
        first.GetScene().CreateGameObject("canvas").AddComponent<Canvas>();
        ASSERT_NE(Camera::Main(), nullptr);
        ASSERT_EQ(Canvas::ActiveCanvases().size(), 1u);
        first.Shutdown();
        EXPECT_EQ(Camera::Main(), nullptr);
        EXPECT_TRUE(Canvas::ActiveCanvases().empty());
    }
    Engine second;
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_TRUE(Camera::AllCameras().empty());
    EXPECT_TRUE(Canvas::ActiveCanvases().empty());
    EXPECT_TRUE(UiRaycaster::RaycastAll({10, 10}).empty());
}

TEST_F(CameraTest, WorldSpaceCanvasIsHitThroughItsCamera)
{
    Camera& cam = MakeCamera("cam", {0, 0, -10}, {0, 0, 0});
    // A 4x2 world-unit bar centred on the origin, facing the camera, and a nearer one to its right.
    const auto makeWorldCanvas = [&](const std::string& name, Vector3 position) -> Canvas& {
        Canvas& c = MakeCanvas(name);
        c.renderMode = RenderMode::WorldSpace;
        RectTransform& rt = *c.GetComponent<RectTransform>();
        rt.SetSizeDelta({4, 2});
        c.GetTransform().SetPosition(position);
        MakeImage(name + " bar", c, {0, 0}, {4, 2});
        return c;
    };
    makeWorldCanvas("far", {0, 0, 0});
    Canvas& nearer = makeWorldCanvas("near", {2.5f, 0, -5}); // x 0.5..4.5, halfway to the camera

    const Vector3 centre = cam.WorldToScreenPoint({0, 0, 0});
    const auto farOnly = Events().RaycastAll({centre.x - 40, centre.y});
    ASSERT_EQ(farOnly.size(), 1u);
    EXPECT_EQ(farOnly[0].gameObject->Name(), "far bar");
    ExpectNear(farOnly[0].worldPosition, cam.ScreenToWorldPoint({centre.x - 40, centre.y, 10}), 1e-3f, "hit point");
    EXPECT_NEAR(farOnly[0].distance, 10.0f, 0.05f);

    const Vector3 overlap = cam.WorldToScreenPoint({1.5f, 0.5f, 0}); // crosses the near bar at x 0.75
    auto hits = Events().RaycastAll({overlap.x, overlap.y});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->Name(), "near bar");

    nearer.sortingOrder = -1; // order beats distance
    hits = Events().RaycastAll({overlap.x, overlap.y});
    EXPECT_EQ(hits[0].gameObject->Name(), "far bar");

    // Screen-space content is always above world-space content.
    Canvas& hud = MakeCanvas("hud", -100);
    MakeImage("hud bar", hud, {0, 0}, {540, 960});
    EXPECT_EQ(Events().RaycastAll({overlap.x, overlap.y}).front().gameObject->Name(), "hud bar");

    // Without any camera, world-space canvases cannot be hit.
    hud.SetEnabled(false);
    cam.SetEnabled(false);
    EXPECT_TRUE(Events().RaycastAll({overlap.x, overlap.y}).empty());
}

} // namespace

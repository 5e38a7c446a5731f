// The renderer on a real GL context: the SDL offscreen driver with Mesa's software rasteriser, the same path as
// `merge-runner --offscreen`. Pictures are compared with a tolerance, since the rasteriser may differ in the last bit
// between versions. MR_UPDATE_GOLDEN=1 rewrites the committed pictures.
#include "RenderTestScene.h"

#include "engine/anim/Animator.h"
#include "engine/platform/Input.h"
#include "engine/platform/SdlHost.h"
#include "engine/render/Screen.h"
#include "engine/renderer/Renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

// Keeps the GL driver loaded for the whole run: SDL unloads it with the last GL window, and a leak checker then
// reports the driver's own allocations from an unknown module.
class KeepGlDriverLoaded : public ::testing::Environment
{
public:
    void SetUp() override
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        _loaded = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    }

private:
    bool _loaded = false;
};
const ::testing::Environment* const kKeepGlDriverLoaded = ::testing::AddGlobalTestEnvironment(new KeepGlDriverLoaded);

struct Difference
{
    double meanAbs = 0;     // per channel
    double farFraction = 0; // pixels with a channel off by more than 24
};

Difference Compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    Difference d;
    std::size_t far = 0;
    double sum = 0;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int diff = std::abs(int(a[i + std::size_t(c)]) - int(b[i + std::size_t(c)]));
            sum += diff;
            worst = std::max(worst, diff);
        }
        if (worst > 24) ++far;
    }
    d.meanAbs = sum / double(a.size() / 4 * 3);
    d.farFraction = double(far) / double(a.size() / 4);
    return d;
}

class RendererTest : public ::testing::Test
{
protected:
    // A window of the given size around the 540x960 layout; skipped when no GL context can be made at all.
    void Open(int width, int height)
    {
        std::string error;
        _host = SdlHost::Open("renderer-test", width, height, error, true);
        if (!_host) GTEST_SKIP() << "no GL context: " << error;
        _engine = std::make_unique<Engine>();
        _renderer = &_engine->GetSystem<Renderer>();
        ASSERT_TRUE(_renderer->Ready()) << _renderer->Error();
        const SdlHost::Viewport v = _host->LayoutViewport();
        _renderer->SetViewport(v.x, v.y, v.width, v.height, v.drawableWidth, v.drawableHeight);
    }
    void TearDown() override
    {
        _engine.reset();
        _host.reset();
    }

    void Draw(std::vector<std::uint8_t>& rgba, int& width, int& height)
    {
        _engine->Frame(1.0 / 60.0); // the renderer draws in the frame's render phase
        _renderer->ReadPixels(rgba, width, height);
    }

    void ExpectGolden(const std::string& name, const std::vector<std::uint8_t>& rgba, int width, int height)
    {
        const std::string path = std::string(MR_GOLDEN_DIR) + "/" + name;
        std::string error;
        if (const char* update = std::getenv("MR_UPDATE_GOLDEN"); update && std::string(update) == "1") {
            ASSERT_TRUE(WritePng(path, width, height, rgba, error)) << error;
            return;
        }
        int gw = 0, gh = 0;
        std::vector<std::uint8_t> golden;
        ASSERT_TRUE(ReadPng(path, gw, gh, golden, error)) << error;
        ASSERT_EQ(gw, width);
        ASSERT_EQ(gh, height);
        const Difference d = Compare(rgba, golden);
        if (d.meanAbs > 0.5 || d.farFraction > 0.002) {
            const std::string actual = ::testing::TempDir() + "actual-" + name;
            WritePng(actual, width, height, rgba, error);
            ADD_FAILURE() << name << " differs: mean " << d.meanAbs << ", " << d.farFraction * 100
                          << " % of pixels far off; the picture drawn is " << actual;
        }
    }

    Scene& GetScene() { return _engine->GetScene(); }

    std::unique_ptr<SdlHost> _host;
    std::unique_ptr<Engine> _engine;
    Renderer* _renderer = nullptr;
};

std::array<int, 4> PixelAt(const std::vector<std::uint8_t>& rgba, int width, int x, int y)
{
    const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

TEST_F(RendererTest, FixedSceneMatchesTheGoldenPicture)
{
    Open(270, 480);
    if (IsSkipped()) return;
    rendertest::BuildScene(GetScene());
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    Draw(rgba, width, height);
    ASSERT_EQ(width, 270);
    ASSERT_EQ(height, 480);
    ExpectGolden("scene-270x480.png", rgba, width, height);
}

// A window wider than the layout shows it whole, centred, with black bars at the sides; the picture read back is
// the layout alone, so it matches the same scene drawn at the layout's own aspect.
TEST_F(RendererTest, AWideWindowLetterboxesTheLayout)
{
    Open(600, 480);
    if (IsSkipped()) return;
    const SdlHost::Viewport v = _host->LayoutViewport();
    EXPECT_EQ(v.width, 270);
    EXPECT_EQ(v.height, 480);
    EXPECT_EQ(v.x, 165);
    EXPECT_EQ(v.y, 0);
    EXPECT_EQ(Screen::Width(), Screen::kDefaultWidth);
    rendertest::BuildScene(GetScene());
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    Draw(rgba, width, height);
    ASSERT_EQ(width, 270);
    ExpectGolden("scene-270x480.png", rgba, width, height);
}

// The mouse is one finger in layout pixels (origin bottom left), wherever the letterboxed layout sits in the window.
TEST_F(RendererTest, TheMouseIsMappedIntoTheLetterboxedLayout)
{
    Open(600, 480);
    if (IsSkipped()) return;
    InputSystem& input = _engine->GetSystem<InputSystem>();
    input.AddSource(*_host);
    std::vector<PointerSample> seen;
    Subscription s = input.PointerEvents.Subscribe([&](const PointerSample& p) { seen.push_back(p); });
    auto push = [](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    };
    push(SDL_MOUSEBUTTONDOWN, 300, 240); // the layout's centre column, half way down
    push(SDL_MOUSEBUTTONUP, 165, 479);   // its bottom left corner
    _engine->Frame(1.0 / 60.0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].phase, PointerPhase::Down);
    EXPECT_NEAR(seen[0].position.x, 270.0f, 0.01f);
    EXPECT_NEAR(seen[0].position.y, 478.0f, 0.01f);
    EXPECT_EQ(seen[1].phase, PointerPhase::Up);
    EXPECT_NEAR(seen[1].position.x, 0.0f, 0.01f);
    EXPECT_NEAR(seen[1].position.y, 0.0f, 0.01f);
}

// A hit flashes the model white for 0.08 s, then its colours come back; triggers fired before it was first drawn
// flash nothing.
TEST_F(RendererTest, AHitFlashesTheModelWhiteBriefly)
{
    Open(135, 240);
    if (IsSkipped()) return;
    Scene& scene = GetScene();
    GameObject& cameraObject = scene.CreateGameObject("Camera");
    cameraObject.SetTag(Camera::kMainCameraTag);
    cameraObject.GetTransform().SetPosition({0, 0, -5});
    cameraObject.AddComponent<Camera>();
    ModelView& view = rendertest::AddModel(scene, "Enemy", {0, 0, 0},
                                           {rendertest::Part(PrimitiveShape::Box, {}, {3, 3, 3}, "E2463F")});
    Animator& animator = view.GetGameObject().AddComponent<Animator>();
    animator.SetTrigger("TakeHit");
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    auto centreGreen = [&] {
        Draw(rgba, width, height);
        return PixelAt(rgba, width, width / 2, height / 2)[1];
    };
    EXPECT_LT(centreGreen(), 80) << "red before any new hit";
    animator.SetTrigger("TakeHit");
    EXPECT_GT(centreGreen(), 200) << "white in the frame of the hit";
    for (int i = 0; i < 6; ++i) // 0.1 s later
        _engine->Frame(1.0 / 60.0);
    EXPECT_LT(centreGreen(), 80) << "red again";
}

// The sky alone: a gradient from the horizon colour at the bottom to the sky colour at the top, and nothing else
// without a camera.
TEST_F(RendererTest, WithoutACameraOnlyTheSkyAndScreenUiAreDrawn)
{
    Open(135, 240);
    if (IsSkipped()) return;
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    Draw(rgba, width, height);
    const auto top = PixelAt(rgba, width, width / 2, 0);
    const auto bottom = PixelAt(rgba, width, width / 2, height - 1);
    EXPECT_NEAR(top[0], 0x7E, 3);
    EXPECT_NEAR(top[2], 0xF2, 3);
    EXPECT_NEAR(bottom[0], 0xDF, 3);
    EXPECT_NEAR(bottom[1], 0xF3, 3);
}

// Two thousand instances of one mesh and material are one draw; the frame still shows them (a spot check that the
// instance stream reaches the shader), and a disabled view is not drawn.
TEST_F(RendererTest, ManyInstancesAndDisabledViews)
{
    Open(135, 240);
    if (IsSkipped()) return;
    Scene& scene = GetScene();
    GameObject& cameraObject = scene.CreateGameObject("Camera");
    cameraObject.SetTag(Camera::kMainCameraTag);
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>();
    for (int i = 0; i < 2000; ++i)
        rendertest::AddModel(scene, "Bullet", {-4.0f + 0.2f * float(i % 40), -3.0f + 0.2f * float(i / 40) * 0.6f, 5},
                             {rendertest::Part(PrimitiveShape::Sphere, {}, {0.15f, 0.15f, 0.15f}, "F87171")});
    ModelView& hidden = rendertest::AddModel(scene, "Hidden", {0, 3.5f, 0},
                                             {rendertest::Part(PrimitiveShape::Box, {}, {2, 2, 2}, "000000")});
    hidden.SetEnabled(false);
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    Draw(rgba, width, height);
    int red = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        if (rgba[i] > 180 && rgba[i + 1] < 150 && rgba[i + 2] < 150) ++red;
    EXPECT_GT(red, 500);
    const auto top = PixelAt(rgba, width, width / 2, height / 5); // where the box would be
    EXPECT_GT(top[0] + top[1] + top[2], 3 * 150) << "the disabled black box was drawn";
}

} // namespace

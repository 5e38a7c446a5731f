// Frames at 540x960 on the software rasteriser through the SDL offscreen driver (run with LP_NUM_THREADS=2 for the
// two-core figure): a run-like scene, the same with 2,000 projectiles in flight, and the time from nothing to the
// first drawn frame of the real game (window, context, shaders, meshes, the game's scene, one frame).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SdlHost.h"
#include "engine/render/Camera.h"
#include "engine/render/ModelView.h"
#include "engine/renderer/GlyphAtlas.h"
#include "engine/renderer/Renderer.h"
#include "engine/runtime/StandardSystems.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilders.h"
#include "game/content/GameData.h"
#include "game/content/GameScene.h"
#include "game/persistence/velstats/PlayerStats.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace {

using namespace engine;

// Sets the four fields the scene varies and leaves the rest of the part at its defaults. Positions
// are offsets from the object that Add places.
ModelPart Part(PrimitiveShape shape, Vector3 position, Vector3 scale, const char* hex)
{
    ModelPart p;
    p.shape = shape;
    p.position = position;
    p.scale = scale;
    p.color = ColorFromHex(hex);
    return p;
}

// Each call makes one object with one ModelView. Parts and label are taken by value and moved into
// the model, so temporaries are not copied again.
void Add(Scene& scene, Vector3 position, std::vector<ModelPart> parts, std::string label = {})
{
    GameObject& o = scene.CreateGameObject("Thing");
    o.GetTransform().SetPosition(position);
    ModelView& view = o.AddComponent<ModelView>();
    view.model.parts = std::move(parts);
    view.model.label = std::move(label);
}

// What a run shows: ground and track, gate pairs with their numbers, blocks and enemies with health numbers,
// bushes, coins, the runner with a column of shooters, and the in-game panel's texts.
void BuildRunScene(Scene& scene, int projectiles)
{
    GameObject& cameraObject = scene.CreateGameObject("Camera");
    cameraObject.SetTag(Camera::kMainCameraTag);
    cameraObject.GetTransform().SetPositionAndRotation({0, 6, -9}, Quaternion::Euler({28, 0, 0}));
    cameraObject.AddComponent<Camera>();
    // One unit thick and centred at -0.5, so its top is at y = 0.
    Add(scene, {0, -0.5f, 100}, {Part(PrimitiveShape::Box, {}, {80, 1, 240}, "7CCB5B")});
    // The track's top lies at 0.01 and the edge strips' tops at 0.02; the small steps keep the
    // surfaces from being coplanar and flickering against each other. The strips' outer sides, at
    // 4.4 + 0.1, line up with the track's half width of 4.5.
    Add(scene, {0, -0.49f, 100},
        {Part(PrimitiveShape::Box, {}, {9, 1, 240}, "F2E3C6"),
         Part(PrimitiveShape::Box, {-4.4f, 0.01f, 0}, {0.2f, 1, 240}, "E0CBA4"),
         Part(PrimitiveShape::Box, {4.4f, 0.01f, 0}, {0.2f, 1, 240}, "E0CBA4")});
    // Each of the 8 rows adds 14 objects: two gates and three each of blocks, enemies, bushes and
    // coins. With the ground, track, runner and 8 shooters that makes 123 models before any
    // projectiles.
    for (int row = 0; row < 8; ++row) {
        const float z = 10.0f + 12.0f * float(row);
        for (int side = -1; side <= 1; side += 2)
            Add(scene, {2.25f * float(side), 1.5f, z},
                {Part(PrimitiveShape::Box, {}, {4.2f, 3, 0.2f}, side < 0 ? "2FA3FF8C" : "FF4D5E8C"),
                 Part(PrimitiveShape::Box, {-2.1f, 0, 0}, {0.15f, 3, 0.3f}, "FFFFFF"),
                 Part(PrimitiveShape::Box, {2.1f, 0, 0}, {0.15f, 3, 0.3f}, "FFFFFF")},
                side < 0 ? "+12" : "-3");
        for (int i = 0; i < 3; ++i) {
            Add(scene, {-3.0f + 3.0f * float(i), 0.75f, z + 6},
                {Part(PrimitiveShape::Box, {}, {1.5f, 1.5f, 1.5f}, "F87171")}, "250");
            Add(scene, {-2.0f + 2.0f * float(i), 0.9f, z + 3},
                {Part(PrimitiveShape::Capsule, {}, {0.7f, 0.45f, 0.7f}, "E2463F"),
                 Part(PrimitiveShape::Sphere, {0, 0.75f, 0}, {0.5f, 0.5f, 0.5f}, "E2463F")},
                "40");
            // Alternates sides outside the track: x is -6.5, 6.5, -6.5 for i = 0, 1, 2, with z
            // moving on by 2 each time.
            Add(scene, {-6.5f + 13.0f * float(i % 2), 0.4f, z + 2.0f * float(i)},
                {Part(PrimitiveShape::Sphere, {}, {1, 0.8f, 1}, "3FAF4A"),
                 Part(PrimitiveShape::Sphere, {0.4f, 0.2f, 0}, {0.7f, 0.6f, 0.7f}, "3FAF4A")});
            Add(scene, {-1.5f + 1.5f * float(i), 0.6f, z + 8},
                {Part(PrimitiveShape::Cylinder, {}, {0.6f, 0.05f, 0.6f}, "FFD23F")});
        }
    }
    Add(scene, {0, 0.6f, 0},
        {Part(PrimitiveShape::Capsule, {}, {0.6f, 0.5f, 0.6f}, "FF8A3D"),
         Part(PrimitiveShape::Sphere, {0, 0.75f, 0}, {0.45f, 0.45f, 0.45f}, "FFD8B0"),
         Part(PrimitiveShape::Box, {0.35f, 0.1f, 0.3f}, {0.15f, 0.15f, 0.6f}, "1F2937")});
    for (int i = 0; i < 8; ++i)
        Add(scene, {-1.75f + 0.5f * float(i), 0.3f, -1.0f},
            {Part(PrimitiveShape::Capsule, {}, {0.3f, 0.2f, 0.3f}, "60A5FA")}, std::to_string(1 + i % 4));
    // A grid of 40 to a row, 0.2 apart across and 0.5 apart along the track. Projectile 45 is
    // column 5 of row 1, at x = -3 and z = 1.5; 2,000 of them fill 50 rows, up to z = 25.5.
    for (int i = 0; i < projectiles; ++i)
        Add(scene, {-4.0f + 0.2f * float(i % 40), 0.4f, 1.0f + 0.5f * float(i / 40)},
            {Part(PrimitiveShape::Sphere, {}, {0.2f, 0.2f, 0.2f}, "FACC15")});

    GameObject& ui = scene.CreateGameObject("Canvas");
    RectTransform::Ensure(ui);
    ui.AddComponent<Canvas>();
    CreateLabel(ui, "Level", "LEVEL 12", {0.5f, 1}, {600, 100}, 64, {0, -90}).alignment = TextAnchor::MiddleCenter;
    CreateImage(ui, "Coin", {1, 1}, {70, 70}, {-230, -90}).sprite = "coin";
    CreateLabel(ui, "Coins", "12500", {1, 1}, {200, 80}, 56, {-90, -90});
    Image& bar = CreateImage(ui, "Year", {0.5f, 0.88f}, {700, 36});
    bar.color = ColorFromHex("334155");
    CreateLabel(ui, "Message", "+5 Fire Rate", {0.3f, 0.6f}, {500, 100}, 72).color = ColorFromHex("22C55E");
}

// Window host and engine for one benchmark. If the host cannot be opened, the run is marked as
// skipped and renderer stays null, so users must test renderer before touching engine or host.
struct OffscreenFixture
{
    std::unique_ptr<SdlHost> host;
    std::unique_ptr<Engine> engine;
    Renderer* renderer = nullptr;

    explicit OffscreenFixture(benchmark::State& state)
    {
        std::string error;
        host = SdlHost::Open("bench", 540, 960, error, true);
        if (!host) {
            state.SkipWithError(error.c_str());
            return;
        }
        engine = std::make_unique<Engine>();
        renderer = &engine->GetSystem<Renderer>();
        const SdlHost::Viewport v = host->LayoutViewport();
        // The renderer is told the host's layout here, once; the window keeps its size for the
        // whole benchmark.
        renderer->SetViewport(v.x, v.y, v.width, v.height, v.drawableWidth, v.drawableHeight);
    }
    // The engine goes first, so that its renderer is torn down while the host's window and context
    // still exist. Spelling it out keeps the order independent of how the members are declared.
    ~OffscreenFixture()
    {
        engine.reset();
        host.reset();
    }
};

void BM_RunFrame(benchmark::State& state)
{
    OffscreenFixture f(state);
    if (!f.renderer) return;
    BuildRunScene(f.engine->GetScene(), int(state.range(0)));
    for (int i = 0; i < 5; ++i) // shaders compile on first use
        f.engine->Frame(1.0 / 60.0), f.renderer->Finish();
    for (auto _ : state) {
        f.engine->Frame(1.0 / 60.0);
        // Waits for the drawing to complete, so the measured time covers the rasterising and not
        // just the issuing of the draw commands.
        f.renderer->Finish();
        f.host->Present();
    }
}
// Real time is used because the rasteriser's worker threads do much of the work, which the main
// thread's CPU time would miss. The argument is the number of projectiles.
BENCHMARK(BM_RunFrame)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartToFirstDrawnFrame(benchmark::State& state)
{
    Talvex::Content::GameData data;
    std::string error;
    // Loaded once outside the timed loop, so reading the game data is not part of the start-up
    // figure.
    if (!data.Load(MR_SOURCE_DATA_DIR, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        // A new store for each iteration, so no start sees what an earlier one saved.
        PreferenceStore store;
        auto host = SdlHost::Open("bench", 540, 960, error, true);
        if (!host) {
            state.SkipWithError(error.c_str());
            return;
        }
        {
            // The inner scope destroys systems, then engine, before the host is closed below.
            Engine engine;
            Renderer& renderer = engine.GetSystem<Renderer>();
            StandardSystems systems(engine);
            // Set before the scene is built, so that anything reading the stats during the build
            // already finds the store.
            VelStats::PlayerStats::SetPreferenceStore(engine, &store);
            Talvex::Content::GameScene::Build(engine, data);
            engine.Frame(1.0 / 60.0);
            renderer.Finish();
            // Timing stops once the first frame is drawn. The shutdown, the engine's destruction
            // and the closing of the window all fall inside the pause.
            state.PauseTiming();
            engine.Shutdown();
        }
        // Closed explicitly, since leaving it to the end of the loop body would put the closing
        // after ResumeTiming.
        host.reset();
        state.ResumeTiming();
    }
}
// Five iterations are fixed, so the library does not repeat whole start-ups while searching for a
// suitable count.
BENCHMARK(BM_StartToFirstDrawnFrame)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// Part of the first frame: rasterising the default font's glyphs into the atlas.
void BM_GlyphAtlasBuild(benchmark::State& state)
{
    // Fetched before the loop, so only the atlas is timed and not the loading of the font.
    const std::shared_ptr<const Font> font = Font::Default();
    for (auto _ : state) {
        // The constructor does the rasterising; a new atlas each time means nothing is reused, and
        // its destruction is timed as well.
        GlyphAtlas atlas(*font);
        benchmark::DoNotOptimize(atlas.Pixels().data());
    }
}
BENCHMARK(BM_GlyphAtlasBuild)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

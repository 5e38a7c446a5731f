// A UI raycast over the game's real canvases (the scene GameScene::Build makes from the shipped data) when nothing
// moved, and GetComponent of a type the object does not carry, on an object with eight components.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Screen.h"
#include "engine/runtime/StandardSystems.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"
#include "game/content/GameData.h"
#include "game/content/GameScene.h"
#include "game/persistence/velstats/PlayerStats.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The store is declared before the engine because the engine is given a pointer to it. Members are
// destroyed in reverse order, so the store outlives the engine and the Shutdown call in the
// destructor body.
struct GameSceneFixture
{
    engine::PreferenceStore store;
    engine::Engine engine;
    engine::StandardSystems systems{engine};
    Talvex::Content::GameData data;

    GameSceneFixture()
    {
        VelStats::PlayerStats::SetPreferenceStore(engine, &store);
        std::string error;
        // A failed load ends the whole process with status 1, because timings taken over a scene
        // without its data would mean nothing.
        if (!data.Load(MR_SOURCE_DATA_DIR, error)) {
            std::cerr << "bench_ui: " << error << "\n";
            std::exit(1);
        }
        Talvex::Content::GameScene::Build(engine, data);
        for (int i = 0; i < 120; ++i) // past loading, into the merge screen
            engine.Frame(1.0 / 60.0);
    }
    ~GameSceneFixture() { engine.Shutdown(); }
};

// Visits the whole subtree depth first. An object without a RectTransform adds 0 but its children
// are still visited, so rects below a plain object are counted too.
std::size_t CountUiObjects(const engine::GameObject& o)
{
    std::size_t n = o.GetComponent<engine::RectTransform>() ? 1 : 0;
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        n += CountUiObjects(o.Child(i));
    return n;
}

// No frame runs inside the timed loop, so each ray meets the same unchanged canvases. The counts
// of canvases and rects are taken beforehand and stay out of the timing.
void BM_UiRaycastGameCanvases(benchmark::State& state)
{
    GameSceneFixture game;
    std::size_t rects = 0;
    for (const auto& root : game.engine.GetScene().Roots())
        rects += CountUiObjects(*root);
    const std::size_t canvases = engine::Canvas::ActiveCanvases().size();
    // Declared outside the loop so that the vector's storage can be reused from ray to ray instead
    // of being allocated for each one.
    std::vector<engine::RaycastResult> hits;
    // The middle of the screen, where the merge board's cells and the buttons above it are.
    const engine::Vector2 points[] = {{270, 480}, {270, 200}, {100, 850}, {450, 600}};
    std::size_t i = 0, found = 0;
    for (auto _ : state) {
        // The mask walks the points in the order 0, 1, 2, 3, 0 and so on. It works because there
        // are exactly four; a different number of points needs a different way to wrap.
        engine::UiRaycaster::RaycastAll(points[i++ & 3], hits);
        found += hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["canvases"] = double(canvases);
    state.counters["rects"] = double(rects);
    // An average over the four points, so one crowded point raises it for all.
    state.counters["hits_per_ray"] = double(found) / double(state.iterations());
}
BENCHMARK(BM_UiRaycastGameCanvases);

// Each N makes a separate type, which lets one object carry several distinct behaviours that do
// nothing.
template <int N> class Filler final : public engine::Behaviour
{};
class Missing : public engine::Behaviour
{};

void BM_GetComponentMissing(benchmark::State& state)
{
    engine::Engine engine;
    engine::GameObject& o = engine.GetScene().CreateGameObject("eight");
    // The transform and seven more.
    o.AddComponent<Filler<1>>();
    o.AddComponent<Filler<2>>();
    o.AddComponent<Filler<3>>();
    o.AddComponent<engine::RectTransform>();
    o.AddComponent<engine::Image>();
    o.AddComponent<Filler<4>>();
    o.AddComponent<Filler<5>>();
    benchmark::DoNotOptimize(o.GetComponent<Missing>()); // learnt once, outside the timing
    for (auto _ : state) {
        // Passing the pointer through DoNotOptimize in each pass keeps the compiler from assuming
        // it is the same object and moving the lookup out of the loop.
        engine::GameObject* object = &o;
        benchmark::DoNotOptimize(object);
        benchmark::DoNotOptimize(object->GetComponent<Missing>());
    }
    state.counters["components"] = double(o.Components().size());
}
BENCHMARK(BM_GetComponentMissing);

// Asks for a base class rather than the exact type added. The Image goes on last here, unlike in
// the benchmark above, so the order of the AddComponent calls is part of what is measured.
void BM_GetComponentBaseClass(benchmark::State& state)
{
    engine::Engine engine;
    engine::GameObject& o = engine.GetScene().CreateGameObject("eight");
    o.AddComponent<Filler<1>>();
    o.AddComponent<Filler<2>>();
    o.AddComponent<Filler<3>>();
    o.AddComponent<engine::RectTransform>();
    o.AddComponent<Filler<4>>();
    o.AddComponent<Filler<5>>();
    o.AddComponent<engine::Image>(); // found as a Graphic, last of eight
    benchmark::DoNotOptimize(o.GetComponent<engine::Graphic>());
    for (auto _ : state) {
        engine::GameObject* object = &o;
        benchmark::DoNotOptimize(object);
        benchmark::DoNotOptimize(object->GetComponent<engine::Graphic>());
    }
}
BENCHMARK(BM_GetComponentBaseClass);

} // namespace

BENCHMARK_MAIN();

// One frame of a scene of 1,000 objects, each with a behaviour, a running tween and a waiting routine.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

namespace {

// Both Update and the Wake routine raise ticks, so it counts frames and wake-ups together.
class Bobber final : public engine::Behaviour
{
public:
    int ticks = 0;

private:
    void Update() override { ++ticks; }
};

// A wait of 0.25 seconds is about 15 frames, and the routines start together, so their wake-ups
// fall in the same few frames.
engine::Routine Wake(Bobber* b)
{
    for (;;) {
        co_await engine::WaitForSeconds{0.25f};
        ++b->ticks;
    }
}

void BM_SceneFrame(benchmark::State& state)
{
    engine::Engine engine;
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject& o = engine.GetScene().CreateGameObject("bobber");
        Bobber& b = o.AddComponent<Bobber>();
        // Endless loops keep the tween running through every timed frame; one pass takes about 30.
        engine::Tweens::Move(o.GetTransform(), {float(i), 1, 0}, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
        b.StartCoroutine(Wake(&b));
    }
    engine.Frame(1.0 / 60.0);
    for (auto _ : state)
        engine.Frame(1.0 / 60.0);
    // An item is one object with its update, tween and routine together.
    state.SetItemsProcessed(state.iterations() * 1000);
    state.SetLabel("items = objects");
}
BENCHMARK(BM_SceneFrame);

} // namespace

BENCHMARK_MAIN();

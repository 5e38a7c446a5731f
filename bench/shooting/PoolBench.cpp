// Cost of the object pool in a run's steady state: a column of elements is held under the runner while per frame a
// burst of shots is taken from the same tag and as many old ones switched off, effects come and go on timers, and
// every ten seconds the level ends (the column is returned and taken again). Reports the time per spawn and the heap
// allocations per frame (steady state must make none).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/tween/TweenManager.h"
#include "game/shooting/ObjectPool.h"
#include "game/shooting/VFXSpawner.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

using Talvex::Shooting::ObjectPool;
using Talvex::Shooting::VFXSpawner;

constexpr double kFrame = 1.0 / 60.0;

class Flying final : public engine::Behaviour
{
    void Update() override { GetTransform().Translate({0.0f, 0.0f, 0.1f}); }
};

void BM_PoolSteadyRun(benchmark::State& state)
{
    const int burst = int(state.range(0));
    engine::Engine eng;
    eng.GetSystem<engine::RoutineRunner>();
    eng.GetSystem<engine::TweenManager>();
    eng.Prefabs().Register("Bullet", [](engine::GameObject& root) {
        root.AddComponent<Flying>();
        root.GetScene().CreateGameObject("Model", &root.GetTransform());
    });
    eng.Prefabs().Register("Effect", [](engine::GameObject&) {});
    ObjectPool& pool = eng.GetScene().CreateGameObject("ObjectPool").AddComponent<ObjectPool>();
    pool.pools = {{"PlayerBullet", "Bullet", 16}, {"QueueBulletLevel_5", "Bullet", 64}, {"GateHitVFX", "Effect", 10}};
    engine::Transform& column = eng.GetScene().CreateGameObject("Column").GetTransform();

    std::vector<engine::GameObject*> flying;
    std::vector<engine::GameObject*> elements;
    flying.reserve(std::size_t(burst) * 64);
    elements.reserve(8);
    long long frame = 0;
    long long spawns = 0;
    auto step = [&] {
        for (int i = 0; i < burst; ++i)
            flying.push_back(
                pool.SpawnFromPool("QueueBulletLevel_5", engine::Vector3{0, 1, 0}, engine::Quaternion::Identity()));
        spawns += burst;
        // A bullet lives about half a second, then switches itself off.
        while (flying.size() > std::size_t(burst) * 30) {
            flying.front()->SetActive(false);
            flying.erase(flying.begin());
        }
        if (frame % 6 == 0) VFXSpawner::SpawnVFX("GateHitVFX", column, engine::Vector3{0, 1, 0}, 1.0f);
        if (frame % 600 == 0) {
            for (engine::GameObject* element : elements)
                pool.ReturnToPool("QueueBulletLevel_5", *element);
            elements.clear();
            for (int i = 0; i < 6; ++i)
                elements.push_back(pool.SpawnFromPool("QueueBulletLevel_5", column));
            spawns += 6;
        }
        ++frame;
        eng.Frame(kFrame);
    };
    for (int i = 0; i < 1200; ++i)
        step(); // the rings grow to the most copies in use at once
    const long long before = mr::AllocationCount();
    spawns = 0;
    for (auto _ : state)
        step();
    const long long allocations = mr::AllocationCount() - before;
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
    state.counters["per_spawn"] =
        benchmark::Counter(double(spawns), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["copies"] = double(pool.CopyCount("QueueBulletLevel_5"));
}
BENCHMARK(BM_PoolSteadyRun)->Arg(3)->Arg(20)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

// Cost of the tween pass: frames with 10,000 running tweens, reported per frame and per running tween, plus the heap
// allocations made while frames run (steady state must make none).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60.0;

// Runs frames until the timer stops; the per-tween figure is the frame time divided by the running tweens (or
// sequences).
void RunFrames(benchmark::State& state, Engine& eng, int tweens, const char* unit = "per_tween")
{
    for (int i = 0; i < 10; ++i)
        eng.Frame(kFrame); // every tween past its first update
    const long long before = mr::AllocationCount();
    for (auto _ : state)
        eng.Frame(kFrame);
    const long long allocations = mr::AllocationCount() - before;
    state.counters[unit] = benchmark::Counter(double(state.iterations()) * tweens,
                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
    state.counters["running"] = double(Tweens::ActiveCount());
}

void BM_FloatTweens(benchmark::State& state)
{
    const int n = int(state.range(0));
    Engine eng;
    std::vector<float> values(std::size_t(n), 0.0f);
    for (int i = 0; i < n; ++i) {
        float* v = &values[std::size_t(i)];
        Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f + float(i % 7) * 0.1f)
            .SetLoops(-1, LoopType::Yoyo);
    }
    RunFrames(state, eng, n);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_FloatTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_TransformMoves(benchmark::State& state)
{
    const int n = int(state.range(0));
    Engine eng;
    for (int i = 0; i < n; ++i) {
        Transform& t = eng.GetScene().CreateGameObject("mover").GetTransform();
        Tweens::Move(t, {float(i % 100), 1.0f, float(i / 100)}, 1.0f + float(i % 7) * 0.1f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
    RunFrames(state, eng, n);
}
BENCHMARK(BM_TransformMoves)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Sequences of two moves and a callback each: the timeline walk on top of the nested tweens.
void BM_Sequences(benchmark::State& state)
{
    const int n = int(state.range(0));
    Engine eng;
    int calls = 0;
    for (int i = 0; i < n; ++i) {
        Transform& t = eng.GetScene().CreateGameObject("seq").GetTransform();
        Tweens::Sequence()
            .Append(Tweens::MoveX(t, 3.0f, 0.5f))
            .Join(Tweens::Scale(t, 2.0f, 0.5f))
            .AppendCallback([&calls] { ++calls; })
            .SetLoops(-1, LoopType::Yoyo);
    }
    RunFrames(state, eng, n, "per_sequence");
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_Sequences)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Creating and finishing tweens: the pool is reused, so allocations per frame come only from the new closures.
void BM_CreateAndFinish(benchmark::State& state)
{
    Engine eng;
    float value = 0.0f;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            Tweens::To<float>([&value] { return value; }, [&value](float x) { value = x; }, 1.0f, 0.01f);
        eng.Frame(kFrame);
    }
    state.counters["per_tween"] =
        benchmark::Counter(double(state.iterations()) * 100, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CreateAndFinish)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

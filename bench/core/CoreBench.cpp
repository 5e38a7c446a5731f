// Costs of the engine's per-frame machinery: Update dispatch, routine resumption and event dispatch.
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/routines/RoutineRunner.h"

#include <benchmark/benchmark.h>

namespace {

// Does next to nothing in Update, so that the measured time is mostly the cost of reaching it.
class Spinner final : public engine::Behaviour
{
public:
    float angle = 0.0f;

private:
    void Update() override { angle += 0.5f; }
};

// Overrides nothing: it serves as a behaviour without Update and as the owner that routines are
// started on.
class Idle final : public engine::Behaviour
{};

void BM_UpdateDispatch(benchmark::State& state)
{
    engine::Engine engine;
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i)
        engine.GetScene().CreateGameObject("o").AddComponent<Spinner>();
    // One frame runs before the timing starts, so first-frame work stays out of the figure.
    engine.Frame(1.0 / 60.0);
    for (auto _ : state)
        engine.Frame(1.0 / 60.0);
    // Counts one item per object and frame: 100 timed frames of 10,000 objects make a million.
    state.SetItemsProcessed(state.iterations() * count);
    state.SetLabel("items = Update calls");
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000);

void BM_FrameOfIdleBehaviours(benchmark::State& state)
{
    // Behaviours without Update leave the phase lists after their first frame.
    engine::Engine engine;
    for (int i = 0; i < 10000; ++i)
        engine.GetScene().CreateGameObject("o").AddComponent<Idle>();
    engine.Frame(1.0 / 60.0);
    for (auto _ : state)
        engine.Frame(1.0 / 60.0);
}
BENCHMARK(BM_FrameOfIdleBehaviours);

// Resumes once a frame without end. The counter is written through the pointer each time, so it
// must outlive the last frame run.
engine::Routine EveryFrame(int* counter)
{
    for (;;) {
        ++*counter;
        co_await engine::NextFrame{};
    }
}

// At 60 frames a second a wait of 1000 seconds lasts about 60,000 frames, so nearly every frame
// finds the routine still waiting.
engine::Routine Sleeper()
{
    for (;;)
        co_await engine::WaitForSeconds{1000.0f};
}

// All routines share one owner, which keeps the cost of many objects out of the measurement.
void BM_RoutineResumption(benchmark::State& state)
{
    engine::Engine engine;
    auto& owner = engine.GetScene().CreateGameObject("owner").AddComponent<Idle>();
    int counter = 0;
    for (int i = 0; i < 10000; ++i)
        owner.StartCoroutine(EveryFrame(&counter));
    engine.Frame(1.0 / 60.0);
    for (auto _ : state)
        engine.Frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 10000);
    state.SetLabel("items = resumptions");
}
BENCHMARK(BM_RoutineResumption);

void BM_WaitingRoutines(benchmark::State& state)
{
    engine::Engine engine;
    auto& owner = engine.GetScene().CreateGameObject("owner").AddComponent<Idle>();
    for (int i = 0; i < 10000; ++i)
        owner.StartCoroutine(Sleeper());
    engine.Frame(1.0 / 60.0);
    for (auto _ : state)
        engine.Frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 10000);
    state.SetLabel("items = waiting routines polled");
}
BENCHMARK(BM_WaitingRoutines);

// Needs no engine, as the event is invoked directly. The subscriptions are held in the vector for
// the whole run.
void BM_EventToSubscribers(benchmark::State& state)
{
    engine::Event<int> e;
    std::vector<engine::Subscription> subs;
    long sum = 0;
    for (int i = 0; i < 1000; ++i)
        subs.push_back(e.Subscribe([&sum](int v) { sum += v; }));
    for (auto _ : state)
        e.Invoke(1);
    // Marks the sum as used, so the compiler cannot drop the handlers' additions.
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * 1000);
    state.SetLabel("items = handler calls");
}
BENCHMARK(BM_EventToSubscribers);

} // namespace

BENCHMARK_MAIN();

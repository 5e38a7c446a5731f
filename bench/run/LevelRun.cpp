// Whole levels simulated headless: the game scene from the shipped data, an empty save and the built-in player
// playing N runs back to back through finger samples, on the fixed 1/60 s frame. Prints, per run and in total, the
// game time against the wall time spent in its frames (the multiple of real time), and the heap allocations per
// frame while runs are under way, after a warm-up (the first run, and the first 120 frames of each later run).
//   bench_run_levels [N]        (default: 30)
// GCC 12 at -O3 reports the camera views' default vectors, copied where the game data is built, as maybe used
// uninitialised (a false report; the same data builds without it in the binary).
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Screen.h"
#include "engine/runtime/StandardSystems.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/content/GameData.h"
#include "game/content/GameScene.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/velstats/PlayerStats.h"
#include "game/signals/RunEvents.h"
#include "tests/support/AllocationCounter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kRunWarmUpFrames = 120;

struct RunFigures
{
    int level = 0;
    bool success = false;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    long frames = 0;
};

} // namespace

int main(int argc, char** argv)
{
    const long runs = argc > 1 ? std::atol(argv[1]) : 30;
    if (runs <= 0) return 2;
    engine::Screen::SetSize(540, 960);
    engine::PreferenceStore store;
    const auto data = std::make_unique<Talvex::Content::GameData>();
    std::string error;
    if (!data->Load(MR_SOURCE_DATA_DIR, error)) {
        std::fprintf(stderr, "bench_run_levels: %s\n", error.c_str());
        return 1;
    }
    std::vector<RunFigures> figures;
    long measuredFrames = 0, measuredAllocations = 0, framesWithAny = 0, worst = 0;
    // The same for the measured frames without a pointer sample (the finger held still).
    long stillFrames = 0, stillAllocations = 0;
    double totalGame = 0.0, totalWall = 0.0;
    long totalFrames = 0;
    bool stuck = false;
    {
        engine::Engine engine;
        engine::StandardSystems systems{engine};
        VelStats::PlayerStats::SetPreferenceStore(engine, &store);
        Talvex::Content::GameScene::Build(engine, *data);
        Talvex::Autoplay::AutoPlayer player(runs);
        engine.GetSystem<engine::InputSystem>().AddSource(player);

        bool pointerThisFrame = false;
        engine::Subscription pointer = engine.GetSystem<engine::InputSystem>().PointerEvents.Subscribe(
            [&pointerThisFrame](const engine::PointerSample&) { pointerThisFrame = true; });
        bool inRun = false;
        long runFrame = 0;
        double runStartGame = 0.0;
        double runWall = 0.0;
        engine::Subscription started = Talvex::Signals::RunEvents::GameStarted.Subscribe([&] {
            inRun = true;
            runFrame = 0;
            runWall = 0.0;
            runStartGame = engine::Time::GameTime();
        });
        engine::Subscription ended = Talvex::Signals::RunEvents::GameEnded.Subscribe([&](bool success) {
            if (!inRun) return;
            inRun = false;
            figures.push_back({Talvex::Persistence::PlayerData::Instance().PlayerLevel(), success,
                               engine::Time::GameTime() - runStartGame, runWall, runFrame});
        });
        const auto start = std::chrono::steady_clock::now();
        while (!engine.HasQuit()) {
            const bool measuring = inRun && !figures.empty() && runFrame >= kRunWarmUpFrames;
            pointerThisFrame = false;
            const long long before = mr::AllocationCount();
            const auto t0 = std::chrono::steady_clock::now();
            engine.Frame(kFrame);
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            const long made = long(mr::AllocationCount() - before);
            ++totalFrames;
            if (inRun) {
                ++runFrame;
                runWall += wall;
            }
            if (measuring) {
                ++measuredFrames;
                measuredAllocations += made;
                framesWithAny += made > 0 ? 1 : 0;
                worst = std::max(worst, made);
                if (!pointerThisFrame) {
                    ++stillFrames;
                    stillAllocations += made;
                }
            }
        }
        totalWall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        totalGame = engine::Time::GameTime();
        stuck = player.IsStuck();
        engine.GetSystem<engine::InputSystem>().RemoveSource(player);
        engine.Shutdown();
    }
    std::printf("run  level  outcome  game_s  wall_ms  x_real_time\n");
    double runGame = 0.0, runWallSum = 0.0;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const RunFigures& f = figures[i];
        runGame += f.gameSeconds;
        runWallSum += f.wallSeconds;
        std::printf("%3zu  %5d  %-7s  %6.2f  %7.2f  %10.0f\n", i + 1, f.level, f.success ? "success" : "failure",
                    f.gameSeconds, f.wallSeconds * 1000.0, f.gameSeconds / f.wallSeconds);
    }
    std::printf("runs: %zu, %.1f s of game time in %.3f s of frames: %.0fx real time\n", figures.size(), runGame,
                runWallSum, runGame / runWallSum);
    std::printf("whole program (boards, popups, loading included): %ld frames, %.1f s of game time in %.3f s: %.0fx "
                "real time%s\n",
                totalFrames, totalGame, totalWall, totalGame / totalWall, stuck ? " (the player got stuck)" : "");
    std::printf("allocations during runs after warm-up: %ld frames, %ld allocations, %.3f per frame, at most %ld, %ld "
                "frames with any\n",
                measuredFrames, measuredAllocations,
                measuredFrames ? double(measuredAllocations) / double(measuredFrames) : 0.0, worst, framesWithAny);
    std::printf("  of which without a pointer sample: %ld frames, %ld allocations, %.3f per frame\n", stillFrames,
                stillAllocations, stillFrames ? double(stillAllocations) / double(stillFrames) : 0.0);
    return stuck ? 1 : 0;
}

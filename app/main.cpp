// The game binary. Parses the command line, builds the engine and runs the frame loop; headless runs use a fixed
// frame time so that the same seed and input give the same run.
#include "app/Options.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/routines/RoutineRunner.h"
#include "game/utilities/ZepLog.h"

#include <chrono>
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    app::Options options;
    if (const int exitCode = app::ParseOptions(argc, argv, options); exitCode >= 0) return exitCode;

    ZephonLog::ZepLog::IsDebugModeOn = options.debugLog;
    if (!options.headless) {
        engine::Log::Warning("merge-runner: this build has no window yet; running headless");
        options.headless = true;
    }

    engine::EngineConfig config;
    config.seed = options.seed;
    engine::Engine engine(config);
    engine.GetSystem<engine::RoutineRunner>();

    const auto wallStart = std::chrono::steady_clock::now();
    std::int64_t frames = 0;
    auto limitReached = [&] {
        if (options.frames > 0) return frames >= options.frames;
        return engine::Time::GameTime() + 1e-9 >= options.seconds;
    };
    // A quit asked for by the game is delivered at the end of its frame; reaching the limit quits the same way
    // through Shutdown (quit notifications first, then every object is destroyed).
    while (!engine.HasQuit() && !limitReached()) {
        engine.Frame(options.fixedDt);
        ++frames;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const std::int64_t fixedSteps = engine::Time::FixedStepCount();
    const double gameTime = engine::Time::GameTime();
    engine.Shutdown();

    std::printf("merge-runner: frames=%lld fixed_steps=%lld game_time=%.3fs wall_time=%.3fs\n",
                static_cast<long long>(frames), static_cast<long long>(fixedSteps), gameTime, wall);
    return 0;
}

// The game binary. Parses the command line, opens the save store, event log and input script, and runs the frame
// loop; headless runs use a fixed frame time so that the same seed and input give the same run. SIGINT and SIGTERM
// end the run the orderly way (quit notifications first, so saves happen).
#include "app/Options.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/platform/SdlAudioDevice.h"
#include "engine/platform/SdlHost.h"
#include "engine/renderer/Renderer.h"
#include "engine/runtime/StandardSystems.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/content/GameData.h"
#include "game/content/GameScene.h"
#include "game/content/MergeTableScene.h"
#include "game/debug/DebugActions.h"
#include "game/debug/DebugPanel.h"
#include "game/persistence/velstats/PlayerStats.h"
#include "game/utilities/ZepLog.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

void OnStopSignal(int signal)
{
    g_stopSignal = signal;
}

int BadInput(const std::string& reason)
{
    std::fprintf(stderr, "merge-runner: %s\n", reason.c_str());
    return 2;
}

const char* PhaseName(engine::PointerPhase phase)
{
    switch (phase) {
    case engine::PointerPhase::Down:
        return "down";
    case engine::PointerPhase::Move:
        return "move";
    case engine::PointerPhase::Up:
        return "up";
    }
    return "?";
}

} // namespace

int main(int argc, char** argv)
{
    // First thing: a stop asked for while the game starts must also end it the orderly way, not by the default
    // action, which would drop what the start-up wrote.
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    app::Options options;
    if (const int exitCode = app::ParseOptions(argc, argv, options); exitCode >= 0) return exitCode;

    ZephonLog::ZepLog::IsDebugModeOn = options.debugLog;

    std::string error;
    Talvex::Content::GameData data;
    const std::filesystem::path dataDir = options.dataDir.empty() ? Talvex::Content::GameData::DefaultDirectory(argv[0])
                                                                  : std::filesystem::path(options.dataDir);
    if (!data.Load(dataDir, error)) return BadInput(error);

    // The save place: one the player named must be usable (else exit 2, naming it); the default place falls back
    // to memory with one warning.
    std::unique_ptr<engine::PreferenceStore> prefs;
    if (options.saveDir.empty()) {
        prefs = engine::PreferenceStore::Open(engine::DefaultSaveDirectory() / engine::DefaultPreferenceFileName);
    } else {
        const std::filesystem::path saveFile =
            std::filesystem::path(options.saveDir) / engine::DefaultPreferenceFileName;
        prefs = engine::PreferenceStore::OpenFile(saveFile, error);
        if (!prefs) return BadInput("cannot save in --save-dir " + options.saveDir + " (" + error + ")");
    }

    engine::ScriptedInput script;
    Talvex::Debug::DebugActions::Register(script, prefs.get());
    if (!options.scriptFile.empty() && !script.Load(options.scriptFile, error)) return BadInput(error);

    // The window outlives the engine, whose systems draw into it and read its input.
    std::unique_ptr<engine::SdlHost> host;
    // Sound: the mixer on the sound card (or SDL's dummy driver) for window runs; headless runs keep the null device.
    // It outlives the engine, whose audio sources play on it.
    std::unique_ptr<engine::SdlAudioDevice> audio;
    // Every piece of per-game state (clocks, generator, event log, stats, routines) belongs to this engine and ends
    // with it; the store, the script and the window outlive it.
    engine::EngineConfig config;
    config.seed = options.seed;
    engine::Engine engine(config);
    if (!options.eventsFile.empty() && !engine::EventLog::Open(options.eventsFile, error)) return BadInput(error);

    engine::Renderer* renderer = nullptr;
    if (!options.headless) {
        host = engine::SdlHost::Open("merge-runner", 540, 960, error, options.offscreen);
        if (!host) {
            std::fprintf(stderr, "merge-runner: %s\n", error.c_str());
            return 1;
        }
        renderer = &engine.GetSystem<engine::Renderer>();
        if (!renderer->Ready()) {
            std::fprintf(stderr, "merge-runner: cannot draw: %s\n", renderer->Error().c_str());
            return 1;
        }
        renderer->SetKeepLastFrame(!options.screenshot.empty());
        script.SetScreenshotHandler([renderer](const std::string& file) { renderer->RequestScreenshot(file); });
        if (!options.offscreen) {
            audio = engine::SdlAudioDevice::Open(error);
            if (audio)
                engine::AudioDevice::SetCurrent(&audio->GetMixer());
            else
                std::fprintf(stderr, "merge-runner: %s (playing without sound)\n", error.c_str());
        }
    }

    engine::StandardSystems systems(engine);
    engine::InputSystem& input = engine.GetSystem<engine::InputSystem>();
    if (host) input.AddSource(*host);
    if (!options.scriptFile.empty()) input.AddSource(script);
    // The built-in player is one more source of finger samples; it ends the run itself after --levels runs.
    std::unique_ptr<Talvex::Autoplay::AutoPlayer> autoplayer;
    if (options.autoplay) {
        autoplayer = std::make_unique<Talvex::Autoplay::AutoPlayer>(options.levels);
        input.AddSource(*autoplayer);
    }

    engine::Subscription pointerLog = input.PointerEvents.Subscribe([](const engine::PointerSample& p) {
        engine::EventLog::Write("pointer", {{"phase", PhaseName(p.phase)},
                                            {"id", p.pointerId},
                                            {"x", double(p.position.x)},
                                            {"y", double(p.position.y)}});
    });
    engine::Subscription pauseLog = engine.ApplicationPaused.Subscribe(
        [](bool paused) { engine::EventLog::Write(paused ? "app_paused" : "app_resumed"); });
    engine::Subscription quitLog = engine.ApplicationQuitting.Subscribe([] { engine::EventLog::Write("app_quit"); });
    engine::EventLog::Write("app_started", {{"seed", std::int64_t(options.seed)}, {"headless", options.headless}});
    if (audio) engine::EventLog::Write("audio_opened", {{"driver", audio->DriverName()}});

    VelStats::PlayerStats::SetPreferenceStore(engine, prefs.get());
    if (options.scene == "merge-table") {
        Talvex::Content::BuildMergeTableScene(engine, data);
    } else {
        Talvex::Content::GameScene::Build(engine, data);
        Talvex::Debug::DebugPanel::Install(engine.GetScene());
    }

    const auto wallStart = std::chrono::steady_clock::now();
    std::int64_t frames = 0;
    // Headless runs stop after --seconds (3 by default); a window stays until it is closed unless a limit is given.
    const bool secondsGiven = options.secondsGiven;
    auto limitReached = [&] {
        if (options.frames > 0) return frames >= options.frames;
        if (((host && !options.offscreen) || options.autoplay) && !secondsGiven) return false;
        return engine::Time::GameTime() + 1e-9 >= options.seconds;
    };
    // A quit asked for by the game or a signal is delivered at the end of its frame; reaching the limit quits the
    // same way through Shutdown (quit notifications first, then every object is destroyed).
    while (!engine.HasQuit() && !limitReached()) {
        if (g_stopSignal != 0) engine.RequestQuit();
        if (host && renderer) {
            const engine::SdlHost::Viewport v = host->LayoutViewport();
            renderer->SetViewport(v.x, v.y, v.width, v.height, v.drawableWidth, v.drawableHeight);
        }
        const double realDelta = host ? host->NextFrameDelta() : 0.0;
        engine.Frame(host && !options.offscreen ? realDelta : options.fixedDt);
        if (host) host->Present();
        ++frames;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const std::int64_t fixedSteps = engine::Time::FixedStepCount();
    const double gameTime = engine::Time::GameTime();
    const bool autoplayStuck = autoplayer && autoplayer->IsStuck();
    if (autoplayer) input.RemoveSource(*autoplayer);
    int exitCode = 0;
    if (renderer && !options.screenshot.empty() && !renderer->WriteLastFrame(options.screenshot, error)) {
        std::fprintf(stderr, "merge-runner: %s\n", error.c_str());
        exitCode = 1;
    }
    engine.Shutdown();
    autoplayer.reset();
    // A save that failed during the run was retried at every save point; this is the last attempt.
    const bool isSaved = prefs->FlushAndWait() && !prefs->HasPendingChanges();
    engine::EventLog::Close();

    std::printf("merge-runner: frames=%lld fixed_steps=%lld game_time=%.3fs wall_time=%.3fs\n",
                static_cast<long long>(frames), static_cast<long long>(fixedSteps), gameTime, wall);
    if (!isSaved) {
        std::fflush(stdout);
        std::fprintf(stderr, "merge-runner: the progress of this run was NOT saved: %s could not be written\n",
                     prefs->File().string().c_str());
        return 1;
    }
    return autoplayStuck ? 1 : exitCode;
}

/*
 * Turns real frame time into scaled game time and drives the scene and the registered systems from
 * it. The constructor publishes the engine and its clocks through static pointers before it
 * creates the scene, so both are already reachable at that point. Pause and quit requests are only
 * recorded and go out at the end of a frame. Shutdown sends the quit notification if no frame has
 * done so, then clears the scene; from then on Frame returns at once.
 */
#include "engine/core/Engine.h"

#include "engine/core/Assert.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {
// Fixed steps are due when the game clock has reached them; the tolerance absorbs the rounding of summed frame
// times (six frames of 1/60 s must give exactly five steps of 0.02 s), far below any real frame time.
constexpr double kClockTolerance = 1e-9;
} // namespace

void Time::SetTimeScale(float scale)
{
    Engine::Current().GetClocks().timeScale = scale < 0.0f ? 0.0f : scale;
}

void Time::SetTargetFrameRate(int fps)
{
    Engine::Current().GetClocks().targetFrameRate = fps;
}

std::size_t Engine::NextSystemIndex()
{
    static std::size_t next = 0;
    return next++;
}

Engine::Engine(EngineConfig config) : _config(config)
{
    static std::uint64_t s_nextId = 1;
    _id = s_nextId++;
    ENGINE_ASSERT(s_current == nullptr, "only one Engine may exist at a time");
    s_current = this;
    Time::s_clocks = &_clocks;
    _clocks.fixedDeltaTime = config.fixedDeltaTime;
    _clocks.maximumDeltaTime = config.maximumDeltaTime;
    _random = Random::Seeded(config.seed);
    _scene = std::make_unique<Scene>(*this);
}

Engine::~Engine()
{
    Shutdown();
    // Systems go in reverse order of creation; none may reach the scene any more.
    for (auto& list : _phases)
        list.clear();
    // The phase lists hold raw pointers into these systems, so they are emptied first.
    for (auto it = _creationOrder.rbegin(); it != _creationOrder.rend(); ++it)
        _systems[*it].reset();
    _systems.clear();
    _scene.reset();
    s_current = nullptr;
    Time::s_clocks = &Time::s_idleClocks;
}

Engine& Engine::Current()
{
    ENGINE_ASSERT(s_current != nullptr, "no Engine exists");
    return *s_current;
}

void Engine::AddToPhase(EngineSystem& system, FramePhase phase)
{
    auto& list = _phases[static_cast<int>(phase)];
    if (std::find(list.begin(), list.end(), &system) == list.end()) list.push_back(&system);
}

void Engine::NotifyBehaviourStopped(Behaviour& behaviour)
{
    for (auto& system : _systems)
        if (system) system->OnBehaviourStopped(behaviour);
}

void Engine::RunSystems(FramePhase phase)
{
    auto& list = _phases[static_cast<int>(phase)];
    // Indexing and re-reading the size keep the loop valid when a running system creates another
    // that joins this phase; the newcomer runs in the same pass.
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i]->RunPhase(phase);
}

void Engine::SetPaused(bool paused)
{
    _pauseStatePending = true;
    _pendingPause = paused;
}

void Engine::Frame(double rawDeltaSeconds)
{
    if (_shutDown) return;
    if (rawDeltaSeconds < 0.0) rawDeltaSeconds = 0.0;

    Clocks& c = _clocks;
    ++c.frameCount;
    c.unscaledDeltaTime = float(rawDeltaSeconds);
    c.unscaledTime += rawDeltaSeconds;
    c.realtime += rawDeltaSeconds;
    // Latched once per frame: a SetTimeScale call from a callback changes game time from the next
    // frame on.
    c.frameTimeScale = c.timeScale;
    const double capped = std::min(rawDeltaSeconds, double(c.maximumDeltaTime));
    const double scaled = capped * c.frameTimeScale;
    c.deltaTime = float(scaled);
    c.time += scaled;

    _scene->RunStarts();

    const double fixed = c.fixedDeltaTime;
    // With 0.02 s steps, a first frame of 0.05 s runs two steps, leaving fixedTime at 0.04 and
    // 0.01 s to carry over. A step length of zero or less runs none, where it would otherwise loop
    // forever.
    while (fixed > 0.0 && c.fixedTime + fixed <= c.time + kClockTolerance) {
        c.fixedTime += fixed;
        ++c.fixedStepCount;
        c.inFixedStep = true;
        _scene->RunFixedUpdate();
        RunSystems(FramePhase::FixedStep);
        RunSystems(FramePhase::AfterFixedStep);
        c.inFixedStep = false;
    }

    RunSystems(FramePhase::Input);
    _scene->RunUpdate();
    RunSystems(FramePhase::AfterUpdate);
    RunSystems(FramePhase::Routines);
    _scene->RunLateUpdate();
    RunSystems(FramePhase::Render);
    RunSystems(FramePhase::EndOfFrame);
    _scene->RunDestroys();
    DeliverNotifications();
}

void Engine::DeliverNotifications()
{
    if (_pauseStatePending) {
        // Cleared before the handlers run, so a SetPaused call made by one of them is kept for the
        // next frame.
        _pauseStatePending = false;
        // Only the last request of a frame counts; pausing and resuming within one frame sends
        // nothing.
        if (_pendingPause != _paused) {
            _paused = _pendingPause;
            _scene->SendApplicationPause(_paused);
            ApplicationPaused.Invoke(_paused);
        }
    }
    if (_quitRequested && !_quitDelivered) {
        // Set before sending, so a handler that calls Shutdown does not trigger a second quit
        // notification.
        _quitDelivered = true;
        _scene->SendApplicationQuit();
        ApplicationQuitting.Invoke();
    }
}

void Engine::Shutdown()
{
    if (_shutDown) return;
    if (!_quitDelivered) {
        _quitDelivered = true;
        _scene->SendApplicationQuit();
        ApplicationQuitting.Invoke();
    }
    _shutDown = true;
    _scene->Clear();
    for (auto& system : _systems)
        if (system) system->OnShutdown();
}

} // namespace engine

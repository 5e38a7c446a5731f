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

void Time::Reset(float fixedDeltaTime, float maximumDeltaTime)
{
    s_deltaTime = 0.0f;
    s_unscaledDeltaTime = 0.0f;
    s_fixedDeltaTime = fixedDeltaTime;
    s_maximumDeltaTime = maximumDeltaTime;
    s_timeScale = 1.0f;
    s_frameTimeScale = 1.0f;
    s_time = 0.0;
    s_fixedTime = 0.0;
    s_unscaledTime = 0.0;
    s_realtime = 0.0;
    s_frameCount = 0;
    s_fixedStepCount = 0;
    s_inFixedStep = false;
    s_targetFrameRate = -1;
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
    Time::Reset(config.fixedDeltaTime, config.maximumDeltaTime);
    Random::InitState(config.seed);
    _scene = std::make_unique<Scene>(*this);
}

Engine::~Engine()
{
    Shutdown();
    // Systems go in reverse order of creation; none may reach the scene any more.
    for (auto& list : _phases)
        list.clear();
    for (auto it = _systems.rbegin(); it != _systems.rend(); ++it)
        it->reset();
    _systems.clear();
    _scene.reset();
    s_current = nullptr;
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

    ++Time::s_frameCount;
    Time::s_unscaledDeltaTime = float(rawDeltaSeconds);
    Time::s_unscaledTime += rawDeltaSeconds;
    Time::s_realtime += rawDeltaSeconds;
    Time::s_frameTimeScale = Time::s_timeScale;
    const double capped = std::min(rawDeltaSeconds, double(Time::s_maximumDeltaTime));
    const double scaled = capped * Time::s_frameTimeScale;
    Time::s_deltaTime = float(scaled);
    Time::s_time += scaled;

    _scene->RunStarts();

    const double fixed = Time::s_fixedDeltaTime;
    while (fixed > 0.0 && Time::s_fixedTime + fixed <= Time::s_time + kClockTolerance) {
        Time::s_fixedTime += fixed;
        ++Time::s_fixedStepCount;
        Time::s_inFixedStep = true;
        _scene->RunFixedUpdate();
        RunSystems(FramePhase::FixedStep);
        RunSystems(FramePhase::AfterFixedStep);
        Time::s_inFixedStep = false;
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
        _pauseStatePending = false;
        if (_pendingPause != _paused) {
            _paused = _pendingPause;
            _scene->SendApplicationPause(_paused);
            ApplicationPaused.Invoke(_paused);
        }
    }
    if (_quitRequested && !_quitDelivered) {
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

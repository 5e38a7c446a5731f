// The engine instance: one scene, the prefab registry, the clocks, the random generator, and the frame loop that
// drives them in a fixed order. Modules (routines, tweens, physics, input, rendering) plug in as systems that run in
// named phases; per-game state of any other kind lives in EngineLocal<T>. One engine exists at a time; its
// constructor makes it Engine::Current() and its destructor ends that, after destroying every system.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/PrefabRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Scene;
class Behaviour;

// Where a system's work runs inside one frame (see Engine::Frame).
enum class FramePhase : std::uint8_t
{
    FixedStep,      // after every FixedUpdate round: physics step and trigger callbacks
    AfterFixedStep, // after the physics of each fixed step: routines waiting for it
    Input,          // pointer and key events
    AfterUpdate,    // after every Update: tweens
    Routines,       // routine resumption
    Render,         // after LateUpdate
    EndOfFrame,     // routines waiting for the end of the frame
    Count
};

class EngineSystem
{
public:
    virtual ~EngineSystem() = default;
    virtual void RunPhase(FramePhase phase) {}
    // A behaviour's object is being deactivated or destroyed, or the behaviour itself destroyed.
    virtual void OnBehaviourStopped(Behaviour& behaviour) {}
    // The engine is shutting down; the scene has been cleared.
    virtual void OnShutdown() {}
};

struct EngineConfig
{
    std::uint32_t seed = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
};

class Engine
{
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent() { return s_current != nullptr; }

    // Distinct for every engine made in this process.
    std::uint64_t Id() const { return _id; }
    Scene& GetScene() { return *_scene; }
    PrefabRegistry& Prefabs() { return _prefabs; }
    const EngineConfig& Config() const { return _config; }
    // What engine::Time reads and engine::Random draws from.
    Clocks& GetClocks() { return _clocks; }
    const Clocks& GetClocks() const { return _clocks; }
    Random::State& RandomState() { return _random; }

    // One frame: rawDeltaSeconds is the real time since the previous frame.
    //  1 Start of newly enabled behaviours
    //  2 fixed steps: FixedUpdate, FixedStep systems, AfterFixedStep systems (0..n times)
    //  3 Input systems   4 Update, then AfterUpdate systems   5 Routines systems
    //  6 LateUpdate   7 Render systems   8 EndOfFrame systems
    //  9 deferred destroys, then pause and quit notifications
    void Frame(double rawDeltaSeconds);

    // Application notifications, delivered at the end of the current frame.
    void RequestQuit() { _quitRequested = true; }
    bool IsQuitRequested() const { return _quitRequested; }
    bool HasQuit() const { return _quitDelivered; }
    void SetPaused(bool paused);
    Event<bool> ApplicationPaused;
    Event<> ApplicationQuitting;

    // OnApplicationQuit (once), then destroys every object. Called by the destructor if not before.
    void Shutdown();

    // The engine's one S, constructed from the engine on first use. Systems are destroyed in reverse order of
    // creation, after the scene has been cleared.
    template <class S> S& GetSystem()
    {
        const std::size_t index = SystemIndex<S>();
        if (index >= _systems.size()) _systems.resize(index + 1);
        if (!_systems[index]) {
            auto owned = std::make_unique<S>(*this);
            S& ref = *owned;
            _systems[index] = std::move(owned);
            _creationOrder.push_back(index);
            return ref;
        }
        return static_cast<S&>(*_systems[index]);
    }
    template <class S> S* FindSystem() const
    {
        const std::size_t index = SystemIndex<S>();
        return index < _systems.size() ? static_cast<S*>(_systems[index].get()) : nullptr;
    }
    // Systems call this from their constructor for each phase they work in; order within a phase is call order.
    void AddToPhase(EngineSystem& system, FramePhase phase);
    void NotifyBehaviourStopped(Behaviour& behaviour);

private:
    static std::size_t NextSystemIndex();
    template <class S> static std::size_t SystemIndex()
    {
        static const std::size_t index = NextSystemIndex();
        return index;
    }
    void RunSystems(FramePhase phase);
    void DeliverNotifications();

    static inline Engine* s_current = nullptr;

    std::uint64_t _id;
    EngineConfig _config;
    Clocks _clocks;
    Random::State _random;
    PrefabRegistry _prefabs;
    std::unique_ptr<Scene> _scene;
    std::vector<std::unique_ptr<EngineSystem>> _systems;
    std::vector<std::size_t> _creationOrder;
    std::vector<EngineSystem*> _phases[static_cast<int>(FramePhase::Count)];
    bool _quitRequested = false;
    bool _quitDelivered = false;
    bool _shutDown = false;
    bool _pauseStatePending = false;
    bool _pendingPause = false;
    bool _paused = false;
};

} // namespace engine

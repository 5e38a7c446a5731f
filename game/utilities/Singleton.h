// The two ways a scene component makes itself the one reachable instance of its type. Singleton<T> finds or creates
// its instance on demand (never after application quit began) and a second instance destroys itself with an error;
// SingletonBehaviour<T> only finds, and a second instance destroys itself quietly. Class-wide state is per engine.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/utilities/TypeName.h"

#include <mutex>
#include <stdexcept>
#include <string>

namespace ZephonUtils {

template <class T> class Singleton : public engine::Behaviour
{
public:
    // The one instance, found in the scene or created on an object named after T; null once quitting began.
    static T* instance()
    {
        State& s = CurrentState();
        std::lock_guard<std::recursive_mutex> lock(s.instanceLock);
        if (!s.instance && !s.quitting) {
            engine::Scene& scene = engine::Engine::Current().GetScene();
            T* found = scene.FindObjectOfType<T>();
            if (!found) {
                engine::GameObject& object = scene.CreateGameObject(ShortTypeName(typeid(T)));
                found = &object.AddComponent<T>();
            }
            s.instance = found;
        }
        return s.instance.Get();
    }
    static bool IsQuitting() { return CurrentState().quitting; }

protected:
    // Derived types call this first from their own Awake; when it throws, their own steps do not run.
    void Awake() override
    {
        State& s = CurrentState();
        T* self = static_cast<T*>(this);
        if (s.instance && s.instance.Get() != self) {
            GetGameObject().GetScene().Destroy(GetGameObject());
            throw std::runtime_error("Instance of " + DemangledName(typeid(*this)) + " already exists, removing " +
                                     Name() + " (" + DemangledName(typeid(*this)) + ")");
        }
        s.instance = self;
    }
    void OnApplicationQuit() override { CurrentState().quitting = true; }

private:
    struct State
    {
        engine::Ref<T> instance;
        std::recursive_mutex instanceLock;
        bool quitting = false;
        std::uint64_t engineId = 0;
    };
    static State& CurrentState()
    {
        static State s;
        const std::uint64_t id = engine::Engine::Current().Id();
        if (s.engineId != id) {
            s.instance.Reset();
            s.quitting = false;
            s.engineId = id;
        }
        return s;
    }
};

template <class T> class SingletonBehaviour : public engine::Behaviour
{
public:
    static T* Instance()
    {
        State& s = CurrentState();
        if (!s.instance) {
            if (T* found = engine::Engine::Current().GetScene().FindObjectOfType<T>()) {
                s.instance = found;
                static_cast<SingletonBehaviour*>(found)->OnAwake();
            }
        }
        return s.instance.Get();
    }
    static void SetInstance(T* value) { CurrentState().instance = value; }

protected:
    // Called once, for the first instance found.
    virtual void OnAwake() {}

    void Awake() override
    {
        T* current = Instance();
        if (!current) {
            State& s = CurrentState();
            if (T* found = engine::Engine::Current().GetScene().FindObjectOfType<T>()) {
                s.instance = found;
                static_cast<SingletonBehaviour*>(found)->OnAwake();
            }
        } else if (current != static_cast<T*>(this)) {
            GetGameObject().GetScene().Destroy(GetGameObject());
        }
    }

private:
    struct State
    {
        engine::Ref<T> instance;
        std::uint64_t engineId = 0;
    };
    static State& CurrentState()
    {
        static State s;
        const std::uint64_t id = engine::Engine::Current().Id();
        if (s.engineId != id) {
            s.instance.Reset();
            s.engineId = id;
        }
        return s;
    }
};

} // namespace ZephonUtils

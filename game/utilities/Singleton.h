// The one mechanism by which a scene component is the one reachable instance of its type: SceneInstance<T>, the
// current engine's record of it (an EngineLocal, so a new engine starts with none). On it, Singleton<T> finds or
// creates its instance on demand (never once application quit began) and a second instance destroys itself with an
// error; SingletonBehaviour<T> only finds, and a second instance destroys itself quietly.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/EngineLocal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/utilities/TypeName.h"

#include <stdexcept>
#include <string>

namespace ZephonUtils {

template <class T> class SceneInstance
{
public:
    SceneInstance() = delete;

    // The remembered instance; null once it is destroyed.
    static T* Remembered() { return Slot().instance.Get(); }
    static void Remember(T* instance) { Slot().instance = instance; }
    // The remembered instance, else the first one in the scene (then remembered); null when there is none.
    static T* Find()
    {
        engine::Ref<T>& instance = Slot().instance;
        if (!instance) instance = engine::Engine::Current().GetScene().FindObjectOfType<T>();
        return instance.Get();
    }
    // As Find, else a new object of that name with a T; null once application quit began.
    static T* FindOrCreate(const std::string& objectName)
    {
        if (T* found = Find()) return found;
        engine::Engine& engine = engine::Engine::Current();
        if (engine.HasQuit()) return nullptr;
        T& created = engine.GetScene().CreateGameObject(objectName).template AddComponent<T>();
        Slot().instance = &created;
        return &created;
    }
    // For an instance's Awake: true when `self` is now the instance, false when another live one is.
    static bool Claim(T& self)
    {
        engine::Ref<T>& instance = Slot().instance;
        if (instance && instance.Get() != &self) return false;
        instance = &self;
        return true;
    }

private:
    struct Record
    {
        engine::Ref<T> instance;
    };
    static Record& Slot() { return engine::EngineLocal<Record>::Get(); }
};

template <class T> class Singleton : public engine::Behaviour
{
public:
    // The one instance, found in the scene or created on an object named after T; null once quitting began.
    static T* instance()
    {
        if (IsQuitting()) return SceneInstance<T>::Remembered();
        return SceneInstance<T>::FindOrCreate(ShortTypeName(typeid(T)));
    }
    static bool IsQuitting() { return engine::Engine::Current().HasQuit(); }

protected:
    // Derived types call this first from their own Awake; when it throws, their own steps do not run.
    void Awake() override
    {
        if (!SceneInstance<T>::Claim(static_cast<T&>(*this))) {
            GetGameObject().GetScene().Destroy(GetGameObject());
            throw std::runtime_error("Instance of " + DemangledName(typeid(*this)) + " already exists, removing " +
                                     Name() + " (" + DemangledName(typeid(*this)) + ")");
        }
    }
    // Whether quitting began is the engine's to say (Engine::HasQuit); derived types may still chain to this.
    void OnApplicationQuit() override {}
};

template <class T> class SingletonBehaviour : public engine::Behaviour
{
public:
    static T* Instance()
    {
        if (T* remembered = SceneInstance<T>::Remembered()) return remembered;
        T* found = SceneInstance<T>::Find();
        if (found) static_cast<SingletonBehaviour*>(found)->OnAwake();
        return found;
    }
    static void SetInstance(T* value) { SceneInstance<T>::Remember(value); }

protected:
    // Called once, for the first instance found.
    virtual void OnAwake() {}

    void Awake() override
    {
        T* current = Instance();
        if (current && current != static_cast<T*>(this)) GetGameObject().GetScene().Destroy(GetGameObject());
    }
};

} // namespace ZephonUtils

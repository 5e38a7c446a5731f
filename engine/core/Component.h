// Components and behaviours. The object owns its components; `GetGameObject()` is valid for a component's whole life.
// Lifecycle callbacks are private virtuals the scene calls in the documented order; overrides may have any access.
// Never call a base `Behaviour::Update`/`FixedUpdate`/`LateUpdate`: the base versions take the behaviour out of
// that phase's list (that is how a behaviour that does not override them costs nothing per frame).
#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <string>

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider;
class Routine;
class Behaviour;

// Identifies one routine started on a behaviour; stays safe to use after the routine ended.
struct RoutineHandle
{
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    constexpr bool operator==(const RoutineHandle&) const = default;
    constexpr explicit operator bool() const { return generation != 0; }
};

class Component : public Object
{
public:
    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    template <class T> T* GetComponent() const;

    // The component's type key (ComponentType.h); 0 until it is added to an object.
    std::uint32_t TypeId() const { return _typeId; }
    // This component as a Behaviour, or null, without a cast through RTTI.
    Behaviour* AsBehaviour();
    const Behaviour* AsBehaviour() const;

protected:
    Component() = default;

private:
    // Hierarchy notifications for components that cache what depends on it (UI layout): right after the component
    // is added to its object, and after the object (or one above it) was moved under another parent.
    virtual void OnAttached() {}
    virtual void OnTransformParentChanged(bool worldPositionStays) {}

    friend class GameObject;
    friend class Behaviour;
    friend class Transform;
    GameObject* _gameObject = nullptr;
    std::uint16_t _typeId = 0; // below detail::kMaxComponentTypes
    bool _isBehaviour = false;
};

namespace detail {
struct BehaviourAccess;
}

class Behaviour : public Component
{
public:
    bool Enabled() const { return _enabled; }
    // Disabling stops Update and friends but not the behaviour's routines.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _activeAndEnabled; }

    // Runs the routine synchronously up to its first wait. The routine stops for good when this behaviour's object
    // is deactivated or destroyed. Defined by the routines module.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

protected:
    Behaviour() { _isBehaviour = true; }

private:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { _phaseMask &= ~kUpdateBit; }
    virtual void FixedUpdate() { _phaseMask &= ~kFixedBit; }
    virtual void LateUpdate() { _phaseMask &= ~kLateBit; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    friend class Scene;
    friend class GameObject;
    friend struct detail::BehaviourAccess;

    static constexpr std::uint8_t kUpdateBit = 1, kFixedBit = 2, kLateBit = 4;

    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _activeAndEnabled = false;
    bool _startQueued = false;
    bool _destroyed = false;
    std::uint8_t _phaseMask = kUpdateBit | kFixedBit | kLateBit;
    std::int32_t _phaseIndex[3] = {-1, -1, -1};
    std::uint32_t _routineCount = 0;
};

namespace detail {
// Entry points for engine modules outside core (physics delivers triggers, routines count what they hold).
struct BehaviourAccess
{
    static void TriggerEnter(Behaviour& b, Collider& other);
    static void TriggerExit(Behaviour& b, Collider& other);
    static std::uint32_t& RoutineCount(Behaviour& b) { return b._routineCount; }
};
} // namespace detail

inline Behaviour* Component::AsBehaviour()
{
    return _isBehaviour ? static_cast<Behaviour*>(this) : nullptr;
}
inline const Behaviour* Component::AsBehaviour() const
{
    return _isBehaviour ? static_cast<const Behaviour*>(this) : nullptr;
}

} // namespace engine

// Per-game state that is not a frame system: the current engine's one T, made on first use (from the engine when T
// takes an Engine&, else default-constructed) and destroyed with the engine's systems, so the next engine starts
// from a fresh T with nothing to reset. Static facades of the game's names (PlayerData::Instance(), ...) sit on it.
#pragma once

#include "engine/core/Engine.h"

#include <concepts>

namespace engine {

template <class T> class EngineLocal
{
public:
    EngineLocal() = delete;

    // The current engine's T; asserts that an engine exists.
    static T& Get() { return Get(Engine::Current()); }
    static T& Get(Engine& engine) { return engine.GetSystem<Slot>().value; }
    // Null without an engine or before the first Get.
    static T* Find()
    {
        if (!Engine::HasCurrent()) return nullptr;
        Slot* slot = Engine::Current().FindSystem<Slot>();
        return slot ? &slot->value : nullptr;
    }

private:
    struct Slot final : EngineSystem
    {
        template <class U = T>
        requires std::constructible_from<U, Engine&>
        explicit Slot(Engine& engine) : value(engine) {}
        template <class U = T>
        requires(!std::constructible_from<U, Engine&>) explicit Slot(Engine&) : value() {}
        T value;
    };
};

} // namespace engine

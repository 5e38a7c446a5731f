// The root component of a loaded level: it announces that the level started, completed (once per level object) or is
// being disposed. The class-wide events outlive level objects; every subscriber removes its handler when disabled.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/signals/LevelEvents.h"

#include <functional>

namespace Talvex::Game {

class LevelBehaviour : public engine::Behaviour
{
public:
    // The level's class-wide events live in the signals leaf; these names reach the same events.
    static inline engine::Event<>& Started = Signals::LevelEvents::Started;
    static inline engine::Event<bool>& Completed = Signals::LevelEvents::Completed;
    static inline engine::Event<>& Disposing = Signals::LevelEvents::Disposing;

    // Raises Started, then runs onInitialized, then turns input on.
    virtual void Initialize(std::function<void()> onInitialized = {});
    // Completes the level once: input off, then Completed(isSuccess). The delay is accepted and not used.
    void LevelComplete(bool isSuccess, float delay = 0.0f);
    void Dispose() { Disposing.Invoke(); }
    bool IsCompleted() const { return _isCompleted; }

private:
    bool _isCompleted = false;
};

} // namespace Talvex::Game

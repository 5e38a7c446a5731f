// The root component of a loaded level: it announces that the level started, completed (once per level object) or is
// being disposed. The class-wide events outlive level objects; every subscriber removes its handler when disabled.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <functional>

namespace Talvex::Game {

class LevelBehaviour : public engine::Behaviour
{
public:
    static inline engine::Event<> Started;
    static inline engine::Event<bool> Completed;
    static inline engine::Event<> Disposing;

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

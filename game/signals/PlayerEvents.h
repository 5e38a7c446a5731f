// Raised by the runner's player controller: once its weapon model is placed when the level's objects have started
// (the argument is the runner's root transform, valid for the call; keep a Ref to hold it longer), and for every stat
// change a gate gives it (whether the amount is positive, and the text to show, such as "+10 Fire Rate").
#pragma once

#include "engine/core/Event.h"

#include <string>

namespace engine {
class Transform;
}

namespace Talvex::Signals {

struct PlayerEvents
{
    PlayerEvents() = delete;

    static inline engine::Event<engine::Transform&> PlayerInitialized;
    static inline engine::Event<bool, std::string> PlayerReceivedStatChange;
};

} // namespace Talvex::Signals

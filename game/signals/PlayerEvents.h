// Raised by the runner's player controller once its weapon model is placed, when the level's objects have started;
// the argument is the runner's root transform, valid for the call (keep a Ref to hold it longer).
#pragma once

#include "engine/core/Event.h"

namespace engine {
class Transform;
}

namespace Talvex::Signals {

struct PlayerEvents
{
    PlayerEvents() = delete;

    static inline engine::Event<engine::Transform&> PlayerInitialized;
};

} // namespace Talvex::Signals

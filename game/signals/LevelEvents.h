// Class-wide events of a loaded level: flow's LevelBehaviour raises them, every subsystem that plays a level hears
// them. They outlive level objects; every subscriber removes its handler when disabled.
#pragma once

#include "engine/core/Event.h"

namespace Talvex::Signals {

struct LevelEvents
{
    LevelEvents() = delete;

    static inline engine::Event<> Started;
    // isSuccess; raised once per level object.
    static inline engine::Event<bool> Completed;
    static inline engine::Event<> Disposing;
};

} // namespace Talvex::Signals

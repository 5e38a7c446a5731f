// Class-wide events of the process, raised by flow's GameController: start-up finished, and a purchase was refused
// for want of coins.
#pragma once

#include "engine/core/Event.h"

namespace Talvex::Signals {

struct GameEvents
{
    GameEvents() = delete;

    static inline engine::Event<> Initialized;
    static inline engine::Event<> InsufficientFundOccured;
};

} // namespace Talvex::Signals

// Class-wide events of a run, raised by flow's InLevelController: the run begins, and it ends with its outcome.
#pragma once

#include "engine/core/Event.h"

namespace Talvex::Signals {

struct RunEvents
{
    RunEvents() = delete;

    static inline engine::Event<> GameStarted;
    // isSuccess
    static inline engine::Event<bool> GameEnded;
};

} // namespace Talvex::Signals

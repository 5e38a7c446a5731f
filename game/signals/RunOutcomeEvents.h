// How a run ends, raised by the run's own objects and heard below them (flow's run controller, the high-score
// marker): the runner walked into an end-game block (the player), the runner crossed the finish line, and the
// runner entered the end-game stretch (the end-game trigger). Subscribers remove their handlers when disabled.
#pragma once

#include "engine/core/Event.h"

namespace Talvex::Signals {

struct RunOutcomeEvents
{
    RunOutcomeEvents() = delete;

    // The run failed: raised once per run by the player.
    static inline engine::Event<> PlayerCollidedWithBlock;
    // The run succeeded: raised by the finish line after it stopped the runner.
    static inline engine::Event<> Success;
    static inline engine::Event<> EndGameStarted;
};

} // namespace Talvex::Signals

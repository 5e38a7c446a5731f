// The five class-wide pointer events of the touch catcher (the runner's InputController raises them while its input
// is on). Positions are screen pixels (x, y, 0).
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace Talvex::Signals {

struct PointerEvents
{
    PointerEvents() = delete;

    static inline engine::Event<> PointerDown;
    static inline engine::Event<engine::Vector3> PointerUp;
    static inline engine::Event<engine::Vector3> DragBegin;
    static inline engine::Event<engine::Vector3> Dragging;
    static inline engine::Event<engine::Vector3> DragEnd;
};

} // namespace Talvex::Signals

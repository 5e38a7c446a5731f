// Lifts UI elements above the focus's blocker: each lifted element gets a worker that gives it a sorting canvas of
// its own (added when it had none) and later takes everything back. The lift applies one fixed-update interval after
// the request (real time); a reset before then finds nothing to reset, and the late lift still applies. State is the
// current engine's.
#pragma once

#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

namespace Talvex::Tutorial {

class SortingOrderUtility
{
public:
    SortingOrderUtility() = delete;

    // A lifted element is applied again with the order it was first lifted with (the new order is not taken).
    static void ChangeSortingOrder(engine::RectTransform& rect, int order);
    // Restores the element's own canvas settings, or removes the canvas the lift added. Nothing for an element that
    // is not lifted.
    static void ResetSortingOrder(engine::RectTransform& rect);
    static void ReleaseAll();
    static bool IsLifted(const engine::RectTransform& rect);
};

} // namespace Talvex::Tutorial

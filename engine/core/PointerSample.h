// One pointer sample: what a finger (or the mouse, which is finger 0) did, where, and when. The window and scripts
// make them, the input system keeps the touches and the mouse from them, and the UI event system turns them into
// pointer events. Positions are screen pixels with the origin at the bottom-left corner.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

enum class PointerPhase : std::uint8_t
{
    Down,
    Move,
    Up
};

struct PointerSample
{
    PointerPhase phase = PointerPhase::Down;
    int pointerId = 0;
    Vector2 position;
    // Unscaled seconds; the input system stamps samples that reach the UI through it.
    double time = 0.0;
};

} // namespace engine

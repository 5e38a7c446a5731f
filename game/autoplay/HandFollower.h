// What the hand of the active tutorial shows, read the way a player reads it: a tap at the hand, a drag between two
// board nodes, or a swerve from the hand's start towards its first point. The built-in player does what the hand
// shows before anything else.
#pragma once

#include "engine/core/Math.h"

namespace Talvex::Autoplay {

enum class HandGesture
{
    None,
    Tap,
    Drag,
    Swerve,
};

struct HandSight
{
    HandGesture gesture = HandGesture::None;
    // Tap: where the hand presses. Swerve: where the hand starts.
    engine::Vector2 at;
    // Swerve: the first point the hand moves to.
    engine::Vector2 towards;
    // Drag: the board nodes under the path's two ends.
    int fromNode = -1;
    int toNode = -1;
};

HandSight LookAtHand();

} // namespace Talvex::Autoplay

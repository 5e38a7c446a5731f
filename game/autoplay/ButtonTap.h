// A finger's press on a button: the visible, topmost active button of a name is the one whose rectangle's centre the
// UI's raycast reaches first (under the button's own object); a press and release at that centre go into the input
// system and are delivered this frame or the next, as a finger's samples would be.
#pragma once

#include "engine/core/Math.h"

#include <string_view>

namespace Talvex::Autoplay {

enum class ButtonState
{
    Tappable,
    // No active button of the name, or each one is covered or off screen.
    Missing,
    NotInteractable,
};

// The state of the visible, topmost active button of that name; its centre in screen pixels when found.
ButtonState FindButton(std::string_view name, engine::Vector2& center);
// FindButton, and a press and release at the centre when the button is tappable.
ButtonState TapButton(std::string_view name);
// A press and release at a screen point, whatever is there.
void TapAt(engine::Vector2 point);

} // namespace Talvex::Autoplay

// A short-lived text that rises and fades at a screen position, then destroys itself (also when its animation is
// killed, so a torn-down level leaves none behind). Runs on real time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>

namespace engine {
class Transform;
}

namespace Talvex::Merge {

class FloatingText : public engine::Behaviour
{
public:
    struct Style
    {
        int fontSize = 56;
        engine::Color color{1.0f, 0.35f, 0.3f, 1.0f};
        float rise = 140.0f; // pixels
        float duration = 1.0f;
    };

    // A new text under parent (inside a screen-space canvas), centred at the screen point.
    static FloatingText& Show(engine::Transform& parent, const std::string& text, engine::Vector2 screen,
                              const Style& style);

    const std::string& Message() const { return _message; }

private:
    std::string _message;
};

} // namespace Talvex::Merge

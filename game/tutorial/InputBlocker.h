// The focus's full-screen blocker: an image on its own canvas that swallows touches below it. The static entry points
// reach the live blocker of the current engine and do nothing without one. Lifted elements draw at
// InputEnabledOrder(), above the blocker, and stay touchable.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>

namespace engine {
class Canvas;
class Image;
} // namespace engine

namespace Talvex::Tutorial {

class InputBlocker : public engine::Behaviour
{
public:
    static constexpr float FadeSeconds = 0.4f;

    // Set by the builder before the blocker wakes.
    void Configure(engine::Image* image, engine::Canvas* canvas);

    // play: fade to alpha over FadeSeconds (unscaled), then onComplete; else at once, onComplete not called.
    static void Enable(float alpha, bool play, std::function<void()> onComplete = {});
    static void Disable(bool play, std::function<void()> onComplete = {});
    static void Dispose();
    // The blocker canvas's order + 10; 10 without a blocker.
    static int InputEnabledOrder();
    static bool IsEnabled();
    // The live blocker's image alpha, 0 without one.
    static float Alpha();

private:
    void Awake() override;
    static InputBlocker* Live();

    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Canvas> _canvas;
};

} // namespace Talvex::Tutorial

// The presentation rules popups and overlays share: the close button (shown only while the view is fully open, so
// a tap is taken only then) and the pop animation, which runs on unscaled time so a paused game still animates.
#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ListenerSet.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Transform;
} // namespace engine

namespace ZephonNavigation {

class ContentPresentation
{
public:
    static constexpr float PopScale = 0.3f;
    static constexpr float PopInDuration = 0.3f;
    static constexpr float PopOutDuration = 0.2f;

    // Shows or hides the close button and its elements; while shown, onClicked is the button's click listener
    // (owned by the view: it is skipped once the view is gone). `listener` remembers it between calls.
    static void SetCloseButtonVisibility(engine::Object& view, const engine::Ref<engine::Button>& closeButton,
                                         const std::vector<engine::Ref<engine::GameObject>>& closeButtonElements,
                                         engine::ListenerId& listener, bool shown, std::function<void()> onClicked);
    // The view has a close button and its object is active.
    static bool IsCloseButtonShown(const engine::Ref<engine::Button>& closeButton);

    // Scale 0.3 at once, then to 1 in 0.3 s (out-back), unscaled.
    static engine::Tween PopIn(engine::Transform& transform, std::function<void()> onComplete);
    // To 0.3 in 0.2 s (in-back) from the current scale, unscaled.
    static engine::Tween PopOut(engine::Transform& transform, std::function<void()> onComplete);
};

} // namespace ZephonNavigation

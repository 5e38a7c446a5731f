/*
 * Blocks and frees input by switching one image on and off and changing its colour's alpha, at
 * once or through a fade. Awake registers the component, and the static calls find it through
 * Live, so they have no effect before it wakes. Enable and Disable first kill the image's running
 * tweens, so that two fades never compete for the alpha.
 */
#include "game/tutorial/InputBlocker.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/utilities/Singleton.h"

namespace Talvex::Tutorial {

namespace {

void Fade(engine::Image& image, float alpha, std::function<void()> onComplete)
{
    // The callbacks hold a Ref, so an image destroyed during the fade is neither read nor written.
    engine::Ref<engine::Image> ref(image);
    engine::Tweens::Fade(
        engine::Ref<engine::Object>(&image), [ref] { return ref ? ref->color : engine::Color(); },
        [ref](engine::Color c) {
            if (ref) ref->color = c;
        },
        alpha, InputBlocker::FadeSeconds)
        .SetUpdate(engine::TweenTime::Unscaled)
        .OnComplete(std::move(onComplete));
}

} // namespace

void InputBlocker::Configure(engine::Image* image, engine::Canvas* canvas)
{
    _image = image;
    _canvas = canvas;
}

void InputBlocker::Awake()
{
    ZephonUtils::SceneInstance<InputBlocker>::Remember(this);
}

InputBlocker* InputBlocker::Live()
{
    return ZephonUtils::SceneInstance<InputBlocker>::Remembered();
}

void InputBlocker::Enable(float alpha, bool play, std::function<void()> onComplete)
{
    InputBlocker* blocker = Live();
    engine::Image* image = blocker ? blocker->_image.Get() : nullptr;
    if (!image) return;
    image->SetEnabled(true);
    // A fade-out still running would otherwise go on and switch the image off at its end.
    engine::Tweens::KillTweensOf(image);
    if (play) {
        Fade(*image, alpha, std::move(onComplete));
        return;
    }
    image->color.a = alpha;
}

void InputBlocker::Disable(bool play, std::function<void()> onComplete)
{
    InputBlocker* blocker = Live();
    engine::Image* image = blocker ? blocker->_image.Get() : nullptr;
    if (!image) return;
    engine::Tweens::KillTweensOf(image);
    if (play) {
        engine::Ref<engine::Image> ref(image);
        // The image is switched off only when the fade ends, so IsEnabled stays true during the
        // fade-out. It is off before onComplete runs.
        Fade(*image, 0.0f, [ref, onComplete = std::move(onComplete)] {
            if (ref) ref->SetEnabled(false);
            if (onComplete) onComplete();
        });
        return;
    }
    image->color.a = 0.0f;
    image->SetEnabled(false);
}

void InputBlocker::Dispose()
{
    InputBlocker* blocker = Live();
    engine::Image* image = blocker ? blocker->_image.Get() : nullptr;
    if (!image) return;
    engine::Tweens::KillTweensOf(image);
    Disable(false);
    image->color.a = 0.0f;
}

int InputBlocker::InputEnabledOrder()
{
    InputBlocker* blocker = Live();
    const engine::Canvas* canvas = blocker ? blocker->_canvas.Get() : nullptr;
    // A canvas at order 100 gives 110.
    return (canvas ? canvas->sortingOrder : 0) + 10;
}

bool InputBlocker::IsEnabled()
{
    InputBlocker* blocker = Live();
    const engine::Image* image = blocker ? blocker->_image.Get() : nullptr;
    return image && image->Enabled();
}

float InputBlocker::Alpha()
{
    InputBlocker* blocker = Live();
    const engine::Image* image = blocker ? blocker->_image.Get() : nullptr;
    return image ? image->color.a : 0.0f;
}

} // namespace Talvex::Tutorial

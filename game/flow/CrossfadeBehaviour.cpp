/*
 * Covers and uncovers the screen by tweening the alpha of one stretched image. Each transition
 * first completes the running fade, so that fade's callback still fires, and then starts a tween
 * with the image as its target, which is how the next transition finds it. The image and its
 * colour are taken once, on first use. Without an image the callbacks run at once, so a caller
 * waiting on a transition is not held up.
 */
#include "game/flow/CrossfadeBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/utilities/Singleton.h"

namespace Talvex::Game {

CrossfadeBehaviour* CrossfadeBehaviour::Instance()
{
    return ZephonUtils::SceneInstance<CrossfadeBehaviour>::Remembered();
}

void CrossfadeBehaviour::Awake()
{
    GetGameObject().SetActive(true);
    // When the claim fails, this object removes itself and leaves the holder of the claim alone.
    if (!ZephonUtils::SceneInstance<CrossfadeBehaviour>::Claim(*this))
        GetGameObject().GetScene().Destroy(GetGameObject());
}

// The component is looked up on the first call only: if there is no image then, later calls return
// null too.
engine::Image* CrossfadeBehaviour::FadeImage()
{
    if (!_colorsTaken) {
        _colorsTaken = true;
        _image = GetComponent<engine::Image>();
        if (engine::Image* image = _image.Get()) {
            _openColor = image->color;
            _closeColor = image->color.WithAlpha(0.0f);
        }
    }
    return _image.Get();
}

// Completing a fade runs its callback inside this call, before the new transition begins. The cap
// of four rounds keeps callbacks that go on starting fades from looping here forever.
void CrossfadeBehaviour::FinishRunningFade()
{
    engine::Image* image = FadeImage();
    if (!image) return;
    // Completing the cover half of a full transition starts its uncover half on the same image: finish that too.
    for (int round = 0; round < 4 && engine::Tweens::IsTweening(engine::Ref<engine::Object>(image)); ++round)
        engine::Tweens::KillTweensOf(engine::Ref<engine::Object>(image), engine::KillMode::Complete);
}

void CrossfadeBehaviour::SetAlpha(float alpha)
{
    if (engine::Image* image = FadeImage()) image->color = image->color.WithAlpha(alpha);
}

void CrossfadeBehaviour::BeginTransition(Callback transitionActiveCallback)
{
    FinishRunningFade();
    engine::Image* image = FadeImage();
    if (!image) {
        if (transitionActiveCallback) transitionActiveCallback();
        return;
    }
    // The tween below runs from 0, so the image is cleared first and does not flash at its old
    // alpha.
    image->color = _closeColor;
    GetGameObject().SetActive(true);
    // The tween may outlive this component, so its setter holds a reference it can test instead of
    // a bare this.
    engine::Ref<CrossfadeBehaviour> self(this);
    _fade = engine::Tweens::VirtualFloat(0.0f, 1.0f, CrossfadeOut,
                                         [self](float a) {
                                             if (self) self->SetAlpha(a);
                                         })
                .SetTarget(engine::Ref<engine::Object>(image))
                .SetUpdate(engine::TweenTime::Unscaled)
                .OnComplete([cb = std::move(transitionActiveCallback)] {
                    if (cb) cb();
                });
}

void CrossfadeBehaviour::EndTransition(Callback transitionCompleteCallback)
{
    FinishRunningFade();
    engine::Image* image = FadeImage();
    if (!image) {
        if (transitionCompleteCallback) transitionCompleteCallback();
        return;
    }
    engine::Ref<CrossfadeBehaviour> self(this);
    // Starts from the alpha now shown, so there is no jump: after a completed BeginTransition this
    // is 1, and on an image that is already clear the fade runs from 0 to 0 and still calls back
    // after CrossfadeIn.
    const float from = image->color.a;
    _fade = engine::Tweens::VirtualFloat(from, 0.0f, CrossfadeIn,
                                         [self](float a) {
                                             if (self) self->SetAlpha(a);
                                         })
                .SetTarget(engine::Ref<engine::Object>(image))
                .SetEase(engine::Ease::InOutExpo)
                .SetUpdate(engine::TweenTime::Unscaled)
                .OnComplete([cb = std::move(transitionCompleteCallback)] {
                    if (cb) cb();
                });
}

void CrossfadeBehaviour::FullTransition(Callback transitionCompleteCallback)
{
    FinishRunningFade();
    engine::Image* image = FadeImage();
    GetGameObject().SetActive(true);
    if (!image) {
        if (transitionCompleteCallback) transitionCompleteCallback();
        return;
    }
    engine::Ref<CrossfadeBehaviour> self(this);
    const float from = image->color.a;
    auto setter = [self](float a) {
        if (self) self->SetAlpha(a);
    };
    // Covering runs on real time; uncovering on game time, as the sequence hands it on.
    engine::Sequence cover = engine::Tweens::Sequence();
    // On an already covered image this runs from 1 to 1, so the callback still waits for
    // CrossfadeOut.
    cover.Append(engine::Tweens::VirtualFloat(from, 1.0f, CrossfadeOut, setter));
    cover.SetTarget(engine::Ref<engine::Object>(image))
        .SetUpdate(engine::TweenTime::Unscaled)
        .OnComplete([self, setter, cb = std::move(transitionCompleteCallback)] {
            // The callback runs while the image is fully covering and before uncovering starts, so
            // changes made in it are hidden. It may destroy this component, hence the test of self
            // after it.
            if (cb) cb();
            if (!self) return;
            // Replaces the finished cover in _fade and targets the same image, so a new transition
            // can find and complete this half as well.
            self->_fade = engine::Tweens::VirtualFloat(1.0f, 0.0f, self->CrossfadeIn, setter)
                              .SetTarget(engine::Ref<engine::Object>(self->_image.Get()));
        });
    _fade = cover;
}

CrossfadeBehaviour& CrossfadeBehaviour::Create(engine::Scene& scene, engine::Color color, int sortingOrder)
{
    engine::Scene::BuildScope scope(scene);
    engine::GameObject& root = scene.CreateGameObject("CrossfadeCanvas");
    root.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    engine::GameObject& fade = scene.CreateGameObject("Crossfade", &root.GetTransform());
    engine::RectTransform& rect = engine::RectTransform::Ensure(fade);
    // Anchors in opposite corners with a zero size delta stretch the image over its whole parent,
    // at any resolution.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& image = fade.AddComponent<engine::Image>();
    // Must be set before the first transition, which takes its colours from the image. The alpha
    // given here is what shows until then.
    image.color = color;
    // The fade stays in place at alpha 0 between transitions; it must not swallow touches meant for the screens.
    image.raycastTarget = false;
    return fade.AddComponent<CrossfadeBehaviour>();
}

} // namespace Talvex::Game

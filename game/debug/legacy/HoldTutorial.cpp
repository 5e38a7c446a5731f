/*
 * Builds the press, swell and return as one looping sequence and ends it on the runner's press.
 * Animate resets the hand, subscribes and replaces the stored cycle; OnFinish stops the cycle
 * before the base switches the object off.
 */
#include "game/debug/legacy/HoldTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/runner/InputController.h"
#include "game/signals/PointerEvents.h"
#include "game/utilities/Singleton.h"

namespace Talvex::LegacyTutorial {

void HoldTutorial::Animate(const std::string& text, float speedMultiplier)
{
    Tutorial::Animate(text, 1.0f);
    if (HandImage) HandImage->SetLocalScale(_initialScale);
    if (ZephonUtils::SceneInstance<Runner::InputController>::Find())
        _pointerDown = Signals::PointerEvents::PointerDown.Subscribe([this] {
            _pointerDown.Reset();
            OnFinish();
            // Comes after OnFinish, so the hand ends at its resting scale whatever point of the
            // cycle the press interrupted.
            if (HandImage) HandImage->SetLocalScale(_initialScale);
        });
    // speedMultiplier must not be 0. At 2 the pace is 0.5: the press takes 0.45 s and a whole
    // cycle 1.2 s instead of 2.4.
    const float pace = 1.0f / speedMultiplier;
    auto linear = [](engine::Tween t) {
        return t.SetEase(engine::Ease::Linear).SetUpdate(engine::TweenTime::Unscaled);
    };
    // A second Animate without a finish would otherwise leave two cycles scaling the same objects.
    _cycle.Kill();
    _cycle = engine::Tweens::Sequence()
                 .Append(linear(engine::Tweens::Scale(HandImage, _initialScale * 0.9f, pace * PressSeconds)))
                 .Append(linear(engine::Tweens::Scale(holdPoint, _initialScale * 1.5f, pace * SwellSeconds)))
                 .Append(linear(engine::Tweens::Scale(HandImage, _initialScale, pace * ReturnSeconds)))
                 .Join(linear(engine::Tweens::Scale(holdPoint, _initialScale, pace * ReturnSeconds)))
                 .SetEase(engine::Ease::Linear)
                 .SetLoops(-1, engine::LoopType::Restart)
                 .SetUpdate(engine::TweenTime::Unscaled);
}

} // namespace Talvex::LegacyTutorial

namespace Talvex::LegacyTutorial {

void HoldTutorial::OnFinish(std::function<void()> onComplete)
{
    // The cycle stops first, or it could overwrite the marker's scale after the reset below.
    _cycle.Kill();
    if (holdPoint) holdPoint->SetLocalScale(_initialScale);
    Tutorial::OnFinish(std::move(onComplete));
}

} // namespace Talvex::LegacyTutorial

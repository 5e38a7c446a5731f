// The legacy hold tutorial: the hand presses (shrinks), the hold marker swells, then both return, over and over,
// until the runner's input controller reports a press. With multiplier m one cycle lasts (0.9 + 0.9 + 0.6) / m s.
// OldHoldTutorial is the same design under its older name.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/debug/legacy/Tutorial.h"

namespace Talvex::LegacyTutorial {

class HoldTutorial : public Tutorial
{
public:
    static constexpr float PressSeconds = 0.9f;
    static constexpr float SwellSeconds = 0.9f;
    static constexpr float ReturnSeconds = 0.6f;

    // Scene data: the hold marker's transform.
    engine::Ref<engine::Transform> holdPoint;

    // The base keeps multiplier 1; the given one sets the pace of the cycle.
    void Animate(const std::string& text, float speedMultiplier) override;
    // Also stops the endless cycle and puts the hold marker back, so a finished tutorial leaves nothing running.
    void OnFinish(std::function<void()> onComplete = {}) override;

private:
    engine::Sequence _cycle;
    engine::Vector3 _initialScale{1.0f, 1.0f, 1.0f};
    engine::Subscription _pointerDown;
};

using OldHoldTutorial = HoldTutorial;

} // namespace Talvex::LegacyTutorial

// The older tutorial kit: one scene component per tutorial kind, each with its own hand image and label, chosen by
// TutorialType through the legacy TutorialController. Only the debug test component plays it. A tutorial animates
// from Animate until the input it waits for arrives (or it is finished); its tweens run on real time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Text;
class Transform;
} // namespace engine

namespace Talvex::LegacyTutorial {

enum class TutorialType : std::int32_t
{
    Tap = 0,
    Drag = 1,
    Hold = 2,
    Swipe = 3,
};

class Tutorial : public engine::Behaviour
{
public:
    // Scene data: the hand image's transform and the label (either may be missing).
    engine::Ref<engine::Transform> HandImage;
    engine::Ref<engine::Text> Text;
    float SpeedMultiplier = 1.0f;
    bool IsClicked = false;

    // Clears IsClicked, switches the tutorial's object on, keeps the multiplier and shows text unless it is empty.
    virtual void Animate(const std::string& text, float speedMultiplier);
    // Sets IsClicked, switches the object off, completes the hand image's tweens, then calls onComplete if given.
    virtual void OnFinish(std::function<void()> onComplete = {});
};

} // namespace Talvex::LegacyTutorial

// Chainable helpers that dress a gesture tutorial: prompts, stop and tap callbacks, the hand's order, and the focus
// (the blocker at an alpha with chosen UI elements lifted above it until the tutorial stops). Each returns the
// tutorial it was given. The elements each tutorial lifted are the current engine's.
#pragma once

#include "game/tutorial/GestureTutorials.h"
#include "game/tutorial/TutorialTextBehaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class RectTransform;
class Transform;
} // namespace engine

namespace Talvex::Tutorial {

class TutorialUtils
{
public:
    TutorialUtils() = delete;
    using Tutorial = std::shared_ptr<TutorialBase>;

    static Tutorial SetText(Tutorial tutorial, const std::string& text);
    static Tutorial SetTextAnchoredYPosition(Tutorial tutorial, float y);
    static Tutorial SetHandText(Tutorial tutorial, const std::string& text, TextPosition position);
    static Tutorial OnStop(Tutorial tutorial, TutorialBase::Action action);
    static Tutorial SetHand(Tutorial tutorial, TutorialHandBehaviour* hand);
    static Tutorial SetHandSortingOrder(Tutorial tutorial, int order);
    static Tutorial SetFocus(Tutorial tutorial, engine::RectTransform& target, float backgroundAlpha);
    // The blocker shows at once; a target another tutorial lifted is reset first and leaves that tutorial's list; the
    // targets are lifted to InputBlocker::InputEnabledOrder(); the tutorial's stop resets them and disposes the
    // blocker.
    static Tutorial SetFocus(Tutorial tutorial, const std::vector<engine::RectTransform*>& targets,
                             float backgroundAlpha);
    static std::shared_ptr<TapTutorial> AnimateTapping(std::shared_ptr<TapTutorial> tutorial,
                                                       engine::Transform& target);
    static std::shared_ptr<TapTutorial> SetHandFollow(std::shared_ptr<TapTutorial> tutorial, bool follow);
    static std::shared_ptr<TapTutorial> OnTap(std::shared_ptr<TapTutorial> tutorial, TutorialBase::Action action);
    static std::shared_ptr<TapTutorial> OnPointerDown(std::shared_ptr<TapTutorial> tutorial,
                                                      TutorialBase::Action action);
    static std::shared_ptr<TapTutorial> OnPointerUp(std::shared_ptr<TapTutorial> tutorial, TutorialBase::Action action);
    // The elements a tutorial's focus still holds (for checks and the debug view).
    static std::vector<engine::RectTransform*> FocusedBy(const TutorialBase& tutorial);
};

} // namespace Talvex::Tutorial

/*
 * Looks up the tutorial for a type and starts it, keeping a reference that blocks further starts.
 */
#include "game/debug/legacy/TutorialController.h"

void TutorialController::Play(TutorialType type, std::function<void()> /*onComplete*/, const std::string& text,
                              float speedMultiplier)
{
    if (_activeTutorial) return;
    auto it = _tutorialDictionary.find(type);
    // Nothing is recorded for an unmapped type or an empty reference, so a later Play can still
    // start a tutorial.
    if (it == _tutorialDictionary.end() || !it->second) return;
    _activeTutorial = it->second;
    _activeTutorial->Animate(text, speedMultiplier);
}

void TutorialController::StopActiveTutorial()
{
    if (_activeTutorial) _activeTutorial->OnFinish();
}

// The legacy tutorial controller (in the global namespace, apart from the step system's controllers): plays the
// tutorial mapped to a TutorialType, at most one in its lifetime: the tutorial it started stays recorded after it
// finishes or is stopped, so a later Play does nothing.
#pragma once

#include "engine/core/Object.h"
#include "game/debug/legacy/Tutorial.h"
#include "game/utilities/Singleton.h"

#include <functional>
#include <map>
#include <string>

class TutorialController : public ZephonUtils::Singleton<TutorialController>
{
public:
    using TutorialType = Talvex::LegacyTutorial::TutorialType;

    // Scene data.
    std::map<TutorialType, engine::Ref<Talvex::LegacyTutorial::Tutorial>> _tutorialDictionary;

    // onComplete is not used. Nothing when a tutorial is active or none is mapped to type.
    void Play(TutorialType type, std::function<void()> onComplete, const std::string& text, float speedMultiplier);
    // Finishes the active tutorial without a callback; it stays the active one.
    void StopActiveTutorial();

    Talvex::LegacyTutorial::Tutorial* ActiveTutorial() const { return _activeTutorial.Get(); }

private:
    engine::Ref<Talvex::LegacyTutorial::Tutorial> _activeTutorial;
};

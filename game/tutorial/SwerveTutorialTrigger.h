// A trigger volume that announces the swerve tutorial when the runner enters it. Nothing in the game listens: the
// swerve sequence starts on the run's start instead; level designers may place it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Talvex::Tutorial {

class SwerveTutorialTrigger : public engine::Behaviour
{
public:
    static inline engine::Event<> SwerveTutorialTriggered;

private:
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace Talvex::Tutorial

// Marks the start of the end-game stretch: raises EndGameStarted whenever the runner enters.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/signals/RunOutcomeEvents.h"

namespace Talvex::Level {

class EndGameTrigger : public engine::Behaviour
{
public:
    static inline engine::Event<>& EndGameStarted = Signals::RunOutcomeEvents::EndGameStarted;

private:
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace Talvex::Level

// The one hand and the shared prompt label of every gesture tutorial, on a scene component that the scene keeps for
// the whole game. Instance() is the current engine's, null without one.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/tutorial/TutorialHandBehaviour.h"
#include "game/tutorial/TutorialTextBehaviour.h"
#include "game/utilities/Singleton.h"

namespace Talvex::Tutorial {

class TutorialResources : public engine::Behaviour
{
public:
    static TutorialResources* Instance() { return ZephonUtils::SceneInstance<TutorialResources>::Remembered(); }

    void Configure(TutorialHandBehaviour* hand, TutorialTextBehaviour* text)
    {
        _hand = hand;
        _text = text;
    }
    TutorialHandBehaviour* Hand() const { return _hand.Get(); }
    TutorialTextBehaviour* Text() const { return _text.Get(); }

private:
    void Awake() override { ZephonUtils::SceneInstance<TutorialResources>::Claim(*this); }

    engine::Ref<TutorialHandBehaviour> _hand;
    engine::Ref<TutorialTextBehaviour> _text;
};

} // namespace Talvex::Tutorial

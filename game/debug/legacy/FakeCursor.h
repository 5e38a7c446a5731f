// A pointer graphic that follows the touch: every frame it moves to the pointer's position, and while enabled it
// shows its pressed look between the runner's PointerDown and PointerUp, its released look otherwise.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Talvex::LegacyTutorial {

class FakeCursor : public engine::Behaviour
{
public:
    // Scene data.
    engine::Ref<engine::GameObject> _clickedCursor;
    engine::Ref<engine::GameObject> _nonClickedCursor;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowPressed(bool isPressed);

    engine::Subscription _pointerDown;
    engine::Subscription _pointerUp;
};

} // namespace Talvex::LegacyTutorial

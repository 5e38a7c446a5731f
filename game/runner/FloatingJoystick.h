// The game's on-screen joystick: its background is hidden until a press, then appears under the finger and works as
// the stick until release. It accepts touches only once a level has started and while it is switched on.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Joystick.h"

namespace Talvex::Runner {

class FloatingJoystick : public engine::Joystick
{
public:
    // Switching off hides the background and lets go of the input.
    void Toggle(bool isActive);
    bool IsActive() const { return _isActive; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

private:
    void Start() override;
    void OnDisable() override;
    void SetBackgroundVisible(bool visible);

    bool _isActive = false;
    // Set by an accepted press: drags of a press taken while switched off are ignored too.
    bool _isHeld = false;
    engine::Subscription _levelStarted;
};

} // namespace Talvex::Runner

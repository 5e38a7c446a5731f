// Turns touches on a full-screen catcher into five class-wide pointer events, and switches them off as a whole
// (during loading, after a level completes, during merge animations). Positions are screen pixels (x, y, 0).
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"
#include "game/flow/IInputSwitch.h"
#include "game/signals/PointerEvents.h"
#include "game/utilities/Singleton.h"

namespace Talvex::Runner {

class FloatingJoystick;

class InputController : public ZephonUtils::Singleton<InputController>,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler,
                        public Game::IInputSwitch
{
public:
    // The pointer events live in the signals leaf, so that other subsystems hear them without including the runner;
    // these names reach the same events.
    static inline engine::Event<>& PointerDown = Signals::PointerEvents::PointerDown;
    static inline engine::Event<engine::Vector3>& PointerUp = Signals::PointerEvents::PointerUp;
    static inline engine::Event<engine::Vector3>& DragBegin = Signals::PointerEvents::DragBegin;
    static inline engine::Event<engine::Vector3>& Dragging = Signals::PointerEvents::Dragging;
    static inline engine::Event<engine::Vector3>& DragEnd = Signals::PointerEvents::DragEnd;

    // While false, no pointer event is raised.
    bool isActive = true;
    // Handed to the event system's multi-touch switch when the controller wakes.
    bool multiTouchEnabled = false;
    // Scene data: the on-screen joystick, absent in scenes without one.
    engine::Ref<FloatingJoystick> joystick;

    // Switches the pointer events and, when there is one, the joystick.
    void Toggle(bool on) override;
    // Null when the scene has no joystick.
    FloatingJoystick* GetJoystick() const;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    // A full-screen, invisible catcher on its own canvas, below every other canvas, carrying the controller.
    static InputController& CreateCatcher(engine::Scene& scene, int sortingOrder = -100);

protected:
    void Awake() override;
};

} // namespace Talvex::Runner

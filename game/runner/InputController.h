// Turns touches on a full-screen catcher into five class-wide pointer events, and switches them off as a whole
// (during loading, after a level completes, during merge animations). Positions are screen pixels (x, y, 0).
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandlers.h"
#include "game/utilities/Singleton.h"

namespace Talvex::Runner {

class InputController : public ZephonUtils::Singleton<InputController>,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler
{
public:
    static inline engine::Event<> PointerDown;
    static inline engine::Event<engine::Vector3> PointerUp;
    static inline engine::Event<engine::Vector3> DragBegin;
    static inline engine::Event<engine::Vector3> Dragging;
    static inline engine::Event<engine::Vector3> DragEnd;

    // While false, no pointer event is raised.
    bool isActive = true;
    bool multiTouchEnabled = false;

    void Toggle(bool on) { isActive = on; }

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

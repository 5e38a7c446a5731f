#include "engine/runtime/UiPointerBridge.h"

#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"

namespace engine {

UiPointerBridge::UiPointerBridge(Engine& engine)
{
    InputSystem& input = engine.GetSystem<InputSystem>();
    EventSystem& ui = engine.GetSystem<EventSystem>();
    _pointer = input.PointerEvents.Subscribe([&ui](const PointerSample& p) {
        PointerInput e;
        e.kind = p.phase == PointerPhase::Down ? PointerInput::Kind::Down
                 : p.phase == PointerPhase::Up ? PointerInput::Kind::Up
                                               : PointerInput::Kind::Move;
        e.pointerId = p.pointerId;
        e.position = p.position;
        e.time = Time::UnscaledTime();
        ui.Push(e);
    });
}

} // namespace engine

/*
 * Forwards each pointer sample to the UI as it is raised; the captured event system must outlive
 * the subscription.
 */
#include "engine/runtime/UiPointerBridge.h"

#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"

namespace engine {

UiPointerBridge::UiPointerBridge(Engine& engine)
{
    InputSystem& input = engine.GetSystem<InputSystem>();
    EventSystem& ui = engine.GetSystem<EventSystem>();
    _pointer = input.PointerEvents.Subscribe([&ui](const PointerSample& p) { ui.Push(p); });
}

} // namespace engine

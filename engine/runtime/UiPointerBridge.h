// Hands the pointer samples of the InputSystem to the UI event system, so that what a finger (or a script) does
// reaches buttons and drag handlers in the same frame. Both systems must exist; the input system must have been
// created first so that it runs first in the input phase.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace engine {

class UiPointerBridge
{
public:
    explicit UiPointerBridge(Engine& engine);

private:
    Subscription _pointer;
};

} // namespace engine

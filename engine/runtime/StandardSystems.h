// The engine's systems as a game runs them, created in the order their frame phases need: input before the UI
// events (so this frame's pointer samples reach the UI this frame, through the bridge), physics, routines, tweens,
// then the event log's flusher. The binary and whole-game tests both start from this.
#pragma once

#include "engine/core/Engine.h"
#include "engine/runtime/UiPointerBridge.h"

#include <optional>

namespace engine {

class StandardSystems
{
public:
    explicit StandardSystems(Engine& engine);

private:
    std::optional<UiPointerBridge> _bridge;
};

} // namespace engine

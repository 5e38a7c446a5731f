// Creates the engine's systems in the order their frame phases need: input before the UI events (so this frame's
// pointer samples reach the UI this frame), physics, routines, tweens, then the event log's flusher.
#pragma once

#include "engine/core/Engine.h"
#include "engine/platform/UiPointerBridge.h"

#include <memory>

namespace app {

class EngineSetup
{
public:
    explicit EngineSetup(engine::Engine& engine);

private:
    std::unique_ptr<engine::UiPointerBridge> _bridge;
};

} // namespace app

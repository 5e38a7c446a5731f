// The debug panel's state in the scene: open or closed (F1 toggles it) over the current engine's DebugOptions and
// the live figures. It draws nothing itself; a front end reads IsOpen, Options() and Figures() each frame and writes
// through the options. Install puts the panel and the development keys' components into a built game scene.
#pragma once

#include "engine/core/Component.h"
#include "game/debug/DebugFigures.h"
#include "game/debug/DebugOptions.h"

namespace engine {
class Scene;
}

namespace Talvex::Debug {

class DebugPanel : public engine::Behaviour
{
public:
    static constexpr char ToggleKey[] = "f1";

    // The panel object ("DebugTools") with the Tab key's button hider over the panel canvas; the options are made
    // and registered here, once per game.
    static DebugPanel& Install(engine::Scene& scene);

    bool IsOpen = false;
    void SetOpen(bool isOpen);

    DebugOptions& Options() const { return DebugOptions::Current(); }
    DebugFigures Figures() const { return DebugFigures::Collect(); }

private:
    void Update() override;
};

} // namespace Talvex::Debug

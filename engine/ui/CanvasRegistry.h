// The enabled canvases of one engine, in the order they were enabled, with the engine's UI raycaster (and its
// reusable buffers). Canvases add and remove themselves as they are enabled and disabled; the static facades
// (Canvas::ActiveCanvases, UiRaycaster::RaycastAll) read the current engine's registry.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/UiRaycaster.h"

#include <vector>

namespace engine {

class Canvas;

class CanvasRegistry final : public EngineSystem
{
public:
    explicit CanvasRegistry(Engine&) {}

    void Add(Canvas& canvas);
    void Remove(const Canvas& canvas);
    void ActiveCanvases(std::vector<Canvas*>& out) const;
    // Lays out what changed under every enabled root canvas.
    void UpdateLayouts();
    UiRaycaster& Raycaster() { return _raycaster; }

    void OnShutdown() override { _canvases.clear(); }

private:
    // Weak handles, so a canvas freed without OnDisable cannot leave a dangling entry.
    std::vector<Ref<Canvas>> _canvases;
    std::vector<Canvas*> _scratch;
    UiRaycaster _raycaster;
};

} // namespace engine

// Finds the UI elements under a screen point, topmost first: screen-space canvases above world-space ones, then by
// sorting order, then by drawing order inside a canvas (children over parents, later siblings over earlier ones);
// between world-space canvases of equal order the nearer hit wins. Inactive objects, disabled graphics and canvases,
// non-targets, groups that do not block raycasts and everything outside an enclosing mask are skipped. Each engine
// has one (in its CanvasRegistry) whose buffers are kept between calls, so a raycast allocates nothing once warm.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"

#include <cstddef>
#include <vector>

namespace engine {

class Canvas;

class UiRaycaster
{
public:
    // Both lay out what changed in the current engine's canvases first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screen);
    static void RaycastAll(Vector2 screen, std::vector<RaycastResult>& out);

    // Results into out (cleared first); canvases are the engine's enabled ones, already laid out.
    void Raycast(Vector2 screen, const std::vector<Canvas*>& canvases, std::vector<RaycastResult>& out);

    // Records of the kept buffers: one hit before sorting, and the keys of one canvas pass.
    struct Candidate
    {
        RaycastResult result;
        bool overlay = false;
        std::size_t pass = 0;
        std::size_t order = 0; // order found, the last tie-breaker
    };
    struct PassKey
    {
        std::size_t pathBegin = 0, pathEnd = 0; // sibling indices from the scene root, in _paths
        float distance = 0.0f;                  // nearest hit in the pass (world space)
    };

private:
    std::vector<Canvas*> _canvases;
    std::vector<Canvas*> _passes;
    std::vector<PassKey> _keys;
    std::vector<int> _paths;
    std::vector<Candidate> _candidates;
};

} // namespace engine

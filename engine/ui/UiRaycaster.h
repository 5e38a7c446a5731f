// Finds the UI elements under a screen point, topmost first: screen-space canvases above world-space ones, then by
// sorting order, then by drawing order inside a canvas (children over parents, later siblings over earlier ones);
// between world-space canvases of equal order the nearer hit wins. Inactive objects, disabled graphics and canvases,
// non-targets, groups that do not block raycasts and everything outside an enclosing mask are skipped.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"

#include <vector>

namespace engine {

class UiRaycaster
{
public:
    // Lays out every canvas first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screen);
    static void RaycastAll(Vector2 screen, std::vector<RaycastResult>& out);
};

} // namespace engine

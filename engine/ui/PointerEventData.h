// What the event system tells pointer handlers: where the pointer is, where it was pressed, what it hit, and which
// objects took the press and the drag. Positions are screen pixels, origin bottom left. Handlers get it for the
// duration of one call; keep values, not the reference.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <cstdint>

namespace engine {

// One UI element under a screen point. Results are ordered topmost first.
struct RaycastResult
{
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas; // the canvas the result is sorted with
    int sortingOrder = 0;
    int depth = 0;         // drawing order inside its canvas: higher is on top
    float distance = 0.0f; // from the camera for world-space canvases, 0 on screen-space ones
    Vector2 screenPosition;
    Vector3 worldPosition;

    bool IsValid() const { return static_cast<bool>(gameObject); }
};

enum class InputButton : std::uint8_t
{
    Left,
    Right,
    Middle
};

struct PointerEventData
{
    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vector2 position;
    Vector2 delta; // since the previous event of this pointer
    Vector2 pressPosition;
    double clickTime = 0.0; // time of the last click (the input's clock)
    int clickCount = 0;     // consecutive clicks less than 0.3 s apart, counted at release
    bool dragging = false;
    bool eligibleForClick = false;
    // A pointer-down handler may clear this to start the drag on the first move (sliders do).
    bool useDragThreshold = true;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerPress;    // the object that took the press (its up and click go there)
    Ref<GameObject> rawPointerPress; // the object hit at the press, handler or not
    Ref<GameObject> pointerDrag;     // the object that takes the drag

    GameObject* PointerCurrentObject() const { return pointerCurrentRaycast.gameObject.Get(); }
};

} // namespace engine

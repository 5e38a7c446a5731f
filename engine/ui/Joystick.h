// An on-screen stick: a press or a drag on this object moves the handle inside the background and sets an input
// vector of length at most 1, zero inside the dead zone. Axis options keep one axis only; snapping turns an axis into
// -1, 0 or 1 by the direction's sector (eight directions when both axes are kept).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>

namespace engine {

class Joystick : public Behaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler
{
public:
    enum class AxisOptions : std::uint8_t
    {
        Both,
        Horizontal,
        Vertical
    };

    // The stick's area; its centre is the rest point and half its size is full deflection.
    Ref<RectTransform> background;
    // A child of the background anchored at its centre; it follows the input.
    Ref<RectTransform> handle;
    // How far the handle travels at full deflection, in background radii.
    float handleRange = 1.0f;
    AxisOptions axisOptions = AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;

    float DeadZone() const { return _deadZone; }
    // Clamped to [0, 1]: the share of the radius in which the input reads zero.
    void SetDeadZone(float deadZone) { _deadZone = Mathf::Clamp01(deadZone); }

    // The input with the axis snapping applied.
    float Horizontal() const;
    float Vertical() const;
    Vector2 Direction() const { return {Horizontal(), Vertical()}; }
    // Without snapping.
    Vector2 Input() const { return _input; }

    // A press counts as the first drag.
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    // Input zero, handle back at the centre.
    void ResetInput();

private:
    float Snap(float value, bool horizontalAxis) const;

    Vector2 _input;
    float _deadZone = 0.0f;
};

} // namespace engine

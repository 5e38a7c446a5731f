/*
 * Converts a pointer position into an input vector relative to the background rect and moves the
 * handle to match. Presses and drags share OnDrag, which stores _input, and a release clears it.
 * Snapping is applied only when an axis is read, so the stored vector stays unsnapped.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

namespace engine {

float Joystick::Horizontal() const
{
    return snapX ? Snap(_input.x, true) : _input.x;
}

float Joystick::Vertical() const
{
    return snapY ? Snap(_input.y, false) : _input.y;
}

float Joystick::Snap(float value, bool horizontalAxis) const
{
    if (value == 0.0f) return 0.0f;
    const float sign = value > 0.0f ? 1.0f : -1.0f;
    if (axisOptions != AxisOptions::Both) return sign;
    // Degrees from straight up, 0..180; each axis owns the three 45-degree sectors around its own directions.
    const float angle = std::acos(Mathf::Clamp(_input.Normalized().y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    // Input (0.6, 0.8) lies about 37 degrees from up, so both axes give 1; (0.2, 0.98) lies about
    // 12 degrees from it, so horizontal gives 0.
    if (horizontalAxis) return (angle < 22.5f || angle > 157.5f) ? 0.0f : sign;
    return (angle > 67.5f && angle < 112.5f) ? 0.0f : sign;
}

void Joystick::OnPointerDown(PointerEventData& eventData)
{
    OnDrag(eventData);
}

void Joystick::OnDrag(PointerEventData& eventData)
{
    RectTransform* area = background.Get();
    if (!area) return;
    Vector2 local;
    if (!area->ScreenPointToLocalPoint(eventData.position, local)) return;
    const Rect rect = area->Rect();
    const Vector2 radius = rect.Size() * 0.5f;
    // Written as negations so that NaN is rejected along with zero before the division.
    if (!(radius.x > 0.0f) || !(radius.y > 0.0f)) return;
    Vector2 input{(local.x - rect.Center().x) / radius.x, (local.y - rect.Center().y) / radius.y};
    if (axisOptions == AxisOptions::Horizontal)
        input.y = 0.0f;
    else if (axisOptions == AxisOptions::Vertical)
        input.x = 0.0f;
    const float magnitude = input.Magnitude();
    // The rest is not rescaled: with a dead zone of 0.2, the input jumps from 0 to just over 0.2.
    if (magnitude <= _deadZone)
        input = Vector2::Zero();
    else if (magnitude > 1.0f)
        input = input / magnitude;
    _input = input;
    if (RectTransform* knob = handle.Get()) {
        knob->SetAnchoredPosition({input.x * radius.x * handleRange, input.y * radius.y * handleRange});
    }
}

void Joystick::OnPointerUp(PointerEventData&)
{
    ResetInput();
}

void Joystick::ResetInput()
{
    _input = Vector2::Zero();
    if (RectTransform* knob = handle.Get()) knob->SetAnchoredPosition(Vector2::Zero());
}

} // namespace engine

/*
 * Places a joystick where the finger lands and hides it on release. Presses are ignored until the
 * level-started signal or Toggle makes it active. An accepted press moves the background, marks
 * the stick as held and passes the event to the Joystick base. Drags need both flags, so they
 * follow only an accepted press.
 */
#include "game/runner/FloatingJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/signals/LevelEvents.h"

namespace Talvex::Runner {

void FloatingJoystick::Start()
{
    SetBackgroundVisible(false);
    _levelStarted = Signals::LevelEvents::Started.Subscribe([this] { _isActive = true; });
}

void FloatingJoystick::OnDisable()
{
    _levelStarted.Reset();
}

void FloatingJoystick::SetBackgroundVisible(bool visible)
{
    if (engine::RectTransform* area = background.Get()) area->GetGameObject().SetActive(visible);
}

void FloatingJoystick::Toggle(bool isActive)
{
    _isActive = isActive;
    if (isActive) return;
    SetBackgroundVisible(false);
    // Switching off in mid-press ends the hold, so the same finger's later drags stay ignored even
    // if the stick is switched on again before it lifts.
    _isHeld = false;
    ResetInput();
}

void FloatingJoystick::OnPointerDown(engine::PointerEventData& eventData)
{
    if (!_isActive) return;
    engine::RectTransform* area = background.Get();
    if (!area) return;
    // Centre the background under the finger, in the plane of its parent's rect.
    engine::Vector3 world;
    const engine::Transform* parent = area->GetTransform().Parent();
    const engine::RectTransform* parentRect =
        parent ? parent->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (parentRect && parentRect->ScreenPointToWorldPoint(eventData.position, world)) {
        // Rect coordinates count from the pivot: a 200 by 100 rect with its pivot in the lower
        // left corner has its centre at (100, 50). Taking that offset away, in world units, puts
        // the middle under the finger.
        const engine::Vector3 pivotToCentre =
            area->GetTransform().TransformVector({area->Rect().Center().x, area->Rect().Center().y, 0.0f});
        area->GetTransform().SetPosition(world - pivotToCentre);
    }
    SetBackgroundVisible(true);
    _isHeld = true;
    // The base gets the event last, when the background is already in its new place.
    Joystick::OnPointerDown(eventData);
}

void FloatingJoystick::OnDrag(engine::PointerEventData& eventData)
{
    if (!_isActive || !_isHeld) return;
    Joystick::OnDrag(eventData);
}

void FloatingJoystick::OnPointerUp(engine::PointerEventData& eventData)
{
    // Release has no active check, so it tidies up even after the stick was switched off.
    SetBackgroundVisible(false);
    _isHeld = false;
    Joystick::OnPointerUp(eventData);
}

} // namespace Talvex::Runner

/*
 * Mirrors the pointer with two graphics that are switched in opposition. The position is polled
 * each frame, while the look changes only on events, whose subscriptions last from OnEnable to
 * OnDisable.
 */
#include "game/debug/legacy/FakeCursor.h"

#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "game/signals/PointerEvents.h"

namespace Talvex::LegacyTutorial {

void FakeCursor::OnEnable()
{
    // Pointer events are not followed while disabled, so each enable starts from the released
    // look.
    ShowPressed(false);
    _pointerDown = Signals::PointerEvents::PointerDown.Subscribe([this] { ShowPressed(true); });
    _pointerUp = Signals::PointerEvents::PointerUp.Subscribe([this](engine::Vector3) { ShowPressed(false); });
}

void FakeCursor::OnDisable()
{
    _pointerDown.Reset();
    _pointerUp.Reset();
}

void FakeCursor::Update()
{
    const engine::Vector2 pointer = engine::Input::MousePosition();
    GetTransform().SetPosition({pointer.x, pointer.y, 0.0f});
}

void FakeCursor::ShowPressed(bool isPressed)
{
    if (_clickedCursor) _clickedCursor->SetActive(isPressed);
    if (_nonClickedCursor) _nonClickedCursor->SetActive(!isPressed);
}

} // namespace Talvex::LegacyTutorial

/*
 * Turns left-button pointer events into clicks and tracks whether the button is held. A click
 * raises the button's own onClick first, then the engine-wide event.
 */
#include "engine/ui/Button.h"

#include "engine/core/EngineLocal.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {
// Kept per engine through EngineLocal, so listeners in one engine do not hear another's buttons.
struct ButtonClicks
{
    Event<Button&> anyClicked;
};
} // namespace

Event<Button&>& Button::AnyClicked()
{
    return EngineLocal<ButtonClicks>::Get().anyClicked;
}

bool Button::IsInteractable() const
{
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Button::OnPointerDown(PointerEventData& eventData)
{
    if (eventData.button != InputButton::Left) return;
    _pressed = IsInteractable();
}

void Button::OnPointerUp(PointerEventData& eventData)
{
    if (eventData.button != InputButton::Left) return;
    _pressed = false;
}

void Button::OnPointerClick(PointerEventData& eventData)
{
    // Interactability is checked again here, since it may have changed after the press.
    if (eventData.button != InputButton::Left || !IsInteractable()) return;
    onClick.Invoke();
    AnyClicked().Invoke(*this); // destruction is deferred, so the button outlives its handlers' frame
}

} // namespace engine

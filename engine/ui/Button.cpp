#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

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
    if (eventData.button != InputButton::Left || !IsInteractable()) return;
    onClick.Invoke();
}

} // namespace engine

/*
 * Turns a button's name into a screen point and queues a finger's press there. FindButton gets the
 * candidates from the scene and asks the event system what lies on top at each one's centre;
 * TapButton hands an accepted centre to TapAt, which writes to the input system. Nothing is kept
 * between calls, so each tap is judged from the scene as it stands.
 */
#include "game/autoplay/ButtonTap.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Talvex::Autoplay {

namespace {

bool IsUnder(const engine::GameObject* object, const engine::GameObject& ancestor)
{
    // The walk starts at the object itself, so a hit on the button or on a child such as its label
    // counts alike; a null object gives false.
    for (; object; object = object->Parent())
        if (object == &ancestor) return true;
    return false;
}

} // namespace

ButtonState FindButton(std::string_view name, engine::Vector2& center)
{
    engine::Scene& scene = engine::Engine::Current().GetScene();
    engine::EventSystem& events = engine::EventSystem::Current();
    for (engine::Button* button : scene.FindObjectsOfType<engine::Button>()) {
        engine::GameObject& object = button->GetGameObject();
        if (object.Name() != name) continue;
        engine::RectTransform* rect = object.GetComponent<engine::RectTransform>();
        if (!rect) continue;
        // Corners 0 and 2 are opposite, so their mean is the middle: (100, 40) and (300, 100) give
        // (200, 70).
        const auto corners = rect->WorldCorners();
        const engine::Vector2 middle{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
        const auto hits = events.RaycastAll(middle);
        if (hits.empty() || !IsUnder(hits.front().gameObject.Get(), object)) continue; // covered or off screen
        // Written only for an accepted button, so Missing leaves the caller's point as it was,
        // while NotInteractable still sets it.
        center = middle;
        return button->IsInteractable() ? ButtonState::Tappable : ButtonState::NotInteractable;
    }
    return ButtonState::Missing;
}

ButtonState TapButton(std::string_view name)
{
    engine::Vector2 center;
    const ButtonState state = FindButton(name, center);
    if (state != ButtonState::Tappable) return state;
    TapAt(center);
    return state;
}

void TapAt(engine::Vector2 point)
{
    engine::InputSystem& input = engine::InputSystem::Current();
    // Both samples share pointer 0 and the point, so the finger does not move between them; Down
    // has to be queued before Up.
    input.QueuePointer({engine::PointerPhase::Down, 0, point});
    input.QueuePointer({engine::PointerPhase::Up, 0, point});
}

} // namespace Talvex::Autoplay

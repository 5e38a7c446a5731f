/*
 * Pointer callbacks arriving on the catcher pass through the isActive gate and go out as the
 * shared static events, so listeners need no reference to this object. Toggle drives that gate and
 * the optional joystick together, which keeps the two in step.
 */
#include "game/runner/InputController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/runner/FloatingJoystick.h"

namespace Talvex::Runner {

namespace {
engine::Vector3 Screen(const engine::PointerEventData& e)
{
    return {e.position.x, e.position.y, 0.0f};
}
} // namespace

void InputController::Awake()
{
    // The override hides the Singleton's own Awake, so it has to be called explicitly.
    Singleton::Awake();
    engine::Input::SetMultiTouchEnabled(multiTouchEnabled);
}

void InputController::Toggle(bool on)
{
    isActive = on;
    if (FloatingJoystick* stick = joystick.Get()) stick->Toggle(on);
}

FloatingJoystick* InputController::GetJoystick() const
{
    return joystick.Get();
}

void InputController::OnPointerDown(engine::PointerEventData&)
{
    // Every callback tests the gate for itself. If input is switched off in mid-drag, the later
    // DragEnd and PointerUp stay silent too, so a listener cannot count on an end for each
    // beginning.
    if (isActive) PointerDown.Invoke();
}

void InputController::OnPointerUp(engine::PointerEventData& e)
{
    if (isActive) PointerUp.Invoke(Screen(e));
}

void InputController::OnBeginDrag(engine::PointerEventData& e)
{
    if (isActive) DragBegin.Invoke(Screen(e));
}

void InputController::OnDrag(engine::PointerEventData& e)
{
    if (isActive) Dragging.Invoke(Screen(e));
}

void InputController::OnEndDrag(engine::PointerEventData& e)
{
    if (isActive) DragEnd.Invoke(Screen(e));
}

InputController& InputController::CreateCatcher(engine::Scene& scene, int sortingOrder)
{
    engine::Scene::BuildScope scope(scene);
    engine::GameObject& root = scene.CreateGameObject("InputCanvas");
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    engine::GameObject& catcher = scene.CreateGameObject("InputCatcher", &root.GetTransform());
    engine::RectTransform& rect = engine::RectTransform::Ensure(catcher);
    // Corner-to-corner anchors with a zero size delta make the rect follow its parent's size.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& image = catcher.AddComponent<engine::Image>();
    image.color = engine::Color::Clear();
    return catcher.AddComponent<InputController>();
}

} // namespace Talvex::Runner

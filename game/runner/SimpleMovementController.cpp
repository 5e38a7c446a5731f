/*
 * Turns the joystick direction into a body move, a model turn and a running animation on each
 * update. A zero direction or a blocked walker skips the first two and stops the animation
 * instead.
 */
#include "game/runner/SimpleMovementController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/runner/FloatingJoystick.h"
#include "game/runner/InputController.h"

namespace Talvex::Runner {

void SimpleMovementController::Awake()
{
    _characterController = GetComponent<engine::CharacterController>();
    _animationController = GetComponent<SimpleAnimationController>();
    // Found, not created: a walker must not bring an input controller (and its multi-touch switch) into a scene.
    if (!joystick) {
        if (InputController* input = GetGameObject().GetScene().FindObjectOfType<InputController>())
            joystick = input->GetJoystick();
    }
}

void SimpleMovementController::Update()
{
    const engine::Joystick* stick = joystick.Get();
    const engine::Vector2 input = stick ? stick->Direction() : engine::Vector2::Zero();
    // Set before the availability check, so a blocked walker still reports moving while the stick
    // is held.
    _isMoving = input.x != 0.0f || input.y != 0.0f;
    // The stick's y becomes z, as the walk is on the ground plane.
    const engine::Vector3 direction{input.x, 0.0f, input.y};
    SimpleAnimationController* animation = _animationController.Get();
    if (direction.SqrMagnitude() == 0.0f || !_isMoveAvailable) {
        if (animation) animation->StopMoveAnimation();
        return;
    }
    // The direction is not normalised: half deflection at speed 5 asks for 2.5.
    if (engine::CharacterController* body = _characterController.Get()) body->SimpleMove(direction * _speed);
    const float length = direction.Magnitude();
    if (engine::Transform* model = _model.Get(); model && length >= 0.00001f) {
        const engine::Quaternion target = engine::Quaternion::LookRotation(direction);
        // At full deflection, rotation speed 6 and a 0.02 s frame, the blend factor is 0.12.
        model->SetRotation(
            engine::Quaternion::Lerp(model->Rotation(), target, length * _rotationSpeed * engine::Time::DeltaTime()));
    }
    if (animation) animation->PlayMoveAnimation();
}

} // namespace Talvex::Runner

// A character that walks where the on-screen joystick points, turning its model towards the walking direction, with
// a ground-following move of its character body.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Joystick.h"
#include "game/runner/SimpleAnimationController.h"

namespace Talvex::Runner {

class SimpleMovementController : public engine::Behaviour
{
public:
    // Scene data.
    float _speed = 5.0f;
    float _rotationSpeed = 6.0f;
    engine::Ref<engine::Transform> _model;
    // When unset, the scene's input controller's joystick is taken when the controller wakes.
    engine::Ref<engine::Joystick> joystick;

    void SetCanMove(bool canMove) { _isMoveAvailable = canMove; }
    bool GetIsMoving() const { return _isMoving; }

private:
    void Awake() override;
    void Update() override;

    bool _isMoveAvailable = true;
    bool _isMoving = false;
    engine::Ref<engine::CharacterController> _characterController;
    engine::Ref<SimpleAnimationController> _animationController;
};

} // namespace Talvex::Runner

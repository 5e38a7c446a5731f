/*
 * Drag events set a swerve that Update turns into smoothed sideways motion, added to smoothed
 * forward motion and gravity in a single character move. LateUpdate ends the swerve once its hold
 * runs out. Tuning comes from MovementDebugController, at start and on each announced change.
 */
#include "game/runner/PlayerMovementController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/runner/InputController.h"
#include "game/runner/MovementDebugController.h"

#include <cmath>

namespace Talvex::Runner {

void PlayerMovementController::Awake()
{
    _characterController = GetComponent<engine::CharacterController>();
}

void PlayerMovementController::Start()
{
    _tuningChanged = MovementDebugController::SpeedValueChangedByDebugger.Subscribe([this] { UpdateControlValues(); });
    // The event reports later changes only, so the values already in place are read once here.
    UpdateControlValues();
    // Replaces any movement speed that was set before Start.
    _movementSpeed = _baseMovementSpeed;
    _dragging = InputController::Dragging.Subscribe([this](engine::Vector3 p) { OnDragging(p); });
}

void PlayerMovementController::OnDisable()
{
    _tuningChanged.Reset();
    _dragging.Reset();
}

void PlayerMovementController::UpdateControlValues()
{
    const MovementDebugController* tuning = MovementDebugController::instance();
    // Without a tuning holder the component's own values stay in use.
    if (!tuning) return;
    _horizontalSmoothingTime = tuning->GetHorizontalSmoothingTime();
    _horizontalMoveSpeed = tuning->GetHorizontanMoveSpeed();
    _swerveBehaviour = SwerveBehaviour(1.0f, tuning->GetMaxSwerveAmount());
}

void PlayerMovementController::OnDragging(engine::Vector3 mousePosition)
{
    _lastSwerveInput = _swerveBehaviour.GetAmountToSwerve(mousePosition);
    _tookInputRecently = true;
    // Each drag event pushes the deadline on: one at game time 1.00 holds its swerve until 1.05.
    _inputDeadline = engine::Time::GameTime() + double(SwerveHoldSeconds);
    _inputFrame = engine::Time::FrameCount();
}

void PlayerMovementController::LateUpdate()
{
    // The tolerance of the routine runner's clock, so the hold ends on the frame a timed wait would.
    constexpr double kClockTolerance = 1e-7;
    if (_tookInputRecently && engine::Time::FrameCount() > _inputFrame &&
        engine::Time::GameTime() + kClockTolerance >= _inputDeadline)
        _tookInputRecently = false;
}

bool PlayerMovementController::LeavesLane(float x, float sideways) const
{
    // With a limit of 4 and x = 4.2, a swerve of 0.5 is refused and -0.5 passes. This takes the
    // runner's right to point along +x.
    return (x > _xLimit && sideways > 0.0f) || (x < -_xLimit && sideways < 0.0f);
}

engine::Vector3 PlayerMovementController::GetConstrainedMotion(engine::Vector3 motionVector,
                                                               engine::Vector3 position) const
{
    if (LeavesLane(position.x, motionVector.x)) motionVector.x = 0.0f;
    return motionVector;
}

void PlayerMovementController::Update()
{
    if (!_isMovementActive) return;
    engine::Transform& t = GetTransform();
    float swerve = CurrentSwerve();
    // Back towards the lane is always allowed.
    if (LeavesLane(t.Position().x, swerve)) swerve = 0.0f;

    const float dt = engine::Time::DeltaTime();
    const engine::Vector3 horizontalTarget = t.Right() * (swerve * _horizontalMoveSpeed);
    // SmoothDamp keeps its rate of change in _horizontalVelocity between frames, so the forward
    // motion needs a separate one.
    _horizontalMovement = engine::Vector3::SmoothDamp(_horizontalMovement, horizontalTarget, _horizontalVelocity,
                                                      _horizontalSmoothingTime, INFINITY, dt);
    const engine::Vector3 forwardTarget = t.Forward() * _movementSpeed;
    _forwardMovement = engine::Vector3::SmoothDamp(_forwardMovement, forwardTarget, _forwardVelocity,
                                                   _forwardSmoothingTime, INFINITY, dt);

    engine::CharacterController* body = _characterController.Get();
    if (!body) return;
    // On the ground the fall speed restarts at one frame's worth instead of building up. With
    // gravity -8 and a 0.02 s frame it is -0.16, then -0.32 in the first frame off the ground.
    if (body->IsGrounded())
        _gravitationalVelocity = _gravityPower * dt;
    else
        _gravitationalVelocity += _gravityPower * dt;
    body->Move((_forwardMovement + _horizontalMovement + t.Up() * _gravitationalVelocity) * dt);
}

} // namespace Talvex::Runner

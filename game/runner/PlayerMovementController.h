// Moves the runner: always forward at its movement speed, and sideways by the horizontal travel of the finger's
// drag events, within a lane of half-width _xLimit around x = 0. Both motions are smoothed towards their targets;
// a swerve lasts only 0.05 s after the last drag event, so the runner stops drifting soon after the finger stops.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/CharacterController.h"
#include "game/runner/SwerveBehaviour.h"

#include <cstdint>

namespace Talvex::Runner {

class PlayerMovementController : public engine::Behaviour
{
public:
    // How long a drag event keeps its swerve alive, in seconds of game time.
    static constexpr float SwerveHoldSeconds = 0.05f;

    // Scene data. _horizontalMoveSpeed and _horizontalSmoothingTime are replaced by the live tuning at start.
    float _baseMovementSpeed = 3.0f;
    float _horizontalMoveSpeed = 3.0f;
    float _horizontalSmoothingTime = 0.13f;
    float _forwardSmoothingTime = 0.17f;
    float _gravityPower = -8.0f;
    float _xLimit = 4.0f;

    void SetMovementActive(bool isActive) { _isMovementActive = isActive; }
    bool IsMovementActive() const { return _isMovementActive; }
    void SetMovementSpeed(float movementSpeed) { _movementSpeed = movementSpeed; }
    // Base plus the change; not cumulative.
    void ChangeMovementSpeed(float speedChange) { _movementSpeed = _baseMovementSpeed + speedChange; }
    void ResetMovementSpeed() { _movementSpeed = _baseMovementSpeed; }
    // The base speed, not the current one.
    float GetMovementSpeed() const { return _baseMovementSpeed; }
    float GetCurrentMovementSpeed() const { return _movementSpeed; }
    // The motion with its x zeroed when it would carry a runner at position further out of the lane.
    engine::Vector3 GetConstrainedMotion(engine::Vector3 motionVector, engine::Vector3 position) const;
    // Re-reads the live tuning; the new swerve measure starts again from pointer position 0.
    void UpdateControlValues();

    // The current smoothed velocities and swerve state.
    engine::Vector3 HorizontalMovement() const { return _horizontalMovement; }
    engine::Vector3 ForwardMovement() const { return _forwardMovement; }
    float GravitationalVelocity() const { return _gravitationalVelocity; }
    float LastSwerveInput() const { return _lastSwerveInput; }
    bool TookInputRecently() const { return _tookInputRecently; }
    // What this frame's sideways target is made of: the held swerve, or 0.
    float CurrentSwerve() const { return _tookInputRecently ? _lastSwerveInput : 0.0f; }

private:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

    void LateUpdate() override;

    void OnDragging(engine::Vector3 mousePosition);
    bool LeavesLane(float x, float sideways) const;

    float _movementSpeed = 3.0f;
    bool _isMovementActive = false;
    engine::Ref<engine::CharacterController> _characterController;
    engine::Vector3 _horizontalMovement;
    engine::Vector3 _forwardMovement;
    engine::Vector3 _horizontalVelocity;
    engine::Vector3 _forwardVelocity;
    float _gravitationalVelocity = 0.0f;
    bool _tookInputRecently = false;
    float _lastSwerveInput = 0.0f;
    // The hold of the last drag event: it ends at the first routine pass of a later frame whose game time has
    // reached the deadline, the moment a timer routine started by the drag would end (LateUpdate follows that
    // pass). A deadline in place of a routine restarted per drag event, so a moving finger allocates nothing.
    double _inputDeadline = 0.0;
    std::int64_t _inputFrame = 0;
    SwerveBehaviour _swerveBehaviour{1.0f, 1.2f};
    engine::Subscription _tuningChanged;
    engine::Subscription _dragging;
};

} // namespace Talvex::Runner

// A body that makes the colliders on its object and below it move as one. Dynamic bodies are integrated in the fixed
// step (gravity, forces, drag) and pushed out of solid colliders; kinematic bodies follow their transform. Forces and
// impulses are queued and take effect at the next fixed step (velocity reads change only then). Disabling the
// component takes the body out of the simulation (its colliders count as static until it is enabled again).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

enum class ForceMode : std::uint8_t
{
    Force,          // mass-dependent, over the step
    Acceleration,   // mass-independent, over the step
    Impulse,        // mass-dependent, at once
    VelocityChange, // mass-independent, at once
};

class Rigidbody : public Behaviour
{
public:
    Rigidbody();

    float Mass() const { return _mass; }
    // Refused (kept) below 1e-7, where the inverse would blow up.
    void SetMass(float mass);
    float Drag() const { return _drag; }
    void SetDrag(float drag) { _drag = drag < 0.0f ? 0.0f : drag; }
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag) { _angularDrag = drag < 0.0f ? 0.0f : drag; }
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    // Contacts do not turn bodies; with this set, forces at a position and torques do not either.
    bool FreezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze) { _freezeRotation = freeze; }

    Vector3 Velocity() const { return _velocity; }
    void SetVelocity(Vector3 v);
    // Radians per second about the world axes.
    Vector3 AngularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(Vector3 w);
    // Mass-normalised kinetic energy below which a body at rest falls asleep.
    float SleepThreshold() const { return _sleepThreshold; }
    void SetSleepThreshold(float threshold) { _sleepThreshold = threshold < 0.0f ? 0.0f : threshold; }

    Vector3 Position() const;
    Quaternion Rotation() const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // The force also turns the body about its position (its centre of mass).
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // Moves the body to position (rotation) at the next fixed step; a kinematic body gets the velocity of that move.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    bool IsSleeping() const { return _sleeping; }
    void Sleep();
    void WakeUp();

private:
    void OnEnable() final;
    void OnDisable() final;
    float InverseInertia() const;

    friend class PhysicsWorld;

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    float _sleepThreshold = 0.005f;
    bool _useGravity = true;
    bool _isKinematic = false;
    bool _freezeRotation = false;

    Vector3 _velocity;
    Vector3 _angularVelocity;

    // Queued until the next fixed step.
    Vector3 _force; // mass * acceleration
    Vector3 _angularAcceleration;
    Vector3 _velocityChange;
    Vector3 _angularVelocityChange;
    Vector3 _moveTarget;
    Quaternion _rotateTarget;
    bool _movePending = false;
    bool _rotatePending = false;

    // Simulation state.
    std::uint64_t _sequence;
    bool _registered = false;
    bool _sleeping = false;
    int _quietSteps = 0;
    std::uint32_t _writtenPoseVersion = 0;
    bool _hasWrittenPose = false;
    Vector3 _lastPosition;
    bool _hasLastPosition = false;
    Vector3 _kinematicVelocity;
    Vector3 _pseudoVelocity;
};

} // namespace engine

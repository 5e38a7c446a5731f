/*
 * Keeps the settings and motion state of a body and queues what is asked of it until PhysicsWorld,
 * a friend, consumes it in the fixed step. Forces add up in _force and _velocityChange, torques in
 * their angular counterparts, and move targets wait behind pending flags. Calls that change the
 * motion also wake the body, since a sleeping one would otherwise not respond. Enabling and
 * disabling the component adds it to and removes it from the world.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>
#include <string>

namespace engine {

namespace {
std::uint64_t g_nextBodySequence = 1;
} // namespace

// Numbers bodies in the order they are constructed, starting at 1.
Rigidbody::Rigidbody() : _sequence(g_nextBodySequence++) {}

void Rigidbody::SetMass(float mass)
{
    // Written as a negated comparison so that NaN is refused too; infinity passes it and needs its
    // own check.
    if (!(mass >= 1e-7f) || std::isinf(mass)) {
        Log::Error("Rigidbody: mass " + std::to_string(mass) + " on '" + Name() +
                   "' is not a positive finite value; kept " + std::to_string(_mass));
        return;
    }
    _mass = mass;
}

void Rigidbody::SetUseGravity(bool use)
{
    // Setting the same value again must not wake a sleeping body.
    if (_useGravity == use) return;
    _useGravity = use;
    WakeUp();
}

void Rigidbody::SetIsKinematic(bool kinematic)
{
    if (_isKinematic == kinematic) return;
    _isKinematic = kinematic;
    // The position and velocity tracked in the previous mode must not carry over into the new one.
    _hasLastPosition = false;
    _kinematicVelocity = Vector3::Zero();
    WakeUp();
}

void Rigidbody::SetVelocity(Vector3 v)
{
    _velocity = v;
    WakeUp();
}

void Rigidbody::SetAngularVelocity(Vector3 w)
{
    _angularVelocity = w;
    WakeUp();
}

Vector3 Rigidbody::Position() const
{
    return GetTransform().Position();
}

Quaternion Rigidbody::Rotation() const
{
    return GetTransform().Rotation();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode)
{
    // A zero force returns early, so calling this each frame with no force lets the body sleep.
    if (force == Vector3::Zero()) return;
    switch (mode) {
    case ForceMode::Force:
        _force += force;
        break;
    case ForceMode::Acceleration:
        // _force holds mass times acceleration: at mass 2, an acceleration of 3 adds 6.
        _force += force * _mass;
        break;
    case ForceMode::Impulse:
        // Divided by the mass at the time of the call: an impulse of 6 on mass 2 adds 3 to the
        // velocity.
        _velocityChange += force / _mass;
        break;
    case ForceMode::VelocityChange:
        _velocityChange += force;
        break;
    }
    WakeUp();
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode)
{
    if (torque == Vector3::Zero() || _freezeRotation) return;
    switch (mode) {
    case ForceMode::Force:
        _angularAcceleration += torque * InverseInertia();
        break;
    case ForceMode::Acceleration:
        _angularAcceleration += torque;
        break;
    case ForceMode::Impulse:
        _angularVelocityChange += torque * InverseInertia();
        break;
    case ForceMode::VelocityChange:
        _angularVelocityChange += torque;
        break;
    }
    WakeUp();
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode)
{
    AddForce(force, mode);
    if (_freezeRotation) return;
    // The mass-independent modes scale by the mass first, so the turn matches the linear change they give.
    const bool massIndependent = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    const Vector3 torque = Vector3::Cross(position - Position(), massIndependent ? force * _mass : force);
    const bool overStep = mode == ForceMode::Force || mode == ForceMode::Acceleration;
    // The mass is already in the torque, so AddTorque must get a mass-dependent mode to divide it
    // out again. At mass 2, an acceleration (0, 3, 0) applied at offset (1, 0, 0) gives the torque
    // (0, 0, 6).
    AddTorque(torque, overStep ? ForceMode::Force : ForceMode::Impulse);
}

float Rigidbody::InverseInertia() const
{
    // A solid sphere as large as the first collider on the object: contacts never turn bodies, so only explicit
    // torques use this, and a plausible scalar is all they need.
    float radius = 0.5f;
    if (const Collider* c = GetGameObject().GetComponent<Collider>()) {
        const Vector3 e = c->GetBounds().Extents();
        // The floor keeps the division below finite for a collider of zero size. Without a
        // collider, radius 0.5 and mass 1 give 1 / (0.4 * 0.25) = 10.
        radius = std::fmax(1e-3f, std::fmax(e.x, std::fmax(e.y, e.z)));
    }
    return 1.0f / (0.4f * _mass * radius * radius);
}

void Rigidbody::MovePosition(Vector3 position)
{
    // A second call before the step replaces the first target.
    _moveTarget = position;
    _movePending = true;
    WakeUp();
}

void Rigidbody::MoveRotation(Quaternion rotation)
{
    _rotateTarget = rotation.Normalized();
    _rotatePending = true;
    WakeUp();
}

// Clears the velocities but leaves queued forces and move targets in place.
void Rigidbody::Sleep()
{
    _sleeping = true;
    _quietSteps = 0;
    _velocity = Vector3::Zero();
    _angularVelocity = Vector3::Zero();
}

void Rigidbody::WakeUp()
{
    _sleeping = false;
    _quietSteps = 0;
}

void Rigidbody::OnEnable()
{
    GetGameObject().GetScene().GetEngine().GetSystem<PhysicsWorld>().AddBody(*this);
}

void Rigidbody::OnDisable()
{
    // Looks the world up without requiring it, as it may no longer exist when the body is
    // disabled.
    if (auto* world = GetGameObject().GetScene().GetEngine().FindSystem<PhysicsWorld>()) world->RemoveBody(*this);
}

} // namespace engine

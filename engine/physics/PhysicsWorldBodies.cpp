// The dynamics of PhysicsWorld's step: forces and queued moves applied to the bodies, contacts solved by sequential
// impulses with friction and a positional correction, then integration and sleep. Run from Step, in that order.
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/NarrowPhase.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Penetration left alone, and the share of the rest removed per step (without adding velocity).
constexpr float kPenetrationSlop = 0.005f;
constexpr float kCorrectionRate = 0.4f;
constexpr float kFriction = 0.6f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 4;
// 0.4 s at 50 Hz of low energy before a body sleeps.
constexpr int kStepsToSleep = 20;
} // namespace

void PhysicsWorld::PrepareBodies(float dt)
{
    for (std::size_t i = 0; i < _bodies.size();) {
        Rigidbody* b = _bodies[i].ref.Get();
        if (!b) {
            // Freed without OnDisable (cannot happen through the scene); forget it.
            _bodies.erase(_bodies.begin() + std::ptrdiff_t(i));
            ++_bodyLinkVersion;
            continue;
        }
        ++i;
        Transform& t = b->GetTransform();
        b->_pseudoVelocity = Vector3::Zero();
        if (b->_movePending && b->_rotatePending)
            t.SetPositionAndRotation(b->_moveTarget, b->_rotateTarget);
        else if (b->_movePending)
            t.SetPosition(b->_moveTarget);
        else if (b->_rotatePending)
            t.SetRotation(b->_rotateTarget);
        b->_movePending = b->_rotatePending = false;

        if (b->_isKinematic) {
            const Vector3 p = t.Position();
            b->_kinematicVelocity = b->_hasLastPosition ? (p - b->_lastPosition) / dt : Vector3::Zero();
            b->_lastPosition = p;
            b->_hasLastPosition = true;
            b->_force = b->_angularAcceleration = b->_velocityChange = b->_angularVelocityChange = Vector3::Zero();
            continue;
        }
        // Moved by someone else since the last step: whatever it rested on may be gone.
        if (b->_hasWrittenPose && t.PoseVersion() != b->_writtenPoseVersion) b->WakeUp();
        if (b->_sleeping) continue;

        Vector3 v = b->_velocity + b->_velocityChange + b->_force * (dt / b->_mass);
        if (b->_useGravity) v += _gravity * dt;
        v *= 1.0f / (1.0f + b->_drag * dt);
        b->_velocity = v;
        if (!b->_freezeRotation) {
            Vector3 w = b->_angularVelocity + b->_angularVelocityChange + b->_angularAcceleration * dt;
            w *= 1.0f / (1.0f + b->_angularDrag * dt);
            b->_angularVelocity = w;
        } else {
            b->_angularVelocity = Vector3::Zero();
        }
        b->_force = b->_angularAcceleration = b->_velocityChange = b->_angularVelocityChange = Vector3::Zero();
    }
}

void PhysicsWorld::SolveContacts(float dt)
{
    // Sleeping bodies wake when something that is really moving touches them: an awake body that was not at rest
    // last step, or a kinematic, static or character collider that moved. An awake body settling next to a sleeper
    // leaves it asleep, so neighbours can fall asleep one after the other.
    auto stirring = [](const Proxy& p) {
        if (p.kind == Kind::Dynamic) return !p.body->_sleeping && p.body->_quietSteps == 0;
        return p.moved;
    };
    for (const Candidate& c : _contactCandidates) {
        const Proxy& a = _proxies[c.a];
        const Proxy& b = _proxies[c.b];
        const bool aSleeps = a.kind == Kind::Dynamic && a.body->_sleeping;
        const bool bSleeps = b.kind == Kind::Dynamic && b.body->_sleeping;
        if (aSleeps && stirring(b)) a.body->WakeUp();
        if (bSleeps && stirring(a)) b.body->WakeUp();
    }

    _contacts.clear();
    for (const Candidate& c : _contactCandidates) {
        const Proxy* pa = &_proxies[c.a];
        const Proxy* pb = &_proxies[c.b];
        auto awake = [](const Proxy* p) { return p->kind == Kind::Dynamic && !p->body->_sleeping; };
        // a is an awake dynamic body; a sleeping b holds still like a static collider.
        if (!awake(pa)) std::swap(pa, pb);
        if (!awake(pa)) continue;
        Rigidbody* ra = pa->body;
        Rigidbody* rb = awake(pb) ? pb->body : nullptr;
        Vector3 other;
        if (pb->kind == Kind::Kinematic)
            other = pb->body->_kinematicVelocity;
        else if (pb->kind == Kind::Character)
            other = static_cast<const CharacterController*>(pb->collider)->_stepVelocity;
        const Vector3 vb = rb ? rb->_velocity : other;
        const float margin = ContactOffset + (ra->_velocity - vb).Magnitude() * dt;
        Contact contact;
        if (!geometry::ComputeContact(pa->collider->_shape, pb->collider->_shape, margin, contact)) continue;
        ContactConstraint k;
        k.a = ra;
        k.b = rb;
        k.otherVelocity = other;
        k.normal = contact.normal;
        k.separation = contact.separation;
        k.inverseMassA = 1.0f / ra->_mass;
        k.inverseMassB = rb ? 1.0f / rb->_mass : 0.0f;
        k.normalMass = 1.0f / (k.inverseMassA + k.inverseMassB);
        k.normalImpulse = 0.0f;
        k.pseudoImpulse = 0.0f;
        k.tangentImpulse = Vector3::Zero();
        _contacts.push_back(k);
    }

    for (int iteration = 0; iteration < kVelocityIterations; ++iteration) {
        for (ContactConstraint& k : _contacts) {
            const Vector3 n = k.normal;
            Vector3 vb = k.b ? k.b->_velocity : k.otherVelocity;
            Vector3 relative = k.a->_velocity - vb;
            // A gap may close within the step but not more; touching or penetrating contacts stop approach.
            const float target = k.separation > 0.0f ? -k.separation / dt : 0.0f;
            const float vn = Vector3::Dot(relative, n);
            const float accumulated = std::fmax(k.normalImpulse + (target - vn) * k.normalMass, 0.0f);
            const float dj = accumulated - k.normalImpulse;
            k.normalImpulse = accumulated;
            k.a->_velocity += n * (dj * k.inverseMassA);
            if (k.b) k.b->_velocity -= n * (dj * k.inverseMassB);

            vb = k.b ? k.b->_velocity : k.otherVelocity;
            relative = k.a->_velocity - vb;
            const Vector3 tangential = relative - n * Vector3::Dot(relative, n);
            Vector3 tangent = k.tangentImpulse - tangential * k.normalMass;
            const float limit = kFriction * k.normalImpulse;
            const float length = tangent.Magnitude();
            if (length > limit) tangent = length > 0.0f ? tangent * (limit / length) : Vector3::Zero();
            const Vector3 dt2 = tangent - k.tangentImpulse;
            k.tangentImpulse = tangent;
            k.a->_velocity += dt2 * k.inverseMassA;
            if (k.b) k.b->_velocity -= dt2 * k.inverseMassB;
        }
    }
    // Penetration is removed through a separate velocity that moves the bodies but is not kept.
    for (int iteration = 0; iteration < kPositionIterations; ++iteration) {
        for (ContactConstraint& k : _contacts) {
            if (k.separation >= -kPenetrationSlop) continue;
            const Vector3 vb = k.b ? k.b->_pseudoVelocity : Vector3::Zero();
            const float vn = Vector3::Dot(k.a->_pseudoVelocity - vb, k.normal);
            const float target = kCorrectionRate * (-k.separation - kPenetrationSlop) / dt;
            const float accumulated = std::fmax(k.pseudoImpulse + (target - vn) * k.normalMass, 0.0f);
            const float dj = accumulated - k.pseudoImpulse;
            k.pseudoImpulse = accumulated;
            k.a->_pseudoVelocity += k.normal * (dj * k.inverseMassA);
            if (k.b) k.b->_pseudoVelocity -= k.normal * (dj * k.inverseMassB);
        }
    }
}

void PhysicsWorld::IntegrateBodies(float dt)
{
    for (auto& e : _bodies) {
        Rigidbody* b = e.ref.Get();
        if (!b || b->_isKinematic || b->_sleeping) continue;
        Transform& t = b->GetTransform();
        const Vector3 position = t.Position() + (b->_velocity + b->_pseudoVelocity) * dt;
        const Vector3 w = b->_angularVelocity;
        const float speed = w.Magnitude();
        if (speed > 1e-9f) {
            const Quaternion turn = Quaternion::AngleAxis(speed * dt * Mathf::Rad2Deg, w / speed);
            t.SetPositionAndRotation(position, (turn * t.Rotation()).Normalized());
        } else {
            t.SetPosition(position);
        }
        b->_writtenPoseVersion = t.PoseVersion();
        b->_hasWrittenPose = true;

        const float energy = 0.5f * (b->_velocity.SqrMagnitude() + w.SqrMagnitude());
        if (energy < b->_sleepThreshold) {
            if (++b->_quietSteps >= kStepsToSleep) b->Sleep();
        } else {
            b->_quietSteps = 0;
        }
    }
}

} // namespace engine

#include "engine/physics/CharacterController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/NarrowPhase.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

namespace engine {

namespace {
// Contacts shallower than this are touching, not blocking: resting on ground must not stop a walk.
constexpr float kTouchTolerance = 1e-5f;
// Normals flatter than this (|y|) are walls.
constexpr float kWallY = 0.05f;
constexpr int kMaxSlices = 64;
constexpr int kMaxIterations = 4;

// How far up a sphere of radius r must move to clear the point it touches with normal n at depth: exact for a point
// or an edge, and equal to depth / n.y to first order on a plane, so it never overshoots on rounded edges.
float VerticalPush(float depth, float ny, float r)
{
    const float dist = std::fmax(r - depth, 0.0f);
    const float under = r * r - dist * dist * (1.0f - ny * ny);
    return std::fmax(0.0f, std::sqrt(std::fmax(under, 0.0f)) - dist * ny);
}

// A contact on an edge of a box whose adjacent top face is walkable: the foot is on that face's rim.
bool OnWalkableFace(const Collider& c, Vector3 point, float cosSlope)
{
    const Shape& s = c.WorldShape();
    if (s.type != ShapeType::Box) return false;
    const Vector3 local = s.box.ToLocal(point);
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(local[i]) < s.box.halfExtents[i] - 1e-3f) continue;
        const Vector3 faceNormal = local[i] >= 0.0f ? s.box.axes[i] : -s.box.axes[i];
        if (faceNormal.y >= cosSlope - 1e-4f) return true;
    }
    return false;
}
} // namespace

CharacterController::CharacterController()
{
    _isCharacter = true;
}

void CharacterController::SetCenter(Vector3 center)
{
    _center = center;
    MarkShapeDirty();
}

void CharacterController::SetRadius(float radius)
{
    _radius = radius < 0.0f ? 0.0f : radius;
    MarkShapeDirty();
}

void CharacterController::SetHeight(float height)
{
    _height = height < 0.0f ? 0.0f : height;
    MarkShapeDirty();
}

Shape CharacterController::ComputeWorldShape(const Transform& transform) const
{
    // Always upright, whatever the object's rotation.
    const Vector3 s = transform.LossyScale();
    const float radius = _radius * std::fmax(std::fabs(s.x), std::fabs(s.z));
    const float half = std::fmax(0.0f, _height * std::fabs(s.y) * 0.5f - radius);
    const Vector3 c = _center == Vector3::Zero() ? transform.Position() : transform.TransformPoint(_center);
    return Capsule{c - Vector3::Up() * half, c + Vector3::Up() * half, radius};
}

CollisionFlags CharacterController::Move(Vector3 motion)
{
    if (!IsActiveAndEnabled()) {
        Log::Error("CharacterController: Move called on '" + Name() + "' while it is disabled or inactive");
        return CollisionFlags::None;
    }
    if (motion.Magnitude() < _minMoveDistance) {
        _flags = CollisionFlags::None;
        _velocity = Vector3::Zero();
        return _flags;
    }
    PhysicsWorld& world = GetGameObject().GetScene().GetEngine().GetSystem<PhysicsWorld>();
    Capsule probe = WorldShape().capsule;
    probe.radius += _skinWidth;

    const Vector3 horizontal{motion.x, 0.0f, motion.z};
    const bool stepping = _stepOffset > 0.0f && horizontal.SqrMagnitude() > 0.0f && IsGrounded();
    const float rise = std::fmax(motion.y, 0.0f);

    // Everything the move could touch, found once.
    Bounds region = geometry::ComputeBounds(Shape(probe));
    const Vector3 reach = Vector3::Up() * (rise + (stepping ? _stepOffset : 0.0f));
    region = region.Encapsulated(region.Translated(motion)).Encapsulated(region.Translated(reach));
    world.GatherSolids(region.Expanded(probe.radius + 0.1f), GetGameObject().Layer(), GetGameObject(), _candidates);

    // Up (rise plus the step lift), across, then down (fall plus what the lift gained), as character bodies do, so
    // low steps are climbed and walking off a ledge ends in the air. A lift that does not end on walkable ground is
    // undone and the move made again without it; otherwise lifting against an edge each frame would climb it.
    CollisionFlags flags = CollisionFlags::None;
    Vector3 offset;
    _upwardMove = rise > 0.0f;
    const float step = stepping ? _stepOffset : 0.0f;
    const float foot = probe.a.y - probe.radius;
    auto attempt = [&](float lift) {
        flags = CollisionFlags::None;
        offset = Vector3::Zero();
        _landed = false;
        // A stepped move may only land on what the step could reach.
        _landingCeiling = lift > 0.0f ? foot + lift + 1e-3f : INFINITY;
        const float lifted = Sweep(Pass::Up, Vector3::Up() * (rise + lift), probe, offset, flags);
        Sweep(Pass::Side, horizontal, probe, offset, flags);
        const float fall = std::fmax(-motion.y, 0.0f) + std::fmin(lift, lifted);
        Sweep(Pass::Down, Vector3::Down() * fall, probe, offset, flags);
        return _landed;
    };
    if (!attempt(step) && step > 0.0f) attempt(0.0f);
    _candidates.clear();

    Transform& t = GetTransform();
    if (offset != Vector3::Zero()) t.SetPosition(t.Position() + offset);
    const float dt = Time::DeltaTime();
    _velocity = dt > 0.0f ? offset / dt : Vector3::Zero();
    _flags = flags;
    return flags;
}

bool CharacterController::SimpleMove(Vector3 speed)
{
    const float dt = Time::DeltaTime();
    const Vector3 gravity = GetGameObject().GetScene().GetEngine().GetSystem<PhysicsWorld>().Gravity();
    if (IsGrounded()) _fallSpeed = 0.0f;
    _fallSpeed += gravity.y * dt;
    Move(Vector3{speed.x * dt, _fallSpeed * dt, speed.z * dt});
    return IsGrounded();
}

float CharacterController::Sweep(Pass pass, Vector3 delta, const Capsule& probe, Vector3& offset, CollisionFlags& flags)
{
    const float length = delta.Magnitude();
    if (!(length > 0.0f)) return 0.0f;
    const float slice = std::fmax(probe.radius * 0.5f, 1e-3f);
    const int slices = std::min(kMaxSlices, std::max(1, int(std::ceil(length / slice))));
    const Vector3 d = delta / float(slices);
    const Vector3 start = offset;
    for (int i = 0; i < slices; ++i) {
        offset += d;
        if (Depenetrate(pass, probe, offset, flags)) break;
    }
    return std::fmax(0.0f, Vector3::Dot(offset - start, delta / length));
}

bool CharacterController::Depenetrate(Pass pass, const Capsule& probe, Vector3& offset, CollisionFlags& flags)
{
    const float cosSlope = std::cos(_slopeLimit * Mathf::Deg2Rad);
    bool stop = false;
    for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
        bool pushed = false;
        for (const Collider* other : _candidates) {
            const Capsule at{probe.a + offset, probe.b + offset, probe.radius};
            Contact contact;
            if (!geometry::ComputeContact(Shape(at), other->WorldShape(), 0.0f, contact)) continue;
            if (contact.separation > -kTouchTolerance) continue;
            const float depth = -contact.separation;
            const Vector3 n = contact.normal;
            const bool floorLike = n.y > kWallY;
            bool walkable = floorLike && n.y >= cosSlope - 1e-4f;
            if (pass == Pass::Down && floorLike) {
                if (!walkable) walkable = OnWalkableFace(*other, contact.point, cosSlope);
                if (contact.point.y > _landingCeiling) walkable = false;
            }

            // What the character stands on is settled by the down pass alone; the lift's own ceiling is no hit.
            if (n.y < -kWallY) {
                if (pass != Pass::Up || _upwardMove) flags = flags | CollisionFlags::Above;
            } else if (!floorLike || (pass == Pass::Side && !walkable)) {
                flags = flags | CollisionFlags::Sides;
            } else if (pass == Pass::Down) {
                flags = flags | CollisionFlags::Below;
            }

            if (walkable && pass != Pass::Up) {
                // Straight up, so standing on a slope does not slide and walking up one keeps its pace.
                offset.y += VerticalPush(depth, n.y, probe.radius);
                if (pass == Pass::Down) stop = _landed = true;
            } else if (pass == Pass::Side && floorLike) {
                // Too steep to walk: a wall, pushed out sideways only.
                const Vector3 side{n.x, 0.0f, n.z};
                const float h = side.Magnitude();
                offset += h > 1e-3f ? side / h * (depth / h) : n * depth;
            } else {
                offset += n * depth;
                if (pass == Pass::Up && n.y < -kWallY) stop = true;
            }
            pushed = true;
        }
        if (!pushed) break;
    }
    return stop;
}

} // namespace engine

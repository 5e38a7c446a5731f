// A character body: an upright capsule moved only by Move/SimpleMove, sliding along solid colliders (triggers are
// ignored), climbing steps up to the step offset and walkable slopes up to the slope limit. It keeps skinWidth of
// clearance from what it touches. It is also a collider of its own and counts as a body for triggers.
#pragma once

#include "engine/physics/Collider.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class CollisionFlags : std::uint8_t
{
    None = 0,
    Sides = 1,
    Above = 2,
    Below = 4,
};
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b)
{
    return CollisionFlags(std::uint8_t(a) | std::uint8_t(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b)
{
    return CollisionFlags(std::uint8_t(a) & std::uint8_t(b));
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag)
{
    return (std::uint8_t(flags) & std::uint8_t(flag)) != 0;
}

class CharacterController final : public Collider
{
public:
    CharacterController();

    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center);
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    // Full height including both caps.
    float Height() const { return _height; }
    void SetHeight(float height);
    // Degrees; steeper ground is treated as a wall.
    float SlopeLimit() const { return _slopeLimit; }
    void SetSlopeLimit(float degrees) { _slopeLimit = Mathf::Clamp(degrees, 0.0f, 90.0f); }
    float StepOffset() const { return _stepOffset; }
    void SetStepOffset(float offset) { _stepOffset = offset < 0.0f ? 0.0f : offset; }
    float SkinWidth() const { return _skinWidth; }
    void SetSkinWidth(float width) { _skinWidth = width < 0.0f ? 0.0f : width; }
    // Shorter moves are not made at all.
    float MinMoveDistance() const { return _minMoveDistance; }
    void SetMinMoveDistance(float distance) { _minMoveDistance = distance < 0.0f ? 0.0f : distance; }

    // Moves by motion (world units) with collisions; returns what was touched on the way.
    CollisionFlags Move(Vector3 motion);
    // Ground-following move: speed in units per second (its y is ignored), with the world's gravity accumulated
    // while airborne. Uses the current delta time. Returns whether the character stands on ground afterwards.
    bool SimpleMove(Vector3 speed);

    bool IsGrounded() const { return HasFlag(_flags, CollisionFlags::Below); }
    CollisionFlags Flags() const { return _flags; }
    // Of the last move.
    Vector3 Velocity() const { return _velocity; }

private:
    enum class Pass : std::uint8_t
    {
        Up,
        Side,
        Down
    };
    Shape ComputeWorldShape(const Transform& transform) const override;
    // Moves offset by delta in slices no longer than half the radius, pushing out of solids after each slice.
    // Returns the distance actually covered along delta.
    float Sweep(Pass pass, Vector3 delta, const Capsule& probe, Vector3& offset, CollisionFlags& flags);
    // Pushes offset out of every solid; true when the pass should end (landed, or hit the ceiling).
    bool Depenetrate(Pass pass, const Capsule& probe, Vector3& offset, CollisionFlags& flags);

    Vector3 _center;
    float _radius = 0.5f;
    float _height = 2.0f;
    float _slopeLimit = 45.0f;
    float _stepOffset = 0.3f;
    float _skinWidth = 0.08f;
    float _minMoveDistance = 0.001f;

    CollisionFlags _flags = CollisionFlags::None;
    Vector3 _velocity;
    float _fallSpeed = 0.0f;
    bool _upwardMove = false;
    bool _landed = false; // the current down pass reached walkable ground
    float _landingCeiling = 0.0f;
    std::vector<const Collider*> _candidates; // one Move's look-up, reused

    // Kept by the world: how far the character went between fixed steps, the velocity bodies feel when hit by it.
    friend class PhysicsWorld;
    Vector3 _stepPosition;
    Vector3 _stepVelocity;
    bool _hasStepPosition = false;
};

} // namespace engine

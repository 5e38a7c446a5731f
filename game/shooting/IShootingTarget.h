// What aim-assisted shots home on: an object tagged "Animal" carries a component with this interface on the
// collider's object, naming the point the shots aim at. Implemented above the shooting (the animals).
#pragma once

namespace engine {
class Transform;
}

namespace Talvex::Shooting {

class IShootingTarget
{
public:
    virtual ~IShootingTarget() = default;
    // Null when the target has no aiming point; the collider's own object is aimed at then.
    virtual engine::Transform* GetShootingTargetPos() const = 0;
};

} // namespace Talvex::Shooting

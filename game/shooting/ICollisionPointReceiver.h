// A target that wants to know where a projectile touched it (the section gates show their hits there). Projectiles
// call it on objects tagged "SectionGate" after the damage. Implemented above the shooting.
#pragma once

#include "engine/core/Math.h"

namespace Talvex::Shooting {

class ICollisionPointReceiver
{
public:
    virtual ~ICollisionPointReceiver() = default;
    // pos: the point of the target's collider closest to the projectile.
    virtual void RecieveCollisionPoint(engine::Vector3 pos, float damageAmount) = 0;
};

} // namespace Talvex::Shooting

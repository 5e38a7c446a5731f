// The runner's projectile: passes the runner, reports end-game blocks through CollidedWithBlock (the blocks take the
// damage themselves) and damages anything else that can take damage.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/shooting/DamagingProjectileBehavior.h"

namespace Talvex::Shooting {

class PlayerDamagingProjectile : public DamagingProjectileBehavior
{
public:
    // World position of the block, damage.
    static inline engine::Event<engine::Vector3, float> CollidedWithBlock;

protected:
    void OnProjectileTriggered(engine::Collider& other) override;
};

} // namespace Talvex::Shooting

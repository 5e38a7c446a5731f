// A shooting enemy's projectile: hurts the runner ("Player") and nothing else.
#pragma once

#include "game/shooting/DamagingProjectileBehavior.h"

namespace Talvex::Shooting {

class EnemyDamagingProjectile : public DamagingProjectileBehavior
{
protected:
    void OnProjectileTriggered(engine::Collider& other) override;
};

} // namespace Talvex::Shooting

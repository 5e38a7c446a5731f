/*
 * A contact with anything but a "Player" collider is ignored, so the projectile flies on.
 */
#include "game/shooting/EnemyDamagingProjectile.h"

#include "engine/physics/Collider.h"

namespace Talvex::Shooting {

void EnemyDamagingProjectile::OnProjectileTriggered(engine::Collider& other)
{
    if (other.CompareTag("Player")) DamageCollidedObject(other);
}

} // namespace Talvex::Shooting

/*
 * Chooses by tag what a touch does; the runner is tested first, so touching it neither deals
 * damage nor resets the projectile.
 */
#include "game/shooting/PlayerDamagingProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace Talvex::Shooting {

void PlayerDamagingProjectile::OnProjectileTriggered(engine::Collider& other)
{
    if (other.CompareTag("Player")) return;
    if (other.CompareTag("EndGameBlock")) {
        CollidedWithBlock.Invoke(other.GetTransform().Position(), _damage);
        ResetObject();
        // Keeps the block from also reaching DamageCollidedObject.
        return;
    }
    DamageCollidedObject(other);
}

} // namespace Talvex::Shooting

/*
 * Damages the first "Player" collider whose object has an IDamageable, then ignores later contacts
 * until the flag is reset.
 */
#include "game/level/ObstacleBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/damage/IDamageable.h"

namespace Talvex::Level {

void ObstacleBehaviour::OnTriggerEnter(engine::Collider& other)
{
    if (_isTriggered || !other.CompareTag("Player")) return;
    // Without an IDamageable the flag stays clear, so a later contact still counts.
    if (auto* target = other.GetGameObject().GetComponent<IDamageable>()) OnTriggerWithPlayer(*target);
}

void ObstacleBehaviour::OnTriggerWithPlayer(IDamageable& targetDamageable)
{
    targetDamageable.TakeDamage(_damage);
    _isTriggered = true;
}

} // namespace Talvex::Level

/*
 * Counts an enemy's health down and splits its melee attack in two: contact remembers the player
 * and raises Attack, and OnHit later deals the damage to that remembered player.
 */
#include "game/level/EnemyObstacleBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

#include <algorithm>

namespace Talvex::Level {

void EnemyObstacleBehavior::Awake()
{
    _currentHealth = static_cast<float>(_baseHealth);
    Initialized.Invoke();
}

void EnemyObstacleBehavior::TakeDamage(float damage)
{
    if (_isDead) return;
    _currentHealth = std::clamp(_currentHealth - damage, 0.0f, MaxHealth);
    OnTookDamage(damage);
    if (_currentHealth <= 0.0f) Die();
}

void EnemyObstacleBehavior::OnTriggerEnter(engine::Collider& other)
{
    if (!_isInteractable || !other.CompareTag("Player")) return;
    // Looked up on first contact and kept; OnHit does nothing until this has found a
    // DamageableBase.
    if (!_playerController) _playerController = other.GetGameObject().GetComponent<DamageableBase>();
    Attack.Invoke();
}

void EnemyObstacleBehavior::OnTriggerWithPlayer(IDamageable&)
{
    Attack.Invoke();
}

void EnemyObstacleBehavior::OnHit()
{
    if (DamageableBase* player = _playerController.Get()) player->TakeDamage(_damage);
}

} // namespace Talvex::Level

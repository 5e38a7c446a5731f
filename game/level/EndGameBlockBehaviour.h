// One numbered block of the end-game wall: shows its remaining health, squashes on each hit, and when worn down
// drops a pooled coin and switches itself off. A plain object owned by the block controller; it observes the block's
// objects, never owns them.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class GameObject;
class ModelView;
class Scene;
class Transform;
} // namespace engine

namespace Talvex::Level {

class EndGameBlockBehaviour
{
public:
    static constexpr float MaxHealth = 2147483648.0f;
    static constexpr const char* CoinTag = "Coin";
    static constexpr const char* CoinDropFxTag = "CoinDropFX";
    static constexpr float CoinDropFxSeconds = 1.0f;
    static constexpr float CoinTurnSeconds = 5.0f;
    static inline const engine::Vector3 DamageNumberOffset{0.5f, 1.4f, -2.0f};

    EndGameBlockBehaviour(engine::GameObject& blockObject, int health, engine::ModelView* healthText,
                          std::string takeHitVFX, engine::Transform* model, engine::Transform* coinModel);

    void TakeDamage(float power);
    void SetHealth(int health);
    // 0: thin and long, 1: thick and short.
    void PlayDamageTakenAnimation(int animNumber);
    void ThinAndLongAnimation();
    void ThickAndShortAnimation();
    void ScaleAnimation(engine::Vector3 target);
    void AnimateCoin();
    static int GetRandomAnimationNumber();
    void PresentDamageTaken(float power);
    void UpdateHealthText();
    void Die();
    // Stops the model's squash and restores its scale.
    void Reset();
    void StopCoinAnimation();
    void SpawnCoin();

    float CurrentHealth() const { return _currentHealth; }
    int MaxHealthOfBlock() const { return _maxHealth; }
    bool IsDestroyed() const { return _isDestroyed; }

private:
    engine::Ref<engine::GameObject> _blockObject;
    int _maxHealth = 0;
    float _currentHealth = 0.0f;
    engine::Ref<engine::ModelView> _healthText;
    std::string _takeHitVFX;
    engine::Ref<engine::Transform> _model;
    engine::Ref<engine::Transform> _coinModel;
    float _animationScaleOffset = 0.1f;
    engine::Vector3 _baseScale = engine::Vector3::One();
    bool _isDestroyed = false;
};

} // namespace Talvex::Level

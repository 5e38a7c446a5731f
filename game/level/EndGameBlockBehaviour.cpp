/*
 * Runs one wall block from its first hit to its coin. TakeDamage lowers the health, shows the
 * damage number, plays a random squash, refreshes the label and, at 0, calls Die, which drops the
 * coin and hides the block. The squash and the coin's turn are tweens on separate transforms, so
 * resetting the one leaves the other running. Scene objects are looked up again before each use,
 * and a missing one just skips its step.
 */
#include "game/level/EndGameBlockBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/EventLog.h"
#include "engine/render/ModelView.h"
#include "engine/text/NumberText.h"
#include "engine/tween/Tweens.h"
#include "game/level/DamageNumberSpawn.h"
#include "game/shooting/ObjectPool.h"
#include "game/shooting/VFXSpawner.h"

#include <algorithm>

namespace Talvex::Level {

EndGameBlockBehaviour::EndGameBlockBehaviour(engine::GameObject& blockObject, int health, engine::ModelView* healthText,
                                             std::string takeHitVFX, engine::Transform* model,
                                             engine::Transform* coinModel)
    : _blockObject(blockObject), _healthText(healthText), _takeHitVFX(std::move(takeHitVFX)), _model(model),
      _coinModel(coinModel)
{
    // Taken before the first squash, because Reset and the return tween both bring the model back
    // to this scale.
    if (model) _baseScale = model->LocalScale();
    SetHealth(health);
    AnimateCoin();
    UpdateHealthText();
}

void EndGameBlockBehaviour::SetHealth(int health)
{
    _maxHealth = health;
    _currentHealth = static_cast<float>(health);
}

void EndGameBlockBehaviour::AnimateCoin()
{
    // A full relative turn at constant speed, 360 degrees in 5 seconds or 72 per second, repeats
    // without a visible seam until StopCoinAnimation kills it.
    if (engine::Transform* coin = _coinModel.Get())
        engine::Tweens::LocalRotate(*coin, {0.0f, 360.0f, 0.0f}, CoinTurnSeconds)
            .SetRelative()
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1);
}

void EndGameBlockBehaviour::StopCoinAnimation()
{
    if (engine::Transform* coin = _coinModel.Get()) engine::Tweens::KillTweensOf(engine::Ref<engine::Object>(coin));
}

void EndGameBlockBehaviour::TakeDamage(float power)
{
    if (_isDestroyed) return;
    // A hit of 5 on 3 health leaves 0, not -2, while the damage number still shows 5.
    _currentHealth = std::clamp(_currentHealth - power, 0.0f, MaxHealth);
    PresentDamageTaken(power);
    PlayDamageTakenAnimation(GetRandomAnimationNumber());
    UpdateHealthText();
    if (_currentHealth <= 0.0f) Die();
}

int EndGameBlockBehaviour::GetRandomAnimationNumber()
{
    return engine::Random::Range(0, 2);
}

void EndGameBlockBehaviour::PresentDamageTaken(float power)
{
    if (engine::GameObject* block = _blockObject.Get())
        SpawnDamageNumberAt(block->GetScene(), _takeHitVFX, block->GetTransform().Position() + DamageNumberOffset,
                            power);
}

void EndGameBlockBehaviour::PlayDamageTakenAnimation(int animNumber)
{
    // The squash targets are computed from the current scale, so a hit during a running squash
    // must start from the base or the distortion would add up.
    Reset();
    if (animNumber == 0)
        ThinAndLongAnimation();
    else
        ThickAndShortAnimation();
}

void EndGameBlockBehaviour::ThinAndLongAnimation()
{
    if (const engine::Transform* model = _model.Get())
        ScaleAnimation(model->LocalScale() +
                       engine::Vector3{-_animationScaleOffset, _animationScaleOffset, -_animationScaleOffset});
}

void EndGameBlockBehaviour::ThickAndShortAnimation()
{
    if (const engine::Transform* model = _model.Get())
        ScaleAnimation(model->LocalScale() +
                       engine::Vector3{_animationScaleOffset, -_animationScaleOffset, _animationScaleOffset});
}

void EndGameBlockBehaviour::ScaleAnimation(engine::Vector3 target)
{
    engine::Transform* model = _model.Get();
    if (!model) return;
    // Squashes for 0.1 s and returns for 0.1 s. The callback holds its own model reference and
    // base scale, so it needs nothing from this block object.
    engine::Tweens::Scale(*model, target, 0.1f)
        .SetEase(engine::Ease::OutQuart)
        .OnComplete([ref = engine::Ref<engine::Transform>(model), base = _baseScale] {
            if (engine::Transform* m = ref.Get()) engine::Tweens::Scale(*m, base, 0.1f).SetEase(engine::Ease::OutQuart);
        });
}

void EndGameBlockBehaviour::Reset()
{
    if (engine::Transform* model = _model.Get()) {
        // Killed first, since a live tween would write over the restored scale.
        engine::Tweens::KillTweensOf(engine::Ref<engine::Object>(model));
        model->SetLocalScale(_baseScale);
    }
}

void EndGameBlockBehaviour::UpdateHealthText()
{
    if (engine::ModelView* label = _healthText.Get()) label->model.label = engine::NumberText::ToString(_currentHealth);
}

void EndGameBlockBehaviour::Die()
{
    // From here TakeDamage returns early, so a later bullet cannot drop a second coin.
    _isDestroyed = true;
    SpawnCoin();
    engine::EventLog::Write("block_destroyed", {{"health", _maxHealth}});
    if (engine::GameObject* block = _blockObject.Get()) block->SetActive(false);
}

void EndGameBlockBehaviour::SpawnCoin()
{
    const engine::GameObject* block = _blockObject.Get();
    if (!block) return;
    const engine::Vector3 p = block->GetTransform().Position();
    // The coin drops at height 0: a block at (2, 3, 80) leaves it at (2, 0, 80).
    const engine::Vector3 at{p.x, 0.0f, p.z};
    if (Shooting::ObjectPool* pool = Shooting::ObjectPool::Instance())
        pool->SpawnFromPool(CoinTag, at, engine::Quaternion::Identity(), Shooting::Activation::Active);
    Shooting::VFXSpawner::SpawnVFX(CoinDropFxTag, at, engine::Quaternion::Identity(), CoinDropFxSeconds);
}

} // namespace Talvex::Level

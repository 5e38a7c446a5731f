/*
 * Takes damage for a bush and releases the animal inside when health runs out. Start records the
 * resting rotation and switches the animal off; each hit then lowers health, restarts the shake
 * and, at zero, leads to Die and ActivateHiddenAnimal.
 */
#include "game/wildlife/BushController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/wildlife/BaseAnimalController.h"

#include <algorithm>

namespace Talvex::Wildlife {

namespace {
constexpr float MaxHealth = 2147483648.0f;
}

void BushController::Awake()
{
    _collider = GetComponent<engine::Collider>();
}

void BushController::Start()
{
    _currentHealth = float(_baseHealth);
    baseRotation = GetTransform().LocalEulerAngles();
    if (BaseAnimalController* animal = _animalToHide.Get()) {
        animal->SetIsHidingInBush(true);
        animal->GetGameObject().SetActive(false);
    }
}

void BushController::TakeDamage(float damage)
{
    if (_isDead) return;
    _currentHealth = std::clamp(_currentHealth - damage, 0.0f, MaxHealth);
    OnTookDamage(damage);
    // Must come before the new shake: otherwise quick hits would start from a tilted pose and the
    // bush could drift away from its resting angles.
    ResetAnimation();
    PlayShakeAnimation();
    if (_currentHealth <= 0.0f) {
        Die();
        if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
        ActivateHiddenAnimal();
    }
}

void BushController::ResetAnimation()
{
    engine::Transform& t = GetTransform();
    // Kills whatever tweens run on this transform, not just the shake.
    engine::Tweens::KillTweensOf(engine::Ref<engine::Object>(&t));
    t.SetLocalEulerAngles(baseRotation);
}

void BushController::PlayShakeAnimation()
{
    engine::ShakeOptions options;
    options.vibrato = ShakeVibrato;
    options.randomness = ShakeRandomness;
    options.fadeOut = true;
    engine::Tweens::ShakeRotation(GetTransform(), ShakeSeconds, ShakeStrength, options);
}

void BushController::ActivateHiddenAnimal()
{
    BaseAnimalController* animal = _animalToHide.Get();
    if (!animal) return;
    animal->SetIsHidingInBush(false);
    animal->GetGameObject().SetActive(true);
    // Comes after the activation because ScareAnimal starts the escape countdown as a routine on
    // the animal.
    animal->ScareAnimal();
}

} // namespace Talvex::Wildlife

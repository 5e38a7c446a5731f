// A killable bush that hides one animal: the animal stays switched off inside it until the bush dies, then comes out
// already scared. Every hit shakes the bush's rotation from its resting angles.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/damage/KillableBase.h"

namespace Talvex::Wildlife {

class BaseAnimalController;

class BushController : public Level::KillableBase
{
public:
    static constexpr float ShakeSeconds = 0.4f;
    static constexpr float ShakeStrength = 10.0f;
    static constexpr int ShakeVibrato = 5;
    static constexpr float ShakeRandomness = 10.0f;

    // Scene data.
    int _baseHealth = 100;
    engine::Ref<BaseAnimalController> _animalToHide;

    // Local Euler angles captured at first activation; every shake starts again from them.
    engine::Vector3 baseRotation;

    void TakeDamage(float damage) override;
    void ActivateHiddenAnimal();
    void PlayShakeAnimation();
    // Stops the running shake and restores baseRotation.
    void ResetAnimation();
    float GetHealthPercentage() const { return _baseHealth != 0 ? _currentHealth / float(_baseHealth) : 0.0f; }
    float GetCurrentHealth() const { return _currentHealth; }

protected:
    void Awake() override;
    void Start() override;

private:
    float _currentHealth = 0.0f;
    engine::Ref<engine::Collider> _collider;
};

} // namespace Talvex::Wildlife

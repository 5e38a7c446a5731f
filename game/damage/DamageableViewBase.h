// The presentation counterpart of a damageable model: refreshes its visuals at first activation and on every hit,
// and throws a floating damage number where configured. Subclasses subscribe OnTookDamage to their model's
// TookDamage (and drop the subscription when disabled).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Transform;
}

namespace Talvex::Level {

class DamageableViewBase : public engine::Behaviour
{
public:
    // Configuration: the damage-number template's name (empty: none), where numbers appear (null: this object).
    void SetTakeHitVFX(std::string templateName) { _takeHitVFX = std::move(templateName); }
    void SetVfxSpawnPos(engine::Transform* spawnPos) { _vfxSpawnPos = spawnPos; }
    void SetThrowsDamageNumbers(bool throwsDamageNumbers) { _throwsDamageNumbers = throwsDamageNumbers; }
    bool ThrowsDamageNumbers() const { return _throwsDamageNumbers; }

    // UpdateVisuals, then the damage number when this view throws them.
    virtual void OnTookDamage(float damageToPresent);

protected:
    // First activation: UpdateVisuals.
    void Start() override;
    virtual void UpdateVisuals() = 0;
    void SpawnDamageNumberVFX(float damageToPresent);

    std::string _takeHitVFX;
    engine::Ref<engine::Transform> _vfxSpawnPos;
    bool _throwsDamageNumbers = true;
};

} // namespace Talvex::Level

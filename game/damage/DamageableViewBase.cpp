/*
 * Refreshes a view's visuals on a hit and then spawns the configured number template, passing the
 * damage to each IDamageNumber found in it.
 */
#include "game/damage/DamageableViewBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/damage/IDamageNumber.h"

#include <vector>

namespace Talvex::Level {

void DamageableViewBase::Start()
{
    UpdateVisuals();
}

void DamageableViewBase::OnTookDamage(float damageToPresent)
{
    UpdateVisuals();
    if (_throwsDamageNumbers) SpawnDamageNumberVFX(damageToPresent);
}

void DamageableViewBase::SpawnDamageNumberVFX(float damageToPresent)
{
    if (_takeHitVFX.empty()) return;
    // Without a configured spawn point the number appears at this object's own position.
    const engine::Transform* at = _vfxSpawnPos ? _vfxSpawnPos.Get() : &GetTransform();
    engine::GameObject* number =
        GetGameObject().GetScene().Instantiate(_takeHitVFX, at->Position(), engine::Quaternion::Identity());
    if (!number) return; // the scene logged the missing template
    std::vector<IDamageNumber*> shows;
    number->GetComponentsInChildren(shows, true);
    // A template without any IDamageNumber still spawns, but nothing receives the damage.
    for (IDamageNumber* show : shows)
        show->ShowDamage(damageToPresent);
}

} // namespace Talvex::Level

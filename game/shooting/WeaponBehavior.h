// On each weapon model: the muzzle point the runner's shots start from.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Talvex::Shooting {

class WeaponBehavior : public engine::Behaviour
{
public:
    void SetWeaponTipTransform(engine::Transform* weaponTip) { _weaponTipTransform = weaponTip; }
    engine::Transform* GetWeaponTipTransform() const { return _weaponTipTransform.Get(); }

private:
    engine::Ref<engine::Transform> _weaponTipTransform;
};

} // namespace Talvex::Shooting

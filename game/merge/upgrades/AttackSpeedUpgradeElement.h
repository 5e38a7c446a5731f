// Sells the AttackSpeed upgrade; nothing beyond the common element.
#pragma once

#include "game/merge/upgrades/BaseUpgradeElement.h"

namespace Talvex::Merge {

class AttackSpeedUpgradeElement : public BaseUpgradeElement
{
public:
    UpgradeType TargetUpgradeType() const override { return UpgradeType::AttackSpeed; }
};

} // namespace Talvex::Merge

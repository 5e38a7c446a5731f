// Sells the AttackRange upgrade; nothing beyond the common element.
#pragma once

#include "game/merge/upgrades/BaseUpgradeElement.h"

namespace Talvex::Merge {

class AttackRangeUpgradeElement : public BaseUpgradeElement
{
public:
    UpgradeType TargetUpgradeType() const override { return UpgradeType::AttackRange; }
};

} // namespace Talvex::Merge

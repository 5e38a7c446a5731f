// Sells an assembly slot: a successful purchase unlocks the board's next locked slot at once.
#pragma once

#include "game/merge/upgrades/BaseUpgradeElement.h"

namespace Talvex::Merge {

class SlotUpgradeElement : public BaseUpgradeElement
{
public:
    UpgradeType TargetUpgradeType() const override { return UpgradeType::Slot; }
    bool Upgrade() override;
};

} // namespace Talvex::Merge

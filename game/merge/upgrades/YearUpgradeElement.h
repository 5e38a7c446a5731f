// Sells the Year upgrade; its circles count the levels within the current weapon model.
#pragma once

#include "game/merge/upgrades/SegmentedUpgradeElement.h"

namespace Talvex::Merge {

class YearUpgradeElement : public SegmentedUpgradeElement
{
public:
    UpgradeType TargetUpgradeType() const override { return UpgradeType::Year; }
    void InitializeLevelsPerSegmentCount() override;
    // Only makes sure of the initialisation; the weapon icon does not change here.
    void UpdateUpgradeIcon() override;
};

} // namespace Talvex::Merge

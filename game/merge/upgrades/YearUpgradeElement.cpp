/*
 * Makes one segment as long as one weapon model and turns an icon refresh into an initialisation
 * check.
 */
#include "game/merge/upgrades/YearUpgradeElement.h"

#include "game/merge/model/Constants.h"

namespace Talvex::Merge {

void YearUpgradeElement::InitializeLevelsPerSegmentCount()
{
    SetLevelsPerSegmentCount(Constants::WeaponLevelPerModel);
}

void YearUpgradeElement::UpdateUpgradeIcon()
{
    EnsureInitialized();
}

} // namespace Talvex::Merge

/*
 * Adds the board's slot unlock to the common purchase; a failed purchase returns false and unlocks
 * nothing.
 */
#include "game/merge/upgrades/SlotUpgradeElement.h"

#include "game/merge/GridController.h"

namespace Talvex::Merge {

bool SlotUpgradeElement::Upgrade()
{
    if (!BaseUpgradeElement::Upgrade()) return false;
    if (GridController* board = GridController::instance()) board->ActivateNextAssemblySlot();
    return true;
}

} // namespace Talvex::Merge

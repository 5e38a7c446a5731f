/*
 * Hands out the first empty cell by scanning the list in order, skipping null entries, and gives
 * up the shared instance on destruction.
 */
#include "game/merge/table/MergeTableGridsController.h"

namespace Talvex::MergeTable {

bool MergeTableGridsController::TryGetEmptyGrid(MergeTableGrid*& grid) const
{
    grid = nullptr;
    for (const auto& cell : _mergeTableGrids) {
        MergeTableGrid* candidate = cell.Get();
        if (candidate && candidate->IsGridEmpty()) {
            grid = candidate;
            return true;
        }
    }
    return false;
}

void MergeTableGridsController::OnDestroy()
{
    // Destroying a controller that is not the registered one leaves the instance alone.
    if (Instance() == this) SetInstance(nullptr);
}

} // namespace Talvex::MergeTable

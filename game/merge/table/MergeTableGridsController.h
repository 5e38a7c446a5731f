// The merge table's cells, in their configured order; the first empty one takes the next spawned item. One per
// table, found (never created) by Instance().
#pragma once

#include "engine/core/Object.h"
#include "game/merge/table/MergeTableGrid.h"
#include "game/utilities/Singleton.h"

#include <vector>

namespace Talvex::MergeTable {

class MergeTableGridsController : public ZephonUtils::SingletonBehaviour<MergeTableGridsController>
{
public:
    // Scene data.
    std::vector<engine::Ref<MergeTableGrid>> _mergeTableGrids;

    bool TryGetEmptyGrid(MergeTableGrid*& grid) const;

private:
    void OnDestroy() override;
};

} // namespace Talvex::MergeTable

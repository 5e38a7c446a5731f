// One cell of the merge table: at most one item, held at the cell's anchor.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace Talvex::MergeTable {

class MergeTableItemBase;

class MergeTableGrid : public engine::Behaviour
{
public:
    // Scene data: where the item lies (the cell's own transform when empty).
    engine::Ref<engine::Transform> _connectedItemTransformTarget;

    // False when the cell holds an item or is busy; else the item is placed and true.
    bool TryPlaceInsideGrid(MergeTableItemBase& item);
    // The cell and the item point to each other and the item moves to the anchor.
    void PlaceInsideGrid(MergeTableItemBase& item);
    void SyncConnectedItemTransform();
    void ResetGridItemPosition();
    void ClearGrid();
    bool TryGetTableItemConnectedToGrid(MergeTableItemBase*& item) const;
    bool IsGridEmpty() const;
    MergeTableItemBase* Item() const;

private:
    engine::Transform& Anchor();

    engine::Ref<MergeTableItemBase> _tableItemConnectedToGrid;
    // Nothing sets it.
    bool _isGridBusy = false;
};

} // namespace Talvex::MergeTable

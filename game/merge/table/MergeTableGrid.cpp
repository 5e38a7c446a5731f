/*
 * Links a cell and an item in both directions and keeps the item on the cell's anchor. Placing
 * records the item here, tells the item its cell, then moves it. ClearGrid drops only the cell's
 * side; the item's own link is reset by its DestroyItem.
 */
#include "game/merge/table/MergeTableGrid.h"

#include "engine/core/Transform.h"
#include "game/merge/table/MergeTableItemBase.h"

namespace Talvex::MergeTable {

bool MergeTableGrid::TryPlaceInsideGrid(MergeTableItemBase& item)
{
    if (!IsGridEmpty() || _isGridBusy) return false;
    PlaceInsideGrid(item);
    return true;
}

void MergeTableGrid::PlaceInsideGrid(MergeTableItemBase& item)
{
    // Replaces the link without checking it, so the cell must already be empty. The link is set
    // before the sync, which does nothing while it is null.
    _tableItemConnectedToGrid = &item;
    item.SetConnectedGrid(this);
    SyncConnectedItemTransform();
}

engine::Transform& MergeTableGrid::Anchor()
{
    engine::Transform* anchor = _connectedItemTransformTarget.Get();
    return anchor ? *anchor : GetTransform();
}

void MergeTableGrid::SyncConnectedItemTransform()
{
    MergeTableItemBase* item = _tableItemConnectedToGrid.Get();
    if (!item) return;
    const engine::Transform& anchor = Anchor();
    item->GetTransform().SetPosition(anchor.Position());
    item->GetTransform().SetRotation(anchor.Rotation());
}

void MergeTableGrid::ResetGridItemPosition()
{
    SyncConnectedItemTransform();
}

void MergeTableGrid::ClearGrid()
{
    _tableItemConnectedToGrid.Reset();
}

bool MergeTableGrid::TryGetTableItemConnectedToGrid(MergeTableItemBase*& item) const
{
    item = _tableItemConnectedToGrid.Get();
    return item != nullptr;
}

bool MergeTableGrid::IsGridEmpty() const
{
    return !_tableItemConnectedToGrid;
}

MergeTableItemBase* MergeTableGrid::Item() const
{
    return _tableItemConnectedToGrid.Get();
}

} // namespace Talvex::MergeTable

/*
 * Keeps an item's kind and level as copies of its current asset and raises the item by swapping
 * that asset for the next. TryMerge asks GetCanMerge, then MergeWithItem destroys the other item,
 * advances this one, renews the copies and raises ChangedLevel.
 */
#include "game/merge/table/MergeTableItemBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/merge/table/MergeTableGrid.h"

namespace Talvex::MergeTable {

void MergeTableItemBase::Awake()
{
    SetSOAttributes();
    _isInitialized = true;
}

void MergeTableItemBase::Initialize()
{
    SetSOAttributes();
    _isInitialized = true;
}

void MergeTableItemBase::SetSOAttributes()
{
    const MergeTableItemSO* asset = _mergeTableItemSO.get();
    _mergeTableItemID = asset ? asset->itemID : 0;
    _mergeTableItemLevel = asset ? asset->itemLevel : 1;
}

int MergeTableItemBase::GetTableItemID() const
{
    return _isInitialized ? _mergeTableItemID : 1;
}

int MergeTableItemBase::GetTableItemLevel() const
{
    return _isInitialized ? _mergeTableItemLevel : 1;
}

bool MergeTableItemBase::IsMaxLevelItem() const
{
    // In a three-level chain the level-3 asset has no next, so two level-3 items do not merge. An
    // item without an asset also counts as topmost.
    return !_mergeTableItemSO || !_mergeTableItemSO->nextLevelMergeTableItemSO;
}

bool MergeTableItemBase::GetCanMerge(const IMergeTableItem& other) const
{
    return other.GetTableItemID() == GetTableItemID() && other.GetTableItemLevel() == GetTableItemLevel() &&
           !IsMaxLevelItem();
}

void MergeTableItemBase::TryMerge(IMergeTableItem& tableItem)
{
    if (GetCanMerge(tableItem)) MergeWithItem(tableItem);
}

void MergeTableItemBase::MergeWithItem(IMergeTableItem& other)
{
    other.DestroyItem();
    if (!IsMaxLevelItem()) _mergeTableItemSO = _mergeTableItemSO->nextLevelMergeTableItemSO;
    // ChangedLevel listeners read the level through the getter, so the copies are renewed first:
    // after 2 merges with 2 they read 3.
    SetSOAttributes();
    ChangedLevel.Invoke();
}

void MergeTableItemBase::DestroyItem()
{
    if (MergeTableGrid* grid = _connectedToGrid.Get()) {
        MergeTableItemBase* held = nullptr;
        // The object lives until the frame ends, so the cell is freed here at once, but only if it
        // still holds this item and not a later one.
        if (grid->TryGetTableItemConnectedToGrid(held) && held == this) grid->ClearGrid();
    }
    _connectedToGrid.Reset();
    GetGameObject().GetScene().Destroy(GetGameObject());
}

void MergeTableItemBase::SetConnectedGrid(MergeTableGrid* grid)
{
    _connectedToGrid = grid;
}

MergeTableGrid* MergeTableItemBase::GetConnectedGrid() const
{
    return _connectedToGrid.Get();
}

} // namespace Talvex::MergeTable

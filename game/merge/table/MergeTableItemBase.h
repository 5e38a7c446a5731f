// An item on the merge table: its kind and level copied from its asset, the cell it lies in, and the merge that
// turns it into the next level's item (the other item is destroyed). Nothing about it is saved.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/merge/table/IMergeTableItem.h"
#include "game/merge/table/MergeTableItemSO.h"

#include <memory>

namespace Talvex::MergeTable {

class MergeTableGrid;

class MergeTableItemBase : public engine::Behaviour, public IMergeTableItem
{
public:
    engine::Event<> ChangedLevel;

    // Scene data: the asset the item starts from.
    std::shared_ptr<const MergeTableItemSO> _mergeTableItemSO;

    // Copies the asset's kind and level (a level-1 item of kind 0 without an asset).
    void Initialize();

    void TryMerge(IMergeTableItem& tableItem) override;
    // The cell forgets the item and the item's object is destroyed (at the end of the frame).
    void DestroyItem() override;
    // 1 before the item is initialised.
    int GetTableItemID() const override;
    int GetTableItemLevel() const override;
    virtual void SetSOAttributes();
    // Same kind, same level, and this item below the top of its chain.
    virtual bool GetCanMerge(const IMergeTableItem& other) const;
    // The other item is destroyed; this one takes the next asset and raises ChangedLevel.
    virtual void MergeWithItem(IMergeTableItem& other);

    void SetConnectedGrid(MergeTableGrid* grid);
    MergeTableGrid* GetConnectedGrid() const;
    bool IsMaxLevelItem() const;

private:
    void Awake() override;

    engine::Ref<MergeTableGrid> _connectedToGrid;
    int _mergeTableItemID = 0;
    int _mergeTableItemLevel = 0;
    bool _isInitialized = false;
};

} // namespace Talvex::MergeTable

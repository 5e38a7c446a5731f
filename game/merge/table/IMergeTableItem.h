// What the merge table asks of an item, whatever its look.
#pragma once

namespace Talvex::MergeTable {

class IMergeTableItem
{
public:
    virtual ~IMergeTableItem() = default;
    virtual void TryMerge(IMergeTableItem& tableItem) = 0;
    virtual void DestroyItem() = 0;
    virtual int GetTableItemID() const = 0;
    virtual int GetTableItemLevel() const = 0;

protected:
    IMergeTableItem() = default;
    IMergeTableItem(const IMergeTableItem&) = default;
    IMergeTableItem& operator=(const IMergeTableItem&) = default;
};

} // namespace Talvex::MergeTable

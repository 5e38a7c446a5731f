// The data asset of a merge-table item: its kind, its level and the asset of the next level (none at the top). A
// chain of assets is shared by the items that point into it and lives as long as the last of them.
#pragma once

#include <cstdint>
#include <memory>

namespace Talvex::MergeTable {

struct MergeTableItemSO
{
    std::int32_t itemID = 0;
    std::int32_t itemLevel = 1;
    std::shared_ptr<const MergeTableItemSO> nextLevelMergeTableItemSO;

    // The level-1 asset of a chain of kind itemID rising to maxLevel (at least one level).
    static std::shared_ptr<const MergeTableItemSO> MakeChain(std::int32_t itemID, std::int32_t maxLevel);
};

inline std::shared_ptr<const MergeTableItemSO> MergeTableItemSO::MakeChain(std::int32_t itemID, std::int32_t maxLevel)
{
    std::shared_ptr<const MergeTableItemSO> next;
    for (std::int32_t level = maxLevel < 1 ? 1 : maxLevel; level >= 1; --level)
        next = std::make_shared<const MergeTableItemSO>(MergeTableItemSO{itemID, level, next});
    return next;
}

} // namespace Talvex::MergeTable

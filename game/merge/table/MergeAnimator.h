// The merge table's merge: the two items slide together from either side of the target, the merge happens, and the
// target pops back to size. The player's input is off from the start until the pop ends; a started merge always
// completes, even if its slide is killed (the table torn down). Distinct from the merge board's animator.
#pragma once

#include "game/utilities/Singleton.h"

#include <functional>

namespace Talvex::MergeTable {

class MergeTableItemBase;

class MergeAnimator : public ZephonUtils::Singleton<MergeAnimator>
{
public:
    static constexpr float SideOffset = 0.7f;
    static constexpr float MoveSeconds = 0.2f;
    static constexpr float PopSeconds = 0.4f;

    void AnimateMerge(MergeTableItemBase& mergeInto, MergeTableItemBase& merger,
                      std::function<void()> onCompleteAction);
};

} // namespace Talvex::MergeTable

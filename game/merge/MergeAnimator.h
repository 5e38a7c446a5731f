// Plays a merge: the two bullets slide together (skipped for a merge on an assembly slot), the target levels up,
// the dragged bullet disappears and the target pops back to size. The player's input is off from the start until
// the pop ends. A started merge always completes: if its slide is killed (a level torn down), the end runs then.
#pragma once

#include "engine/core/Event.h"
#include "game/utilities/Singleton.h"

#include <functional>

namespace Talvex::Merge {

class PlaceableItem;

class MergeAnimator : public ZephonUtils::Singleton<MergeAnimator>
{
public:
    static inline engine::Event<> MergeComplete;

    static constexpr float SideOffset = 0.125f;
    static constexpr float MoveSeconds = 0.2f;
    static constexpr float PopSeconds = 0.4f;

    // itemA is the target, itemB the dragged item.
    void AnimateMerge(PlaceableItem& itemA, PlaceableItem& itemB, std::function<void()> onComplete,
                      bool isMergingWithMain);
};

} // namespace Talvex::Merge

/*
 * Runs a merge from start to end with input switched off. A merge on an assembly slot goes
 * straight to EndMerge; otherwise both items slide together first, and the dragged item's slide
 * carries the end callbacks. EndMerge applies the result, removes the dragged item and pops the
 * target.
 */
#include "game/merge/MergeAnimator.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/flow/IInputSwitch.h"
#include "game/merge/PlaceableItem.h"

#include <memory>

namespace Talvex::Merge {

namespace {

void SetInput(bool on)
{
    Game::IInputSwitch::ToggleCurrent(on);
}

void EndMerge(engine::Ref<PlaceableItem> itemA, engine::Ref<PlaceableItem> itemB,
              const std::function<void()>& onComplete)
{
    // Runs before the dragged item is destroyed; the target is looked up only afterwards, as it
    // may be gone by then.
    if (onComplete) onComplete();
    if (PlaceableItem* b = itemB.Get()) b->GetGameObject().GetScene().Destroy(b->GetGameObject());
    PlaceableItem* a = itemA.Get();
    if (!a) {
        SetInput(true);
        MergeAnimator::MergeComplete.Invoke();
        return;
    }
    engine::Transform& target = a->GetTransform();
    target.SetLocalScale(engine::Vector3::Zero());
    engine::Tweens::Scale(target, a->UnitLocalScale(), MergeAnimator::PopSeconds).OnComplete([] { SetInput(true); });
    // Fires as the pop starts, so listeners run before the pop hands input back.
    MergeAnimator::MergeComplete.Invoke();
}

} // namespace

void MergeAnimator::AnimateMerge(PlaceableItem& itemA, PlaceableItem& itemB, std::function<void()> onComplete,
                                 bool isMergingWithMain)
{
    SetInput(false);
    const engine::Ref<PlaceableItem> a(itemA);
    const engine::Ref<PlaceableItem> b(itemB);
    if (isMergingWithMain) {
        EndMerge(a, b, onComplete);
        return;
    }
    engine::Transform& ta = itemA.GetTransform();
    engine::Transform& tb = itemB.GetTransform();
    const engine::Vector3 middle = ta.Position();
    const engine::Vector3 right = ta.Right();
    tb.SetPosition(middle);
    // With the middle at x 1 and right along +x, the items start at 0.875 and 1.125.
    ta.SetPosition(middle + right * -SideOffset);
    tb.SetPosition(tb.Position() + right * SideOffset);
    engine::Tweens::Move(ta, middle, MoveSeconds);
    // Completion and a kill both end the merge, once.
    auto ended = std::make_shared<bool>(false);
    // Both callbacks get a copy of this lambda, so the flag is shared through a pointer; a plain
    // bool would be copied and the end could run twice.
    auto end = [a, b, ended, onComplete = std::move(onComplete)] {
        if (*ended) return;
        *ended = true;
        EndMerge(a, b, onComplete);
    };
    engine::Tweens::Move(tb, middle, MoveSeconds).OnComplete(end).OnKill(end);
}

} // namespace Talvex::Merge

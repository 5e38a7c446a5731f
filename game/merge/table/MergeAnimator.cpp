/*
 * Plays a merge as two tweens, a slide and then a pop, and runs the caller's merge action between
 * them. Input is switched off first; the slide's end handler, or the pop it starts, switches it
 * back on.
 */
#include "game/merge/table/MergeAnimator.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/flow/IInputSwitch.h"
#include "game/merge/table/MergeTableItemBase.h"

#include <memory>

namespace Talvex::MergeTable {

void MergeAnimator::AnimateMerge(MergeTableItemBase& mergeInto, MergeTableItemBase& merger,
                                 std::function<void()> onCompleteAction)
{
    Game::IInputSwitch::ToggleCurrent(false);
    engine::Transform& into = mergeInto.GetTransform();
    engine::Transform& other = merger.GetTransform();
    // Read before the target is shifted aside, because both slides finish at this point.
    const engine::Vector3 center = into.Position();
    const engine::Vector3 right = into.Right();
    into.SetPosition(center - right * SideOffset);
    other.SetPosition(center + right * SideOffset);
    engine::Tweens::Move(into, center, MoveSeconds);
    const engine::Ref<MergeTableItemBase> target(mergeInto);
    // Completion and kill each hold a copy of the handler, so the flag is shared to let the action
    // run once.
    auto ended = std::make_shared<bool>(false);
    auto end = [target, ended, onCompleteAction = std::move(onCompleteAction)] {
        if (*ended) return;
        *ended = true;
        if (onCompleteAction) onCompleteAction();
        // Looked up after the action, which may have destroyed the target; without a target there
        // is no pop to restore input.
        MergeTableItemBase* item = target.Get();
        if (!item) {
            Game::IInputSwitch::ToggleCurrent(true);
            return;
        }
        item->GetTransform().SetLocalScale(engine::Vector3::Zero());
        engine::Tweens::Scale(item->GetTransform(), engine::Vector3::One(), PopSeconds)
            .OnComplete([] { Game::IInputSwitch::ToggleCurrent(true); })
            .OnKill([] { Game::IInputSwitch::ToggleCurrent(true); });
    };
    engine::Tweens::Move(other, center, MoveSeconds).OnComplete(end).OnKill(end);
}

} // namespace Talvex::MergeTable

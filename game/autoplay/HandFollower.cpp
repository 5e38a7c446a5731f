/*
 * Reads the active tutorial into a plain HandSight by testing its concrete type: swerve, then
 * world drag, then UI tap. A drag's path is given as transforms, which NodeHolding turns into
 * board ids by searching the grid. Whatever cannot be resolved leaves the gesture at None, which
 * tells the caller that there is nothing to follow.
 */
#include "game/autoplay/HandFollower.h"

#include "engine/core/Transform.h"
#include "game/merge/GridController.h"
#include "game/merge/PlaceableItem.h"
#include "game/merge/PlaceableNode.h"
#include "game/tutorial/GestureTutorials.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialHandBehaviour.h"

#include <memory>

namespace Talvex::Autoplay {

namespace {

// The node whose item is the transform, -1 for none.
int NodeHolding(const engine::Transform* item)
{
    const Merge::GridController* grid = Merge::GridController::Instance();
    if (!grid || !item) return -1;
    // Assembly and extra slots form one run of ids: 5 and 10 slots are searched as 0 to 14.
    const std::int32_t count = grid->AssemblySlotCount() + grid->ExtraSlotCount();
    for (std::int32_t id = 0; id < count; ++id) {
        Merge::PlaceableItem* placed = nullptr;
        const Merge::PlaceableNode* node = grid->GetNodeByID(id);
        // Items are matched by the address of their transform, so a path point elsewhere in the
        // item's hierarchy finds no node.
        if (node && node->TryGetPlaceableItem(placed) && placed && &placed->GetTransform() == item) return id;
    }
    return -1;
}

} // namespace

HandSight LookAtHand()
{
    HandSight sight;
    const std::shared_ptr<Tutorial::ITutorial> active = Tutorial::TutorialController::ActiveTutorial();
    if (!active) return sight;
    if (const auto* swerve = dynamic_cast<const Tutorial::SwerveTutorial*>(active.get())) {
        sight.gesture = HandGesture::Swerve;
        sight.at = swerve->Center();
        sight.towards = swerve->LeftPoint();
        return sight;
    }
    if (const auto* drag = dynamic_cast<const Tutorial::WorldDragTutorial*>(active.get())) {
        const auto& path = drag->WorldPointPath();
        // Also guards front() and back() below, which need a path that is not empty.
        if (path.size() < 2) return sight;
        sight.fromNode = NodeHolding(path.front().Get());
        sight.toNode = NodeHolding(path.back().Get());
        // The ids stay filled in when the drag is refused, for instance when one end is -1 or both
        // are the same node, so check the gesture before using them.
        if (sight.fromNode >= 0 && sight.toNode >= 0 && sight.fromNode != sight.toNode)
            sight.gesture = HandGesture::Drag;
        return sight;
    }
    if (const auto* tap = dynamic_cast<const Tutorial::UiTapTutorial*>(active.get())) {
        // Without a hand object there is no point to press, and the gesture stays None.
        if (const Tutorial::TutorialHandBehaviour* hand = tap->hand.Get()) {
            sight.gesture = HandGesture::Tap;
            sight.at = hand->UiPosition();
        }
    }
    return sight;
}

} // namespace Talvex::Autoplay

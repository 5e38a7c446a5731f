/*
 * Links an item to a node and handles its pose, removal and change events. Placement records the
 * item first, then tells it its node, moves it under the anchor and has it rebuild its model. The
 * link runs both ways: the node refers to the item and the item to the node, but clearing a node
 * resets only the node's side.
 */
#include "game/merge/PlaceableNode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/merge/PlaceableItem.h"
#include "game/utilities/CoroutineController.h"

namespace Talvex::Merge {

namespace {
constexpr float kPlacementSeconds = 0.25f;
}

PlaceableItem* PlaceableNode::GetPlaceableItem() const
{
    return _placeableItem.Get();
}

engine::Transform& PlaceableNode::ItemAnchor() const
{
    if (engine::Transform* anchor = _itemPositionTransform.Get()) return *anchor;
    return GetTransform();
}

void PlaceableNode::SetItemPositionTransform(engine::Transform* anchor)
{
    _itemPositionTransform = anchor;
}

bool PlaceableNode::TryGetPlaceableItem(PlaceableItem*& placeableItem) const
{
    placeableItem = _placeableItem.Get();
    return placeableItem && placeableItem->PartLevel() != 0;
}

bool PlaceableNode::IsFull() const
{
    return _placeableItem.Get() != nullptr;
}

bool PlaceableNode::TryPlaceInsideNode(PlaceableItem& placeableItem)
{
    if (IsFull()) return false;
    _placeableItem = &placeableItem;
    placeableItem.SetGrid(*this);
    PlaceVisually(placeableItem, false);
    // For a level above 0 this rebuilds the model and computes the scale again, now under the
    // anchor; SetGrid did so under the old parent. Both calls announce a change, so one placement
    // queues two events.
    placeableItem.UpdatePartInfo(placeableItem.PartLevel());
    return true;
}

void PlaceableNode::PlaceVisually(PlaceableItem& placeableItem, bool animatePlacement)
{
    engine::Transform& anchor = ItemAnchor();
    engine::Transform& item = placeableItem.GetTransform();
    item.SetPositionAndRotation(anchor.Position(), anchor.Rotation());
    item.SetParent(&anchor, true);
    if (!animatePlacement) return;
    // Read before the scale is zeroed, because it is the size the tween has to grow back to.
    const engine::Vector3 scale = item.LocalScale();
    item.SetLocalScale(engine::Vector3::Zero());
    engine::Tweens::Scale(item, scale, kPlacementSeconds);
}

void PlaceableNode::ResetPositionOfItem()
{
    if (PlaceableItem* item = _placeableItem.Get()) {
        const engine::Transform& anchor = ItemAnchor();
        item->GetTransform().SetPositionAndRotation(anchor.Position(), anchor.Rotation());
    }
}

void PlaceableNode::ClearNode()
{
    _placeableItem.Reset();
    InvokeNodeChanged();
}

void PlaceableNode::DestroyNodeItem()
{
    if (PlaceableItem* item = _placeableItem.Get()) GetGameObject().GetScene().Destroy(item->GetGameObject());
    // Reset at once, so the node counts as empty and can take a new item without waiting for the
    // destruction.
    _placeableItem.Reset();
    InvokeNodeChanged();
}

void PlaceableNode::InvokeNodeChanged()
{
    // Every call gets its own unkeyed routine, so several changes in one frame arrive as several events.
    const engine::Ref<PlaceableNode> self(this);
    ZephonCoroutine::CoroutineController::DoAfterFixedUpdate(
        [self] {
            if (PlaceableNode* node = self.Get()) NodeChanged.Invoke(*node);
        },
        {}, ZephonCoroutine::WaitClock::RealTime);
}

} // namespace Talvex::Merge

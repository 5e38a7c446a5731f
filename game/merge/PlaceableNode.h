// A position on the merge board that holds at most one item at its anchor. Change notifications are deferred: each
// InvokeNodeChanged raises NodeChanged once, after the next fixed step on unscaled time, for a node still alive.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace Talvex::Merge {

class PlaceableItem;

class PlaceableNode : public engine::Behaviour
{
public:
    static inline engine::Event<PlaceableNode&> NodeChanged;

    // True when the held item's level is not 0; `placeableItem` is the held item (or null) either way.
    bool TryGetPlaceableItem(PlaceableItem*& placeableItem) const;
    bool IsFull() const;
    // Refused when full. The item's previous node is not cleared here; callers clear it.
    bool TryPlaceInsideNode(PlaceableItem& placeableItem);
    // The item takes the anchor's pose and becomes its child; animated placements grow from zero over 0.25 s.
    void PlaceVisually(PlaceableItem& placeableItem, bool animatePlacement);
    void ResetPositionOfItem();
    // Forgets the item and announces the change.
    void ClearNode();
    void DestroyNodeItem();
    void InvokeNodeChanged();

    // The anchor where an item sits; the node's own transform until one is set.
    engine::Transform& ItemAnchor() const;
    void SetItemPositionTransform(engine::Transform* anchor);
    PlaceableItem* GetPlaceableItem() const;

private:
    engine::Ref<PlaceableItem> _placeableItem;
    engine::Ref<engine::Transform> _itemPositionTransform;
};

} // namespace Talvex::Merge

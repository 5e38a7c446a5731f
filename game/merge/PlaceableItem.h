// A bullet on the merge board: its level, the node it belongs to and the bullet model shown for that level (a child
// built from the bullet library). Between drags an item is on exactly one node; while a merge animation runs the
// dragged item is on none and the target is marked as merging until its level rises.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <cstdint>

namespace engine {
class GameObject;
}

namespace Talvex::Merge {

class PlaceableNode;
class PlaceableItemView;

class PlaceableItem : public engine::Behaviour
{
public:
    static inline engine::Event<> Merged;
    static inline engine::Event<> Assembled;

    std::int32_t PartLevel() const { return _partLevel; }
    bool IsValid() const { return _partLevel > 0; }
    bool IsOnHand() const { return _isOnHand; }
    PlaceableNode* GetNode() const;
    engine::GameObject* GetModel() const { return _mergeTableModel.Get(); }
    // Between a successful TryMerge and the level-up at the end of the merge move.
    bool IsMergePending() const { return _isMergePending; }

    void ChangeLevel(std::int32_t level);
    // Rebuilds the model for the level and announces a change of the item's node.
    void UpdatePartInfo(std::int32_t partLevel);
    // Equal levels below the library's highest.
    bool CanMerge(const PlaceableItem& placeableItem) const;
    // This item is the target; the dragged item leaves its node at once and disappears when the animation ends.
    bool TryMerge(PlaceableItem& placeableItem, bool isMergingWithMain);
    void Merge();
    void LevelUp();
    void SetGrid(PlaceableNode& node);
    void SetOnHand(bool toggle);
    void HandleModels();
    void InstantiateNewPartModels();
    // Unit size in world space whatever the parent's scale.
    void HandleActiveModel();
    // The local scale HandleActiveModel sets.
    engine::Vector3 UnitLocalScale() const;
    void Assemble();

    void SetView(PlaceableItemView* view);

private:
    void DestroyModel();

    engine::Ref<PlaceableNode> _placeableNode;
    engine::Ref<engine::GameObject> _mergeTableModel;
    engine::Ref<PlaceableItemView> _placeableItemView;
    std::int32_t _partLevel = 0;
    bool _isOnHand = false;
    bool _isMergePending = false;
};

} // namespace Talvex::Merge

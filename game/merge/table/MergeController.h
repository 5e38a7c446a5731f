// One-finger drags on the merge table: pick an item from its cell, carry it one unit above the surface under the
// finger (the cells, else the plane below them), drop it into an empty cell, onto an item it merges with, or back.
// Listens to the pointer events from its start until disabled; unlike the board it ignores the game state. Screen
// positions are pixels.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Camera;
class Collider;
} // namespace engine

namespace Talvex::MergeTable {

class MergeTableItemBase;

class MergeController : public engine::Behaviour
{
public:
    static constexpr float PickDistance = 100.0f;
    static constexpr float CarryDistance = 30.0f;
    static constexpr float PlaneDistance = 100.0f;
    static constexpr float DropDistance = 100.0f;

    // Scene data.
    engine::LayerMask _mergeTableGridLayer;
    engine::Ref<engine::Collider> _fakePlane;
    engine::Vector3 _movementOffset{0, 1, 0};

    void OnDragBegin(engine::Vector3 pos);
    void OnDragging(engine::Vector3 pos);
    void OnDragEnd(engine::Vector3 pos);
    // The dragged item back to its cell's anchor.
    void CancelDrag();

    MergeTableItemBase* DraggingItem() const;
    engine::Vector3 DraggedPos() const { return _draggedPos; }

private:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    engine::Camera* GetCamera();

    engine::Ref<engine::Camera> _camera;
    engine::Ref<MergeTableItemBase> _draggingMergeTableItem;
    engine::Ref<MergeTableItemBase> _lastDraggedMergeTableItem;
    engine::Vector3 _draggedPos;
    engine::Subscription _dragBegin;
    engine::Subscription _dragging;
    engine::Subscription _dragEnd;
};

} // namespace Talvex::MergeTable

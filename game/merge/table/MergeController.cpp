/*
 * Turns pointer drags into raycasts against the cell layer and moves one item at a time between
 * cells. The begin handler picks the item, the dragging handler only records a surface point, and
 * Update places the item from that point each frame. The end handler closes the drag and then
 * moves the item, starts a merge or sends it back to its cell. The dragged reference is the shared
 * state: while it is empty, Update and the other two handlers leave items alone.
 */
#include "game/merge/table/MergeController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/EventLog.h"
#include "engine/render/Camera.h"
#include "game/merge/table/MergeAnimator.h"
#include "game/merge/table/MergeTableGrid.h"
#include "game/merge/table/MergeTableItemBase.h"
#include "game/signals/PointerEvents.h"

#include <optional>

namespace Talvex::MergeTable {

namespace {

// Cells are triggers; the table's casts see them regardless of the global setting.
std::optional<engine::RaycastHit> Cast(const engine::Ray& ray, float distance, engine::LayerMask mask)
{
    return engine::Physics::Raycast(ray.origin, ray.direction, distance, mask,
                                    engine::QueryTriggerInteraction::Collide);
}

// A miss, a collider that no longer exists and a collider outside a cell all give null, so callers
// need one check for "no cell here".
MergeTableGrid* CellOf(const std::optional<engine::RaycastHit>& hit)
{
    const engine::Collider* collider = hit ? hit->collider.Get() : nullptr;
    return collider ? collider->GetGameObject().GetComponentInParent<MergeTableGrid>() : nullptr;
}

} // namespace

void MergeController::Start()
{
    // The handlers capture this, so the subscriptions must not outlive the component; OnDisable
    // drops them.
    _dragBegin = Signals::PointerEvents::DragBegin.Subscribe([this](engine::Vector3 p) { OnDragBegin(p); });
    _dragging = Signals::PointerEvents::Dragging.Subscribe([this](engine::Vector3 p) { OnDragging(p); });
    _dragEnd = Signals::PointerEvents::DragEnd.Subscribe([this](engine::Vector3 p) { OnDragEnd(p); });
}

void MergeController::OnDisable()
{
    _dragBegin.Reset();
    _dragging.Reset();
    _dragEnd.Reset();
}

engine::Camera* MergeController::GetCamera()
{
    // The camera is cached and looked up again once the reference is empty, for example after a
    // scene's camera was destroyed.
    if (!_camera) _camera = engine::Camera::Main();
    return _camera.Get();
}

MergeTableItemBase* MergeController::DraggingItem() const
{
    return _draggingMergeTableItem.Get();
}

void MergeController::Update()
{
    // With the default offset, a surface point of (2, 0.1, 1) puts the item at (2, 1.1, 1).
    if (MergeTableItemBase* item = _draggingMergeTableItem.Get())
        item->GetTransform().SetPosition(_draggedPos + _movementOffset);
}

void MergeController::OnDragBegin(engine::Vector3 pos)
{
    engine::Camera* camera = GetCamera();
    if (!camera) return;
    // A drag can still be open here, for instance when its end found no camera. Its item goes home
    // before another is picked.
    if (_draggingMergeTableItem) CancelDrag();
    const std::optional<engine::RaycastHit> hit =
        Cast(camera->ScreenPointToRay(pos), PickDistance, _mergeTableGridLayer);
    MergeTableGrid* cell = CellOf(hit);
    MergeTableItemBase* item = nullptr;
    if (!cell || !cell->TryGetTableItemConnectedToGrid(item)) return;
    _draggingMergeTableItem = item;
    _lastDraggedMergeTableItem = item;
    // Carried from where it was picked, not from the origin, until the finger moves.
    _draggedPos = hit->point;
}

void MergeController::OnDragging(engine::Vector3 pos)
{
    engine::Camera* camera = GetCamera();
    if (!_draggingMergeTableItem || !camera) return;
    const engine::Ray ray = camera->ScreenPointToRay(pos);
    std::optional<engine::RaycastHit> hit = Cast(ray, CarryDistance, _mergeTableGridLayer);
    // Between or beside the cells the ray is tested against the plane's collider directly, so the
    // layer mask does not matter. If that misses too, the item stays at the last recorded point.
    if (!hit) {
        if (const engine::Collider* plane = _fakePlane.Get())
            hit = plane->Raycast(ray.origin, ray.direction, PlaneDistance);
    }
    if (hit) _draggedPos = hit->point;
}

void MergeController::OnDragEnd(engine::Vector3 pos)
{
    MergeTableItemBase* dragged = _draggingMergeTableItem.Get();
    engine::Camera* camera = GetCamera();
    if (!dragged || !camera) return;
    // Released before the drop is resolved, so that Update does not pull the item away from its
    // new cell or from the merge slide.
    _draggingMergeTableItem.Reset();
    MergeTableGrid* cell = CellOf(Cast(camera->ScreenPointToRay(pos), DropDistance, _mergeTableGridLayer));
    if (!cell) {
        // CancelDrag works on the dragged reference, so it is put back for the call.
        _draggingMergeTableItem = dragged;
        CancelDrag();
        return;
    }
    MergeTableItemBase* target = nullptr;
    if (!cell->TryGetTableItemConnectedToGrid(target)) {
        // The old cell is emptied first: after SetConnectedGrid the item would name the new cell,
        // and the old one would stay occupied.
        if (MergeTableGrid* from = dragged->GetConnectedGrid()) from->ClearGrid();
        dragged->SetConnectedGrid(cell);
        cell->TryPlaceInsideGrid(*dragged);
        _lastDraggedMergeTableItem.Reset();
        engine::EventLog::Write("table_moved",
                                {{"id", dragged->GetTableItemID()}, {"level", dragged->GetTableItemLevel()}});
        return;
    }
    // An item dropped on its own cell finds itself as the target; it fails this test and returns
    // to its anchor.
    if (target != dragged && dragged->GetCanMerge(*target)) {
        const engine::Ref<MergeTableItemBase> into(target);
        const engine::Ref<MergeTableItemBase> merger(dragged);
        const engine::Ref<MergeController> self(this);
        MergeAnimator::instance()->AnimateMerge(*target, *dragged, [into, merger, self] {
            // This runs when the slide ends, by which time either item or the controller may be
            // gone. The merge needs both items, and the log entry is written after it, with the
            // level the target then reports.
            MergeTableItemBase* item = into.Get();
            if (MergeTableItemBase* other = merger.Get(); item && other) {
                item->MergeWithItem(*other);
                engine::EventLog::Write("table_merged",
                                        {{"id", item->GetTableItemID()}, {"level", item->GetTableItemLevel()}});
            }
            if (MergeController* controller = self.Get()) controller->_lastDraggedMergeTableItem.Reset();
        });
        return;
    }
    _draggingMergeTableItem = dragged;
    CancelDrag();
}

void MergeController::CancelDrag()
{
    MergeTableItemBase* item = _draggingMergeTableItem.Get();
    _draggingMergeTableItem.Reset();
    if (!item) return;
    // An item without a connected cell has no anchor to return to and stays where it is.
    if (MergeTableGrid* cell = item->GetConnectedGrid()) cell->ResetGridItemPosition();
}

} // namespace Talvex::MergeTable

/*
 * Turns the pointer's drag signals into moves of items between the board's nodes. OnDragBegin
 * picks an item by a ray into the grid layer, OnDragging carries it, and OnDragEnd looks for the
 * node below and merges, swaps, places or returns the item. The three are linked by _draggingItem,
 * which is empty when nothing is carried. Most drags end in CancelDrag, which settles the item at
 * whatever node it has by then; a merge ends its drag itself.
 */
#include "game/merge/MouseController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/EventLog.h"
#include "engine/render/Camera.h"
#include "game/flow/StateController.h"
#include "game/merge/GridController.h"
#include "game/merge/PlaceableItem.h"
#include "game/merge/PlaceableNode.h"
#include "game/signals/PointerEvents.h"

#include <optional>

namespace Talvex::Merge {

namespace {

// Nodes are triggers, so that they never push the runner; the board's casts see them regardless of the global
// setting.
constexpr engine::QueryTriggerInteraction kHitNodes = engine::QueryTriggerInteraction::Collide;

std::optional<engine::RaycastHit> Cast(const engine::Ray& ray, float distance, engine::LayerMask mask)
{
    return engine::Physics::Raycast(ray.origin, ray.direction, distance, mask, kHitNodes);
}

// The collider may sit on a child of the node, hence the search up through the parents. Null when
// the collider is gone or belongs to no node.
PlaceableNode* NodeOf(const engine::RaycastHit& hit)
{
    const engine::Collider* collider = hit.collider.Get();
    return collider ? collider->GetGameObject().GetComponentInParent<PlaceableNode>() : nullptr;
}

// Used for the event log; -1 stands for a missing grid or node.
std::int32_t IdOf(const PlaceableNode* node)
{
    const GridController* grid = GridController::Instance();
    return grid && node ? grid->GetNodeID(*node) : -1;
}

} // namespace

void MouseController::Configure(const Settings& settings)
{
    _gridLayer = settings.gridLayer;
    _assemblyLayer = settings.assemblyLayer;
    _combinedGridAssemblyLayer = settings.combinedGridAssemblyLayer;
    _dragOffset = settings.dragOffset;
    _fakePlane = settings.fakePlane;
}

void MouseController::Awake()
{
    // When a scene is replaced, the old controller can still be registered while it is being
    // destroyed. Taking its place before the base Awake lets that one find this object as the
    // instance.
    if (MouseController* current = Instance();
        current && current != this && current->GetGameObject().IsDestroyingInHierarchy())
        SetInstance(this);
    SingletonBehaviour::Awake();
}

void MouseController::Start()
{
    Subscribe();
}

void MouseController::Subscribe()
{
    _dragBegin = Signals::PointerEvents::DragBegin.Subscribe([this](engine::Vector3 p) { OnDragBegin(p); });
    _dragging = Signals::PointerEvents::Dragging.Subscribe([this](engine::Vector3 p) { OnDragging(p); });
    _dragEnd = Signals::PointerEvents::DragEnd.Subscribe([this](engine::Vector3 p) { OnDragEnd(p); });
}

void MouseController::OnDisable()
{
    _dragBegin.Reset();
    _dragging.Reset();
    _dragEnd.Reset();
}

void MouseController::OnDestroy()
{
    // A successor may already have registered itself in Awake; its entry must stay.
    if (Instance() == this) SetInstance(nullptr);
}

engine::Camera* MouseController::GetCamera()
{
    // Looked up again whenever the cached reference is empty, so a replaced camera is picked up.
    if (!_camera) _camera = engine::Camera::Main();
    return _camera.Get();
}

// The drag handlers use GetCamera() without a null check of their own, so they must call this
// first.
bool MouseController::CanAct()
{
    if (!GetCamera()) return false;
    const Game::StateController* state = Game::StateController::instance();
    return state && state->GetCurrentState() == Game::GameState::Merge;
}

PlaceableItem* MouseController::GetDraggingItem() const
{
    return _draggingItem.Get();
}

PlaceableItem* MouseController::GetLastDraggedItem() const
{
    return _lastDraggedItem.Get();
}

// On false, node is null, but raycastHit may still have been written: a hit on something without a
// node counts as a miss.
bool MouseController::CastRay(const engine::Ray& ray, engine::RaycastHit& raycastHit, engine::LayerMask layerMask,
                              PlaceableNode*& node) const
{
    node = nullptr;
    const std::optional<engine::RaycastHit> hit = Cast(ray, DropDistance, layerMask);
    if (!hit) return false;
    raycastHit = *hit;
    node = NodeOf(*hit);
    return node != nullptr;
}

void MouseController::OnDragBegin(engine::Vector3 pos)
{
    if (!CanAct()) return;
    // A drag that never got its end is closed first, so its item does not stay in the hand.
    if (_draggingItem) CancelDrag();
    // The pick uses the bare pointer position, while carrying and dropping add _dragOffset. Only
    // the grid layer is cast, so items on assembly nodes can't be picked up.
    const std::optional<engine::RaycastHit> hit = Cast(GetCamera()->ScreenPointToRay(pos), PickDistance, _gridLayer);
    if (!hit) return;
    PlaceableNode* node = NodeOf(*hit);
    PlaceableItem* item = nullptr;
    if (!node || !node->TryGetPlaceableItem(item) || item->PartLevel() <= 0) return;
    _draggingItem = item;
    _lastDraggedItem = item;
    item->SetOnHand(true);
    ItemDragStarted.Invoke();
}

void MouseController::OnDragging(engine::Vector3 pos)
{
    PlaceableItem* dragged = _draggingItem.Get();
    if (!dragged || !CanAct()) return;
    const engine::Ray ray = GetCamera()->ScreenPointToRay(pos + _dragOffset);
    std::optional<engine::RaycastHit> hit = Cast(ray, CarryDistance, _gridLayer);
    // Between the nodes the item glides on the fake plane. If that is missed too, it stays where
    // it was.
    if (!hit) {
        if (const engine::Collider* plane = _fakePlane.Get())
            hit = plane->Raycast(ray.origin, ray.direction, PlaneDistance);
    }
    if (hit) dragged->GetTransform().SetPosition(hit->point);
}

void MouseController::OnDragEnd(engine::Vector3 pos)
{
    PlaceableItem* dragged = _draggingItem.Get();
    if (!dragged || !CanAct()) return;
    // Sent before the outcome is known, so listeners hear it for refused drops as well.
    ItemDragEnded.Invoke();
    const engine::Ray ray = GetCamera()->ScreenPointToRay(pos + _dragOffset);
    engine::RaycastHit hit;
    PlaceableNode* node = nullptr;
    bool isAssembly = false;
    // The grid wins over the assembly when the ray meets both. The lock only refuses drops on the
    // assembly; moves within the grid go on.
    if (!CastRay(ray, hit, _gridLayer, node)) {
        if (!CastRay(ray, hit, _assemblyLayer, node) || IsAssemblingLocked) {
            CancelDrag();
            return;
        }
        isAssembly = true;
    }
    PlaceableItem* target = nullptr;
    if (node->TryGetPlaceableItem(target))
        DropOnItem(*dragged, *target, *node, isAssembly);
    else
        Place(*dragged, *node);
}

void MouseController::DropOnItem(PlaceableItem& dragged, PlaceableItem& target, PlaceableNode& node, bool isAssembly)
{
    // Dropped on its own node: it just goes back.
    if (&target == &dragged) {
        CancelDrag();
        return;
    }
    PlaceableNode* from = dragged.GetNode();
    const std::int32_t fromId = IdOf(from);
    const std::int32_t toId = IdOf(&node);
    // Taken before TryMerge changes anything; level 2 dropped on level 2 is logged as level 3.
    const std::int32_t mergedLevel = target.PartLevel() + 1;
    if (target.TryMerge(dragged, isAssembly)) {
        // The drag is ended here step by step, because CancelDrag would ask the node to put its
        // item back in position, and the dragged one has been merged away.
        Forget(from, dragged);
        dragged.SetOnHand(false);
        _draggingItem.Reset();
        engine::EventLog::Write("merge", {{"from", fromId}, {"to", toId}, {"level", mergedLevel}});
        if (isAssembly) {
            target.Assemble();
            engine::EventLog::Write("assembled", {{"node", toId}, {"level", mergedLevel}});
        }
        return;
    }
    // A swap needs the stronger item in the hand: level 3 on level 2 trades places, while level 1
    // on level 2 goes back, as does an equal pair that did not merge.
    if (target.PartLevel() < dragged.PartLevel()) {
        SwapParts(dragged, target, node);
        engine::EventLog::Write("swap", {{"from", fromId}, {"to", toId}});
        if (isAssembly) {
            dragged.Assemble();
            engine::EventLog::Write("assembled", {{"node", toId}, {"level", dragged.PartLevel()}});
        }
    }
    CancelDrag();
}

void MouseController::Place(PlaceableItem& dragged, PlaceableNode& node)
{
    // Read before the placement, which may give the item a new node. If the node refuses the item,
    // the old entry stays and CancelDrag returns it there.
    PlaceableNode* previous = dragged.GetNode();
    if (node.TryPlaceInsideNode(dragged)) Forget(previous, dragged);
    CancelDrag();
}

void MouseController::Forget(PlaceableNode* node, const PlaceableItem& item)
{
    // Only the dragged item's own entry is dropped; a node that took another item meanwhile keeps it.
    if (!node) return;
    const PlaceableItem* held = node->GetPlaceableItem();
    // A node that reports no item is cleared as well.
    if (!held || held == &item) node->ClearNode();
}

void MouseController::CancelDrag()
{
    PlaceableItem* dragged = _draggingItem.Get();
    // Emptied before the item is touched. Calling this without a drag does nothing.
    _draggingItem.Reset();
    if (!dragged) return;
    if (PlaceableNode* node = dragged->GetNode()) node->ResetPositionOfItem();
    dragged->SetOnHand(false);
}

void MouseController::DestroyDrag()
{
    // Fetched first, since CancelDrag empties the reference. The object is only deactivated, not
    // destroyed.
    PlaceableItem* dragged = _draggingItem.Get();
    CancelDrag();
    if (dragged) dragged->GetGameObject().SetActive(false);
}

void MouseController::SwapParts(PlaceableItem& partDragged, PlaceableItem& partToSwap, PlaceableNode& node)
{
    // Both nodes are emptied before either item is placed, so neither placement meets the other
    // item. The dragged item's old node is read before the first placement, which could change it.
    node.ClearNode();
    PlaceableNode* draggedNode = partDragged.GetNode();
    if (draggedNode) draggedNode->ClearNode();
    if (partDragged.PartLevel() > 0) node.TryPlaceInsideNode(partDragged);
    if (partToSwap.PartLevel() > 0 && draggedNode) draggedNode->TryPlaceInsideNode(partToSwap);
}

} // namespace Talvex::Merge

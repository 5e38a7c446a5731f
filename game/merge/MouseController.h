// Drag gestures to board operations: pick a bullet from a grid node, carry it (over the nodes, else over the plane
// under the board), drop it to merge with an equal bullet, swap with a weaker one, move into an empty node or go
// back. Acts only with a main camera and in the Merge state; one per board, found (never created) by Instance().
// Screen positions are pixels; the drag offset is added while carrying and at the drop (the bullet shows above).
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Ray.h"
#include "game/utilities/Singleton.h"

namespace engine {
class Camera;
class Collider;
struct RaycastHit;
} // namespace engine

namespace Talvex::Merge {

class PlaceableItem;
class PlaceableNode;

class MouseController : public ZephonUtils::SingletonBehaviour<MouseController>
{
public:
    static inline engine::Event<> ItemDragStarted;
    static inline engine::Event<> ItemDragEnded;

    static constexpr float PickDistance = 100.0f;
    static constexpr float CarryDistance = 30.0f;
    static constexpr float PlaneDistance = 100.0f;
    static constexpr float DropDistance = 50.0f;

    struct Settings
    {
        engine::LayerMask gridLayer;
        engine::LayerMask assemblyLayer;
        engine::LayerMask combinedGridAssemblyLayer;
        engine::Vector3 dragOffset;
        engine::Collider* fakePlane = nullptr;
    };
    static MouseController* instance() { return Instance(); }

    // Set by the builder before the controller starts.
    void Configure(const Settings& settings);
    engine::Vector3 DragOffset() const { return _dragOffset; }

    // While true, drops onto assembly slots are refused.
    bool IsAssemblingLocked = false;

    void OnDragBegin(engine::Vector3 pos);
    void OnDragging(engine::Vector3 pos);
    void OnDragEnd(engine::Vector3 pos);

    // A ray cast of DropDistance against the mask; true when the collider hit carries a node, which is returned.
    bool CastRay(const engine::Ray& ray, engine::RaycastHit& raycastHit, engine::LayerMask layerMask,
                 PlaceableNode*& node) const;
    void CancelDrag();
    void DestroyDrag();
    void SwapParts(PlaceableItem& partDragged, PlaceableItem& partToSwap, PlaceableNode& node);

    PlaceableItem* GetDraggingItem() const;
    PlaceableItem* GetLastDraggedItem() const;
    void ForgetLastDraggedItem() { _lastDraggedItem.Reset(); }

private:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The cached camera, refilled with the main camera when empty or gone.
    engine::Camera* GetCamera();
    bool CanAct();
    void Subscribe();
    // Steps 2 and 3 of a drop on a node that holds another item.
    void DropOnItem(PlaceableItem& dragged, PlaceableItem& target, PlaceableNode& node, bool isAssembly);
    void Place(PlaceableItem& dragged, PlaceableNode& node);
    static void Forget(PlaceableNode* node, const PlaceableItem& item);

    engine::LayerMask _gridLayer;
    engine::LayerMask _assemblyLayer;
    engine::LayerMask _combinedGridAssemblyLayer;
    engine::Vector3 _dragOffset;
    engine::Ref<engine::Collider> _fakePlane;
    engine::Ref<PlaceableItem> _draggingItem;
    engine::Ref<PlaceableItem> _lastDraggedItem;
    engine::Ref<engine::Camera> _camera;
    engine::Subscription _dragBegin;
    engine::Subscription _dragging;
    engine::Subscription _dragEnd;
};

} // namespace Talvex::Merge

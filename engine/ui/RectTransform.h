// The rectangle of a UI object, next to its Transform: anchors in the parent's rect, pivot, size delta, anchored
// position. The Transform stays the truth for position, rotation and scale: when the anchor reference point moves
// (parent resized, new anchors) the Transform's local x/y moves with it, and moving the Transform directly changes
// the anchored position. Under a screen-space canvas, world space is screen pixels. Layout is a cache with dirty marks:
// a rect is laid out again only when something it depends on changed (its values, its parent's rect, its parent, the
// screen or its canvas's settings), so laying out an unchanged canvas does nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Rect.h"

#include <array>
#include <cstdint>

namespace engine {

class Camera;
class Canvas;
class GameObject;

class RectTransform final : public Component
{
public:
    enum class Axis
    {
        Horizontal,
        Vertical
    };

    // The object's RectTransform, added when missing (canvases and graphics do this when they wake).
    static RectTransform& Ensure(GameObject& object);

    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);

    // Position of the pivot relative to the anchor reference point (the anchors' rect lerped by the pivot).
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    // Lower-left and upper-right edges relative to the lower-left and upper-right anchors.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Sets the size along one axis, keeping anchors (and so adjusting the size delta).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rect in local space: its origin is the pivot.
    engine::Rect Rect() const;
    // The same as of the last layout, without refreshing (for passes that laid out the whole canvas first).
    engine::Rect LaidOutRect() const { return {-_pivot.x * _size.x, -_pivot.y * _size.y, _size.x, _size.y}; }
    // Bottom-left, top-left, top-right, bottom-right, through the full Transform (rotation and scale included).
    std::array<Vector3, 4> WorldCorners() const;
    void GetWorldCorners(Vector3 out[4]) const;

    // The nearest Canvas on this object or above (enabled or not); null outside any canvas.
    Canvas* GetCanvas() const;
    // The camera a screen point is seen through for this rect: null for screen-space canvases.
    Camera* EventCamera() const;
    // Where the screen point falls on this rect's plane, in local coordinates; false when the plane is edge-on or
    // (world space) behind the camera or no camera sees it.
    bool ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;
    // The screen point as a world position on this rect's plane (for placing objects at a touch).
    bool ScreenPointToWorldPoint(Vector2 screen, Vector3& world) const;

    // RefreshChain brings this rect and its ancestors up to date with the screen and their parents; RefreshSubtree
    // then does every rect below too. Queries run the first themselves, canvases run the second each frame. They are
    // const because layout is a cache: they only move the Transform to where the rect's values already say it is.
    void RefreshChain() const;
    void RefreshSubtree() const;
    // RefreshChain, then what changed below this rect since the last layout; a clean subtree costs nothing.
    void RefreshChanged() const;
    // This rect must be laid out again, and so must everything below it.
    void MarkLayoutDirty() const;

    // Where a world-space line meets this rect's plane, in local coordinates, with its parameter t along direction.
    // False when the plane is edge-on (or the rect has zero scale). Uses the layout as it is: refresh first.
    bool IntersectLine(Vector3 origin, Vector3 direction, Vector2& local, float& t) const;

private:
    enum class Reparent : std::uint8_t
    {
        None,
        KeptWorld,
        KeptLocal
    };
    void OnAttached() override;
    void OnTransformParentChanged(bool worldPositionStays) override;
    // Updates this rect from its parent's (already fresh) state.
    void Refresh() const;
    void RefreshDescendants() const;
    // True when this rect itself was refreshed (so everything below it must be too).
    bool RefreshChainReporting() const;
    void RefreshDirtyBelow(bool force) const;
    Vector2 ParentSize() const;
    void Changed();

    // A root screen-space canvas drives its own anchors, pivot and size delta from the screen, hence mutable.
    mutable Vector2 _anchorMin{0.5f, 0.5f};
    mutable Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    mutable Vector2 _sizeDelta{100.0f, 100.0f};

    // Layout cache: the size and anchor reference point last applied, the local x/y written then, and the parent
    // they were computed for. Until the first refresh binds the rect, the Transform's local position is the truth.
    mutable Vector2 _size{100.0f, 100.0f};
    mutable Vector2 _reference{};
    mutable Vector2 _appliedLocal{};
    mutable ObjectHandle _parentHandle{};
    mutable bool _bound = false;
    // Dirty marks: this rect needs a refresh (and then everything below it); some rect below it does.
    mutable bool _dirty = true;
    mutable bool _childDirty = false;
    mutable Reparent _reparent = Reparent::None;
};

} // namespace engine

/*
 * Turns anchors, pivot and size delta into a size and a local x/y for the Transform, working
 * lazily through dirty marks. Queries and setters first walk up to the topmost rect and refresh
 * downward from the first stale one, because each rect is computed from its parent's _size and
 * _pivot. Setters then write their value and lay out this rect and those below at once. _reference
 * and _appliedLocal remember the last layout, so the next one can shift the Transform by the
 * difference and keep moves made from outside. Screen-point queries end in IntersectLine.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

#include <cmath>
#include <vector>

namespace engine {

namespace {
Vector2 XY(Vector3 v)
{
    return {v.x, v.y};
}

// Looks at the direct parent only: an object without a RectTransform in between ends the chain,
// and the rect below it is laid out as if it had no parent rect.
RectTransform* ParentRect(const GameObject& go)
{
    GameObject* parent = go.Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

// Where a root screen-space canvas puts its Transform: its pivot on the screen, one unit = scale pixels.
void PlaceScreenCanvas(Transform& t, Vector2 pivot, float scale)
{
    const Vector3 position{pivot.x * float(Screen::Width()), pivot.y * float(Screen::Height()), 0.0f};
    // Without a parent, local and world pose are the same, so local values are written directly,
    // and only where they differ.
    if (!t.Parent()) {
        if (t.LocalPosition() != position) t.SetLocalPosition(position);
        if (!(t.LocalRotation() == Quaternion::Identity())) t.SetLocalRotation(Quaternion::Identity());
        const Vector3 s{scale, scale, 1.0f};
        if (t.LocalScale() != s) t.SetLocalScale(s);
        return;
    }
    // Below a non-UI object: undo the parent's pose so the canvas still covers the screen.
    if ((t.Position() - position).SqrMagnitude() > 1e-8f) t.SetPosition(position);
    // A world rotation comes back through the parent's with rounding, so a small tolerance keeps
    // an unchanged canvas from being written again at each layout.
    if (Quaternion::Angle(t.Rotation(), Quaternion::Identity()) > 1e-3f) t.SetRotation(Quaternion::Identity());
    const Vector3 ps = t.Parent()->LossyScale();
    // A parent axis scaled to zero cannot be undone, so the wanted scale is kept there. Otherwise
    // a scale of 2 under a parent scaled by 4 becomes 0.5.
    const auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
    const Vector3 s{div(scale, ps.x), div(scale, ps.y), div(1.0f, ps.z)};
    if (t.LocalScale() != s) t.SetLocalScale(s);
}
} // namespace

RectTransform& RectTransform::Ensure(GameObject& object)
{
    if (RectTransform* rt = object.GetComponent<RectTransform>()) return *rt;
    return object.AddComponent<RectTransform>();
}

void RectTransform::Refresh() const
{
    GameObject& go = GetGameObject();
    Transform& t = GetTransform();
    const Vector3 local = t.LocalPosition();

    _dirty = false;
    // The hint is consumed here, so it counts for one layout only.
    const Reparent reparent = _reparent;
    _reparent = Reparent::None;
    const Canvas* canvas = go.GetComponent<Canvas>();
    if (canvas) canvas->RecordLayoutInputs();
    if (canvas && canvas->IsRootCanvas() && canvas->renderMode == RenderMode::ScreenSpaceOverlay) {
        const float scale = canvas->ScaleFactor();
        // A 1920 by 1080 screen at scale 2 gives a size of 960 by 540. Anchors and size delta are
        // overwritten at each refresh, so values set on such a canvas do not last; the pivot does.
        _anchorMin = _anchorMax = Vector2::Zero();
        _size = Vector2{float(Screen::Width()), float(Screen::Height())} / scale;
        _sizeDelta = _size;
        PlaceScreenCanvas(t, _pivot, scale);
        canvas->RecordLayoutInputs(); // with the pose just placed
        // The position is its own reference, so the anchored position reads zero after this
        // layout.
        _reference = XY(t.LocalPosition());
        _appliedLocal = _reference;
        _parentHandle = go.Parent() ? go.Parent()->Handle() : ObjectHandle{};
        _bound = true;
        return;
    }

    // The parent's rect in its local space starts at -pivot * size; without a parent rect it is a point at 0.
    const RectTransform* parent = ParentRect(go);
    const Vector2 parentSize = parent ? parent->_size : Vector2::Zero();
    const Vector2 parentMin = parent ? -Vector2::Scale(parent->_pivot, parentSize) : Vector2::Zero();
    // A parent 200 wide with pivot 0.5 starts at -100. Anchors 0.25 and 0.75 then lie at -50 and
    // 50, a size delta of -20 gives a width of 80, and a pivot of 0.5 puts the reference at 0.
    const Vector2 anchorMinPos = parentMin + Vector2::Scale(_anchorMin, parentSize);
    const Vector2 anchorMaxPos = parentMin + Vector2::Scale(_anchorMax, parentSize);
    _size = anchorMaxPos - anchorMinPos + _sizeDelta;
    const Vector2 reference = anchorMinPos + Vector2::Scale(anchorMaxPos - anchorMinPos, _pivot);

    const ObjectHandle parentHandle = go.Parent() ? go.Parent()->Handle() : ObjectHandle{};
    const Vector2 current = XY(local);
    Vector2 next = current;
    if (!_bound) {
        // First layout: the Transform's local position stands, the anchored position follows from it.
    } else if (!(parentHandle == _parentHandle)) {
        // Reparented. A move that kept local values keeps the anchored position too; one that kept the world pose
        // keeps that, and the anchored position follows. Without word from the move, a local position left as it
        // was means the local values were kept.
        const bool keptLocal = reparent == Reparent::None ? current == _appliedLocal : reparent == Reparent::KeptLocal;
        // With the reference going from 0 to 30, a local x of 5 becomes 35 and the anchored
        // position stays 5. When the world pose was kept, next stays at current instead.
        if (keptLocal) next = reference + (current - _reference);
    } else if (!(reference == _reference)) {
        // Starts from the current position, not _appliedLocal, so a direct move of the Transform
        // since the last layout survives the shift.
        next = reference + (current - _reference);
    }
    _reference = reference;
    _parentHandle = parentHandle;
    _bound = true;
    if (!(next == current)) t.SetLocalPosition({next.x, next.y, local.z});
    _appliedLocal = next;
}

void RectTransform::OnAttached()
{
    MarkLayoutDirty();
}

void RectTransform::OnTransformParentChanged(bool worldPositionStays)
{
    // Compared with the parent of the last layout, not the previous parent: an object moved away
    // and back needs no hint, as Refresh uses it only when the handles differ.
    const GameObject* parent = GetGameObject().Parent();
    if (!((parent ? parent->Handle() : ObjectHandle{}) == _parentHandle))
        _reparent = worldPositionStays ? Reparent::KeptWorld : Reparent::KeptLocal;
    MarkLayoutDirty();
}

void RectTransform::MarkLayoutDirty() const
{
    _dirty = true;
    // Climbing stops at the first marked ancestor, which relies on a marked rect having its own
    // ancestors marked. RefreshDirtyBelow follows these marks down and skips clean branches.
    for (const RectTransform* r = ParentRect(GetGameObject()); r && !r->_childDirty; r = ParentRect(r->GetGameObject()))
        r->_childDirty = true;
}

void RectTransform::RefreshChain() const
{
    RefreshChainReporting();
}

bool RectTransform::RefreshChainReporting() const
{
    // Ancestors first: each refresh reads its parent's fresh state. Below the first rect that needs it, all do.
    const RectTransform* chain[64];
    int count = 0;
    for (const RectTransform* r = this; r && count < 64; r = ParentRect(r->GetGameObject()))
        chain[count++] = r;
    // The walk starts at this rect, so count is at least 1 and the index is valid.
    const RectTransform* top = chain[count - 1];
    // The canvas is looked up on the top rect only. Marking that rect makes the loop below refresh
    // the whole chain.
    if (const Canvas* canvas = top->GetGameObject().GetComponent<Canvas>(); canvas && canvas->LayoutInputsChanged())
        top->_dirty = true;
    bool refresh = false;
    for (int i = count - 1; i >= 0; --i) {
        // Stays true once set: if only the second of four rects from the top is dirty, the second,
        // third and fourth are refreshed.
        refresh = refresh || chain[i]->_dirty;
        if (refresh) chain[i]->Refresh();
    }
    return refresh;
}

void RectTransform::RefreshChanged() const
{
    RefreshDirtyBelow(RefreshChainReporting());
}

void RectTransform::RefreshDirtyBelow(bool force) const
{
    if (!force && !_childDirty) return;
    _childDirty = false;
    const GameObject& go = GetGameObject();
    for (std::size_t i = 0; i < go.ChildCount(); ++i) {
        // Children without a rect are not entered, matching ParentRect, which does not look past
        // them either.
        if (const RectTransform* rt = go.Child(i).GetComponent<RectTransform>()) {
            // A dirty child forces its whole subtree, while a clean one passes false and lets its
            // _childDirty decide whether to go deeper.
            const bool refresh = force || rt->_dirty;
            if (refresh) rt->Refresh();
            rt->RefreshDirtyBelow(refresh);
        }
    }
}

void RectTransform::RefreshDescendants() const
{
    _childDirty = false;
    const GameObject& go = GetGameObject();
    for (std::size_t i = 0; i < go.ChildCount(); ++i) {
        GameObject& child = go.Child(i);
        if (RectTransform* rt = child.GetComponent<RectTransform>()) {
            // The child goes before its own children, which read its new size and pivot.
            rt->Refresh();
            rt->RefreshDescendants();
        }
    }
}

void RectTransform::RefreshSubtree() const
{
    RefreshChain();
    RefreshDescendants();
}

// Expects the setter to have run RefreshChain before writing its field. Refresh can then compare
// the old reference with the new one and shift the Transform, which keeps the anchored position.
void RectTransform::Changed()
{
    Refresh();
    RefreshDescendants();
}

void RectTransform::SetAnchorMin(Vector2 v)
{
    RefreshChain();
    _anchorMin = v;
    Changed();
}

void RectTransform::SetAnchorMax(Vector2 v)
{
    RefreshChain();
    _anchorMax = v;
    Changed();
}

// Writing both anchors before Changed costs one layout instead of two. Under a 200 wide parent
// with pivot 0.5, moving both from 0.5 to 1 takes the reference from 0 to 100, so a local x of 10
// becomes 110.
void RectTransform::SetAnchors(Vector2 min, Vector2 max)
{
    RefreshChain();
    _anchorMin = min;
    _anchorMax = max;
    Changed();
}

// The anchored position is kept, so the rect shifts around it: with coinciding anchors, a width of
// 100 and a pivot going from 0.5 to 0, it spans 0 to 100 from the pivot instead of -50 to 50.
void RectTransform::SetPivot(Vector2 v)
{
    RefreshChain();
    _pivot = v;
    Changed();
}

void RectTransform::SetSizeDelta(Vector2 v)
{
    RefreshChain();
    _sizeDelta = v;
    Changed();
}

Vector2 RectTransform::AnchoredPosition() const
{
    RefreshChain();
    // Reads the Transform itself, so a direct move counts at once.
    return XY(GetTransform().LocalPosition()) - _reference;
}

// Neither this rect's size nor the layout of its children depends on its position, so nothing
// below is refreshed.
void RectTransform::SetAnchoredPosition(Vector2 v)
{
    RefreshChain();
    Transform& t = GetTransform();
    const Vector3 local = t.LocalPosition();
    const Vector2 next = _reference + v;
    if (!(next == XY(local))) t.SetLocalPosition({next.x, next.y, local.z});
    _appliedLocal = next;
}

Vector2 RectTransform::OffsetMin() const
{
    // The span between the anchors cancels out. Anchored position 10, size delta 40 and pivot 0.25
    // give offsets of 0 here and 40 in OffsetMax.
    return AnchoredPosition() - Vector2::Scale(_sizeDelta, _pivot);
}

Vector2 RectTransform::OffsetMax() const
{
    return AnchoredPosition() + Vector2::Scale(_sizeDelta, Vector2::One() - _pivot);
}

void RectTransform::SetOffsetMin(Vector2 v)
{
    const Vector2 anchored = AnchoredPosition();
    // Continuing those numbers, setting 8 makes the size delta 32 and the anchored position 10 + 8
    // * 0.75 = 16, so the upper offset stays 16 + 24 = 40.
    const Vector2 offset = v - (anchored - Vector2::Scale(_sizeDelta, _pivot));
    SetSizeDelta(_sizeDelta - offset);
    SetAnchoredPosition(anchored + Vector2::Scale(offset, Vector2::One() - _pivot));
}

void RectTransform::SetOffsetMax(Vector2 v)
{
    const Vector2 anchored = AnchoredPosition();
    // Mirrors SetOffsetMin: raising 40 to 60 makes the size delta 60 and the anchored position 15,
    // and the lower offset stays 0.
    const Vector2 offset = v - (anchored + Vector2::Scale(_sizeDelta, Vector2::One() - _pivot));
    SetSizeDelta(_sizeDelta + offset);
    SetAnchoredPosition(anchored + Vector2::Scale(offset, _pivot));
}

Vector2 RectTransform::ParentSize() const
{
    RefreshChain();
    const RectTransform* parent = ParentRect(GetGameObject());
    return parent ? parent->_size : Vector2::Zero();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    const Vector2 parentSize = ParentSize();
    // Solves size = anchor span + size delta. With a parent 200 wide and anchors 0.25 and 0.75, a
    // size of 130 needs a delta of 30; without a parent rect the delta is the size.
    Vector2 delta = _sizeDelta;
    if (axis == Axis::Horizontal)
        delta.x = size - parentSize.x * (_anchorMax.x - _anchorMin.x);
    else
        delta.y = size - parentSize.y * (_anchorMax.y - _anchorMin.y);
    SetSizeDelta(delta);
}

Rect RectTransform::Rect() const
{
    RefreshChain();
    return LaidOutRect();
}

std::array<Vector3, 4> RectTransform::WorldCorners() const
{
    // Must come before the corners are transformed, because refreshing may move the Transform.
    const engine::Rect r = Rect();
    const Transform& t = GetTransform();
    return {t.TransformPoint({r.XMin(), r.YMin(), 0}), t.TransformPoint({r.XMin(), r.YMax(), 0}),
            t.TransformPoint({r.XMax(), r.YMax(), 0}), t.TransformPoint({r.XMax(), r.YMin(), 0})};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const
{
    const std::array<Vector3, 4> c = WorldCorners();
    for (int i = 0; i < 4; ++i)
        out[i] = c[i];
}

Canvas* RectTransform::GetCanvas() const
{
    // Climbs through plain objects too, unlike ParentRect.
    for (GameObject* o = &GetGameObject(); o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

Camera* RectTransform::EventCamera() const
{
    const Canvas* canvas = GetCanvas();
    return canvas ? canvas->EventCamera() : nullptr;
}

bool RectTransform::IntersectLine(Vector3 origin, Vector3 direction, Vector2& local, float& t) const
{
    // Solve o + u*ex + v*ey = origin + t*direction for (u, v, t) by Cramer's rule; u, v are local coordinates.
    const Matrix4x4 m = GetTransform().LocalToWorldMatrix();
    const Vector3 o = m.MultiplyPoint3x4(Vector3::Zero());
    // The axes carry the scale, so the result is in local units: with ex of length 2, a hit 10
    // world units along it reads 5.
    const Vector3 ex = m.MultiplyVector(Vector3::Right());
    const Vector3 ey = m.MultiplyVector(Vector3::Up());
    const Vector3 nd = -direction;
    const Vector3 b = origin - o;
    const float det = Vector3::Dot(ex, Vector3::Cross(ey, nd));
    const float scale = ex.Magnitude() * ey.Magnitude() * nd.Magnitude();
    // The determinant grows with the three lengths, so it is measured against their product and
    // the test depends on angles alone. The negated comparisons also turn NaN into false.
    if (!(scale > 0.0f) || !(std::fabs(det) > 1e-6f * scale)) return false;
    local.x = Vector3::Dot(b, Vector3::Cross(ey, nd)) / det;
    local.y = Vector3::Dot(ex, Vector3::Cross(b, nd)) / det;
    t = Vector3::Dot(ex, Vector3::Cross(ey, b)) / det;
    return std::isfinite(local.x) && std::isfinite(local.y) && std::isfinite(t);
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const
{
    RefreshChain();
    const Canvas* canvas = GetCanvas();
    float t = 0.0f;
    // Here a screen pixel is a world position, so the line runs along z through it. The sign of t
    // is ignored, and a rect on either side of z = 0 is hit.
    if (!canvas || canvas->EffectiveRenderMode() == RenderMode::ScreenSpaceOverlay)
        return IntersectLine({screen.x, screen.y, 0.0f}, Vector3::Forward(), local, t);
    const Camera* cam = canvas->EventCamera();
    if (!cam) return false;
    const Ray ray = cam->ScreenPointToRay(screen);
    // A hit behind the ray's origin is rejected after local was written, so local means nothing
    // when the result is false.
    return IntersectLine(ray.origin, ray.direction, local, t) && t >= 0.0f;
}

bool RectTransform::ScreenPointToWorldPoint(Vector2 screen, Vector3& world) const
{
    Vector2 local;
    if (!ScreenPointToLocalPoint(screen, local)) return false;
    world = GetTransform().TransformPoint({local.x, local.y, 0.0f});
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const
{
    Vector2 local;
    return ScreenPointToLocalPoint(screen, local) && Rect().Contains(local);
}

} // namespace engine

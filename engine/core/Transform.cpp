/*
 * Stores each object's pose relative to its parent and derives the world pose on demand. Setters
 * write the local fields and call MarkDirty, which flags the whole subtree; world getters go
 * through UpdateWorld, which refreshes the ancestors before composing one level. World setters
 * convert their argument into the parent's space first. The hierarchy methods rearrange the owning
 * child lists in GameObject and Scene, and changing parent marks the subtree dirty because every
 * pose below it may have moved.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

void Transform::MarkDirty()
{
    // Children are marked too; a subtree already dirty below a clean node cannot exist, so stop at dirty nodes only
    // when their version has been bumped since the last read. Marking is cheap; keep it simple and walk.
    _worldDirty = true;
    // Counts calls, not distinct poses: setting a position and then a rotation adds two, even if
    // nothing was read in between. Watchers should compare for inequality.
    ++_poseVersion;
    GameObject& o = GetGameObject();
    for (std::size_t i = 0; i < o._children.size(); ++i)
        o._children[i]->_transform->MarkDirty();
}

void Transform::UpdateWorld() const
{
    // Stopping here relies on a clean node having clean ancestors. That holds because the parent
    // is refreshed before this flag is cleared, and MarkDirty reaches all descendants.
    if (!_worldDirty) return;
    const GameObject& o = GetGameObject();
    if (const GameObject* p = o._parent) {
        const Transform& pt = *p->_transform;
        pt.UpdateWorld();
        // Normalizing at each level keeps rounding error from growing down a deep chain.
        _worldRotation = (pt._worldRotation * _localRotation).Normalized();
        _worldScale = Vector3::Scale(pt._worldScale, _localScale);
        // Scale, then rotate, then translate: with an unrotated parent at x = 10 and scale 2, a
        // child at local x = 1 lands at 12.
        _worldPosition = pt._worldPosition + pt._worldRotation * Vector3::Scale(pt._worldScale, _localPosition);
    } else {
        _worldPosition = _localPosition;
        _worldRotation = _localRotation;
        _worldScale = _localScale;
    }
    _worldDirty = false;
}

void Transform::SetLocalPosition(Vector3 p)
{
    _localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion r)
{
    _localRotation = r.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s)
{
    _localScale = s;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(Vector3 p, Quaternion r)
{
    _localPosition = p;
    _localRotation = r.Normalized();
    MarkDirty();
}

Vector3 Transform::Position() const
{
    UpdateWorld();
    return _worldPosition;
}

Quaternion Transform::Rotation() const
{
    UpdateWorld();
    return _worldRotation;
}

Vector3 Transform::LossyScale() const
{
    UpdateWorld();
    return _worldScale;
}

void Transform::SetPosition(Vector3 p)
{
    if (Transform* parent = Parent())
        _localPosition = parent->InverseTransformPoint(p);
    else
        _localPosition = p;
    MarkDirty();
}

void Transform::SetRotation(Quaternion r)
{
    // World rotation is parent * local, so the parent's inverse must be applied on the left;
    // quaternion products do not commute.
    if (Transform* parent = Parent())
        _localRotation = (Quaternion::Inverse(parent->Rotation()) * r).Normalized();
    else
        _localRotation = r.Normalized();
    MarkDirty();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion r)
{
    // Each call converts through the parent alone, so neither disturbs the other's result; the
    // subtree is marked twice.
    SetPosition(p);
    SetRotation(r);
}

Vector3 Transform::TransformPoint(Vector3 p) const
{
    UpdateWorld();
    return _worldPosition + _worldRotation * Vector3::Scale(_worldScale, p);
}

namespace {
// An axis scaled to 0 cannot be inverted; returning 0 flattens it instead of letting infinities
// into the local values. 4 gives 0.25.
float SafeInverse(float v)
{
    return v != 0.0f ? 1.0f / v : 0.0f;
}
Vector3 InverseScale(Vector3 s)
{
    return {SafeInverse(s.x), SafeInverse(s.y), SafeInverse(s.z)};
}
} // namespace

// Undoes TransformPoint in reverse order: at x = 10 with scale 2 and no rotation, 12 becomes 2,
// then 1.
Vector3 Transform::InverseTransformPoint(Vector3 p) const
{
    UpdateWorld();
    return Vector3::Scale(InverseScale(_worldScale), Quaternion::Inverse(_worldRotation) * (p - _worldPosition));
}

Vector3 Transform::InverseTransformVector(Vector3 v) const
{
    UpdateWorld();
    return Vector3::Scale(InverseScale(_worldScale), Quaternion::Inverse(_worldRotation) * v);
}

Matrix4x4 Transform::LocalToWorldMatrix() const
{
    UpdateWorld();
    return Matrix4x4::TRS(_worldPosition, _worldRotation, _worldScale);
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp)
{
    const Vector3 forward = worldTarget - Position();
    // Closer than about a millionth of a unit there is no usable direction, so the rotation is
    // left alone.
    if (forward.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

Transform* Transform::Parent() const
{
    const GameObject* p = GetGameObject()._parent;
    return p ? p->_transform : nullptr;
}

// The walk starts at the object itself, so a transform counts as its own child; SetParent relies
// on this to refuse parenting to itself.
bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const GameObject* o = &GetGameObject(); o; o = o->_parent)
        if (o == &ancestor.GetGameObject()) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    GameObject& self = GetGameObject();
    GameObject* newParent = parent ? &parent->GetGameObject() : nullptr;
    // Naming the current parent again changes nothing, not even the sibling order.
    if (newParent == self._parent) return;
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("Transform: cannot parent '" + self.Name() + "' under its own descendant '" + newParent->Name() +
                   "'");
        return;
    }
    if (newParent && &newParent->GetScene() != &self.GetScene()) {
        Log::Error("Transform: cannot parent '" + self.Name() + "' across scenes");
        return;
    }
    // Must be read before the detach, while the old parent chain still defines the world pose.
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    const Vector3 worldScale = LossyScale();

    Scene& scene = self.GetScene();
    // From here the local pointer owns the object and must be handed to a list, or the object
    // would be freed on return.
    std::unique_ptr<GameObject> owned = scene.Detach(self);
    self._parent = newParent;
    if (newParent)
        newParent->_children.push_back(std::move(owned));
    else
        scene._roots.push_back(std::move(owned));

    if (worldPositionStays) {
        if (parent) {
            _localPosition = parent->InverseTransformPoint(worldPos);
            _localRotation = (Quaternion::Inverse(parent->Rotation()) * worldRot).Normalized();
            // A world scale of 2 under a parent scaled 4 becomes 0.5 locally.
            _localScale = Vector3::Scale(worldScale, InverseScale(parent->LossyScale()));
        } else {
            _localPosition = worldPos;
            _localRotation = worldRot;
            _localScale = worldScale;
        }
    }
    // Needed even when the local values are kept, since a new parent gives them a new world pose.
    MarkDirty();
    self.NotifyParentChanged(worldPositionStays);
    // A root has no ancestor to hold it inactive, hence true.
    self.RefreshActiveInHierarchy(newParent ? newParent->_activeInHierarchy : true, true);
}

std::size_t Transform::ChildCount() const
{
    return GetGameObject()._children.size();
}

Transform& Transform::GetChild(std::size_t index) const
{
    // An index out of range throws std::out_of_range.
    return *GetGameObject()._children.at(index)->_transform;
}

int Transform::GetSiblingIndex() const
{
    const GameObject& self = GetGameObject();
    const auto& list = self._parent ? self._parent->_children : self.GetScene().Roots();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &self) return int(i);
    return -1;
}

void Transform::SetSiblingIndex(int index)
{
    GameObject& self = GetGameObject();
    auto& list = self._parent ? self._parent->_children : self.GetScene()._roots;
    const int current = GetSiblingIndex();
    if (current < 0) return;
    // The index is the final position, counted after removal: moving A to 2 in A B C D gives B C A
    // D.
    index = std::clamp(index, 0, int(list.size()) - 1);
    if (index == current) return;
    // Moving the pointer out first means the erase drops an empty slot, not the object.
    auto owned = std::move(list[std::size_t(current)]);
    list.erase(list.begin() + current);
    list.insert(list.begin() + index, std::move(owned));
}

void Transform::SetAsLastSibling()
{
    // Relies on the clamp in SetSiblingIndex to become the last index.
    SetSiblingIndex(1 << 30);
}

void Transform::SetAsFirstSibling()
{
    SetSiblingIndex(0);
}

// Inactive children are searched too, and the first match in sibling order wins. An empty path
// gives null; a trailing slash is ignored, so "a/" finds a.
Transform* Transform::Find(std::string_view path) const
{
    const GameObject* current = &GetGameObject();
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->_children)
            if (child->Name() == part) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return current == &GetGameObject() ? nullptr : current->_transform;
}

std::uint32_t Transform::PoseVersion() const
{
    return _poseVersion;
}

} // namespace engine

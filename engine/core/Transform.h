// Position, rotation and scale of an object relative to its parent, with the world pose cached and recomputed
// lazily. The hierarchy itself (children, sibling order) is owned by GameObject; Transform is its view.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string_view>

namespace engine {

class Transform final : public Component
{
public:
    Transform() = default;

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p);
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion r);
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s);
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
    void SetLocalPositionAndRotation(Vector3 p, Quaternion r);

    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(Quaternion r);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion r);
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }

    Vector3 TransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
    Vector3 TransformVector(Vector3 v) const { return Rotation() * Vector3::Scale(LossyScale(), v); }
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(Rotation()) * d; }
    Vector3 InverseTransformVector(Vector3 v) const;
    Matrix4x4 LocalToWorldMatrix() const;

    void Translate(Vector3 delta) { SetPosition(Position() + delta); }
    void Rotate(Vector3 eulerDegrees) { SetLocalRotation(_localRotation * Quaternion::Euler(eulerDegrees)); }
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up()) { LookAt(target.Position(), worldUp); }

    // Hierarchy, delegated to the owning GameObject.
    Transform* Parent() const;
    // Moves this object under parent (null = scene root), as the last sibling. With worldPositionStays the world
    // pose is kept; otherwise the local values are kept. A parent inside this object's own subtree is refused.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const;
    Transform& GetChild(std::size_t index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform& ancestor) const;
    // Direct child by name, or a "a/b/c" path below this transform.
    Transform* Find(std::string_view nameOrPath) const;

    // Bumped on every change of this transform's world pose (own or an ancestor's); colliders watch it.
    std::uint32_t PoseVersion() const;

private:
    friend class GameObject;
    void MarkDirty();
    void UpdateWorld() const;

    Vector3 _localPosition{};
    Quaternion _localRotation{};
    Vector3 _localScale = Vector3::One();

    mutable Vector3 _worldPosition{};
    mutable Quaternion _worldRotation{};
    mutable Vector3 _worldScale = Vector3::One();
    mutable bool _worldDirty = true;
    mutable std::uint32_t _poseVersion = 0;
};

} // namespace engine

// A scene object: name, tag, layer, active flag, its components and its children, all owned here. Created only
// through Scene (CreateGameObject / Instantiate); freed only by Scene at the end of a frame after Destroy.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Scene;
class Transform;

class GameObject final : public Object
{
public:
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer)
    {
        if (_layer == layer) return;
        _layer = layer;
        ++s_layerChanges;
    }
    // Counts layer changes of every object in the process, so a cache of layers (the physics world's) knows when
    // to read them again.
    static std::uint64_t LayerChanges() { return s_layerChanges; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Deactivating stops the routines of every behaviour in the subtree for good and fires OnDisable only where
    // active-in-hierarchy really changes.
    void SetActive(bool active);
    // True from Destroy until the object is freed at the end of the frame.
    bool IsDestroying() const { return _destroying; }
    // True from the Destroy of the object or of any of its parents until it is freed (with them, at the end of the
    // frame).
    bool IsDestroyingInHierarchy() const;

    Transform& GetTransform() const { return *_transform; }
    Scene& GetScene() const { return *_scene; }
    GameObject* Parent() const { return _parent; }
    std::size_t ChildCount() const { return _children.size(); }
    GameObject& Child(std::size_t index) const { return *_children[index]; }

    template <class T, class... Args> T& AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned), detail::ComponentTypeIdOf<T>());
        return ref;
    }

    // By type key (ComponentType.h): a table read per component, no cast through RTTI.
    template <class T> T* GetComponent() const
    {
        for (const auto& c : _components) {
            const std::uint32_t type = c->TypeId();
            if (detail::KnownNotA<T>(type)) continue;
            if (T* t = detail::CastComponent<T>(type, *c)) return t;
        }
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const
    {
        for (const auto& c : _components)
            if (T* t = detail::CastComponent<T>(c->TypeId(), *c)) out.push_back(t);
    }
    // This object first, then its descendants depth first in sibling order.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : _children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        if (!includeInactive && !_activeInHierarchy) return;
        GetComponents(out);
        for (const auto& child : _children)
            child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent() const
    {
        for (const GameObject* o = this; o; o = o->_parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class Scene;
    friend class Transform;
    friend class Behaviour;
    GameObject(Scene& scene, std::string name);

    void Attach(std::unique_ptr<Component> component, std::uint32_t typeId);
    void RemoveComponentAt(std::size_t index);
    void RefreshActiveInHierarchy(bool parentActive, bool stopRoutines);
    void NotifyParentChanged(bool worldPositionStays);
    void ActivateBehaviours();
    void DeactivateBehaviours(bool stopRoutines);

    Scene* _scene;
    GameObject* _parent = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    static inline std::uint64_t s_layerChanges = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroying = false;
};

template <class T> T* Component::GetComponent() const
{
    return _gameObject->GetComponent<T>();
}

} // namespace engine

/*
 * Builds and tears down scene objects, attaches their components and keeps the active-in-hierarchy
 * flag in step down the tree. A change runs from SetActive through RefreshActiveInHierarchy to
 * ActivateBehaviours or DeactivateBehaviours, which pass behaviours on to the scene. While the
 * scene is building, Awake is queued there instead of being called. Callbacks can change the
 * object in the middle of these walks, so lists are walked by index and flags are read again after
 * Awake.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name))
{
    auto transform = std::make_unique<Transform>();
    // The transform is wired by hand instead of through Attach, so it takes slot 0 and gets no
    // OnAttached call.
    transform->_gameObject = this;
    _transform = transform.get();
    transform->_typeId = std::uint16_t(detail::ComponentTypeIdOf<Transform>());
    _components.push_back(std::move(transform));
}

GameObject::~GameObject()
{
    // Children first, then components in reverse order of addition; the transform goes last.
    _children.clear();
    // Popped one by one because a vector's own clean-up promises no order.
    while (!_components.empty())
        _components.pop_back();
}

void GameObject::RemoveComponentAt(std::size_t index)
{
    // Out of the list first, so look-ups made while the component is freed no longer find it.
    std::unique_ptr<Component> owned = std::move(_components[index]);
    _components.erase(_components.begin() + std::ptrdiff_t(index));
    owned.reset();
}

void GameObject::Attach(std::unique_ptr<Component> component, std::uint32_t typeId)
{
    // Refers to the heap object, so it stays valid after the pointer is moved into the list.
    Component& c = *component;
    c._gameObject = this;
    c._typeId = std::uint16_t(typeId);
    _components.push_back(std::move(component));
    c.OnAttached();
    auto* b = c.AsBehaviour();
    if (!b) return;
    _scene->RegisterBehaviour(*b);
    // Awake waits until the object first becomes active; ActivateBehaviours then makes the call.
    if (!_activeInHierarchy) return;
    if (_scene->IsBuilding()) {
        _scene->QueueAwake(*this);
        return;
    }
    // Set before the call, so an Awake that switches the object off and on again is not entered
    // twice.
    b->_awoken = true;
    detail::Guarded(b, "Awake", [b] { b->Awake(); });
    if (b->_enabled && _activeInHierarchy && !b->_activeAndEnabled && !b->_destroyed) _scene->EnableBehaviour(*b);
}

void GameObject::SetActive(bool active)
{
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActiveInHierarchy(_parent ? _parent->_activeInHierarchy : true, true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive, bool stopRoutines)
{
    const bool nowActive = parentActive && _activeSelf;
    // Children depend only on this flag, so an unchanged value ends the walk for the whole
    // subtree.
    if (nowActive == _activeInHierarchy) return;
    _activeInHierarchy = nowActive;
    if (nowActive) {
        if (_scene->IsBuilding())
            _scene->QueueAwake(*this);
        else
            ActivateBehaviours();
    } else {
        DeactivateBehaviours(stopRoutines);
    }
    // Index loop: callbacks above may add children.
    for (std::size_t i = 0; i < _children.size(); ++i)
        _children[i]->RefreshActiveInHierarchy(_activeInHierarchy, stopRoutines);
}

void GameObject::NotifyParentChanged(bool worldPositionStays)
{
    for (std::size_t i = 0; i < _components.size(); ++i)
        _components[i]->OnTransformParentChanged(worldPositionStays);
    for (std::size_t i = 0; i < _children.size(); ++i)
        _children[i]->NotifyParentChanged(worldPositionStays);
}

void GameObject::ActivateBehaviours()
{
    for (std::size_t i = 0; i < _components.size(); ++i) {
        auto* b = _components[i]->AsBehaviour();
        if (!b || b->_destroyed) continue;
        if (!b->_awoken) {
            b->_awoken = true;
            detail::Guarded(b, "Awake", [b] { b->Awake(); });
        }
        if (b->_enabled && _activeInHierarchy && !b->_activeAndEnabled && !b->_destroyed) _scene->EnableBehaviour(*b);
    }
}

void GameObject::DeactivateBehaviours(bool stopRoutines)
{
    for (std::size_t i = 0; i < _components.size(); ++i) {
        auto* b = _components[i]->AsBehaviour();
        if (!b) continue;
        if (b->_activeAndEnabled) _scene->DisableBehaviour(*b);
        // Outside the test above, so routines of a disabled behaviour are stopped too.
        if (stopRoutines) _scene->GetEngine().NotifyBehaviourStopped(*b);
    }
}

bool GameObject::IsDestroyingInHierarchy() const
{
    for (const GameObject* o = this; o; o = o->_parent)
        if (o->_destroying) return true;
    return false;
}

} // namespace engine

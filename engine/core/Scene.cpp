/*
 * Owns a tree of game objects and runs their behaviours from waking to destruction. Objects queued
 * while building wake when the outermost build scope closes; enabling a behaviour queues its
 * Start, and the phase passes call only started ones. Destroy requests wait for RunDestroys, while
 * DestroyNow tears a subtree down at once. Callbacks may create or destroy objects in the middle
 * of a loop, so the awake and destroy queues hold handles that resolve to null once their object
 * is gone, and UnregisterBehaviour blanks raw pointers in the other lists instead of erasing them.
 */
#include "engine/core/Scene.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/PrefabRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

Scene::Scene(Engine& engine) : _engine(&engine) {}

Scene::~Scene()
{
    // Done in the destructor body, while the queues and phase lists that teardown touches still
    // exist. The engine must be alive too, because teardown notifies it.
    Clear();
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent)
{
    std::unique_ptr<GameObject> owned(new GameObject(*this, std::move(name)));
    GameObject& object = *owned;
    if (parent) {
        GameObject& p = parent->GetGameObject();
        ENGINE_ASSERT(&p.GetScene() == this, "parent belongs to another scene");
        object._parent = &p;
        object._activeInHierarchy = p._activeInHierarchy;
        p._children.push_back(std::move(owned));
    } else {
        object._activeInHierarchy = true;
        _roots.push_back(std::move(owned));
    }
    return object;
}

GameObject* Scene::Instantiate(std::string_view prefab, Transform* parent)
{
    const PrefabRegistry::Builder* builder = _engine->Prefabs().Find(prefab);
    if (!builder) {
        Log::Error("Scene: no template named '" + std::string(prefab) + "'");
        return nullptr;
    }
    // Opened before the root exists, so objects the builder queues wait until it has finished.
    BuildScope scope(*this);
    const std::size_t slash = prefab.rfind('/');
    // "UI/Button" gives "Button(Clone)"; a name without a slash is used whole.
    std::string name(slash == std::string_view::npos ? prefab : prefab.substr(slash + 1));
    name += "(Clone)";
    GameObject& root = CreateGameObject(std::move(name), parent);
    const ObjectHandle handle = root.Handle();
    bool failed = false;
    try {
        (*builder)(root);
    } catch (const std::exception& e) {
        Log::Exception("Scene: building template '" + std::string(prefab) + "' failed: " + e.what());
        failed = true;
    }
    if (failed) {
        // Nothing was awoken yet, so the half-built object can go without callbacks.
        if (auto* o = static_cast<GameObject*>(detail::Resolve(handle))) DestroyNow(*o);
        return nullptr;
    }
    return &root;
}

GameObject* Scene::Instantiate(std::string_view prefab, Vector3 position, Quaternion rotation, Transform* parent)
{
    // The pose is applied before the scope closes, so Awake already sees it.
    BuildScope scope(*this);
    // At top level the inner call takes the build depth from 1 to 2 and back to 1, so nothing
    // wakes until this scope closes with the pose set.
    GameObject* root = Instantiate(prefab, parent);
    if (root) root->GetTransform().SetPositionAndRotation(position, rotation);
    return root;
}

Scene::BuildScope::BuildScope(Scene& scene) : _scene(scene)
{
    ++_scene._buildDepth;
}

Scene::BuildScope::~BuildScope()
{
    if (--_scene._buildDepth > 0) return;
    // Take this scope's objects: an Instantiate inside one of their Awakes opens a scope of its own, whose objects
    // wake before that Instantiate returns, without waking this batch a second time.
    std::vector<ObjectHandle> batch;
    batch.swap(_scene._awakeQueue);
    for (const ObjectHandle handle : batch) {
        auto* object = static_cast<GameObject*>(detail::Resolve(handle));
        // Earlier Awakes in the batch may have freed, deactivated or doomed this object, so its
        // state is checked just before waking.
        if (object && object->_activeInHierarchy && !object->_destroying) object->ActivateBehaviours();
    }
}

void Scene::QueueAwake(GameObject& object)
{
    if (!_awakeQueue.empty() && _awakeQueue.back() == object.Handle()) return;
    _awakeQueue.push_back(object.Handle());
}

// A behaviour joins all three lists at first; RunPhase later drops it from those whose mask bit is
// clear. The stored index lets UnregisterBehaviour find the slot without a search.
void Scene::RegisterBehaviour(Behaviour& b)
{
    for (int p = 0; p < 3; ++p) {
        b._phaseIndex[p] = int(_phaseLists[p].size());
        _phaseLists[p].push_back(&b);
    }
}

void Scene::UnregisterBehaviour(Behaviour& b)
{
    for (int p = 0; p < 3; ++p) {
        if (b._phaseIndex[p] >= 0) {
            // Blanking keeps the other stored indices right and lets a RunPhase loop in progress
            // carry on. CompactPhase closes the hole later.
            _phaseLists[p][std::size_t(b._phaseIndex[p])] = nullptr;
            b._phaseIndex[p] = -1;
            ++_phaseHoles[p];
        }
    }
    if (b._startQueued) {
        std::replace(_startQueue.begin(), _startQueue.end(), &b, static_cast<Behaviour*>(nullptr));
        b._startQueued = false;
    }
}

void Scene::QueueStart(Behaviour& b)
{
    b._startQueued = true;
    _startQueue.push_back(&b);
}

void Scene::EnableBehaviour(Behaviour& b)
{
    b._activeAndEnabled = true;
    // A behaviour disabled before its Start keeps its queue entry, so enabling it again must not
    // add a second one.
    if (!b._started && !b._startQueued) QueueStart(b);
    detail::Guarded(&b, "OnEnable", [&b] { b.OnEnable(); });
}

void Scene::DisableBehaviour(Behaviour& b)
{
    b._activeAndEnabled = false;
    detail::Guarded(&b, "OnDisable", [&b] { b.OnDisable(); });
}

void Scene::RunStarts()
{
    // The size is read again on each turn, so behaviours queued by a Start get theirs in this same
    // pass.
    for (std::size_t i = 0; i < _startQueue.size(); ++i) {
        Behaviour* b = _startQueue[i];
        if (!b) continue;
        // Cleared even when Start is skipped, so a behaviour disabled now is queued afresh by its
        // next EnableBehaviour.
        b->_startQueued = false;
        if (b->_activeAndEnabled && !b->_started) {
            b->_started = true;
            detail::Guarded(b, "Start", [b] { b->Start(); });
        }
    }
    _startQueue.clear();
}

template <int P, class Call> void Scene::RunPhase(Call call)
{
    constexpr std::uint8_t bit =
        P == kUpdate ? Behaviour::kUpdateBit : (P == kFixed ? Behaviour::kFixedBit : Behaviour::kLateBit);
    constexpr const char* name = P == kUpdate ? "Update" : (P == kFixed ? "FixedUpdate" : "LateUpdate");
    auto& list = _phaseLists[P];
    ++_phaseDepth[P];
    // Behaviours registered during the pass land beyond this count and wait for the next one.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = list[i];
        if (!b || !b->_activeAndEnabled || !b->_started) continue;
        detail::Guarded(b, name, [&] { call(b); });
        // A bit found clear after the call takes the behaviour out of this list only; its other
        // phases are unaffected.
        if (!(b->_phaseMask & bit) && b->_phaseIndex[P] >= 0) {
            list[std::size_t(b->_phaseIndex[P])] = nullptr;
            b->_phaseIndex[P] = -1;
            ++_phaseHoles[P];
        }
    }
    // Compacting moves entries, so it waits for the outermost pass of this phase; otherwise a
    // nested pass would shift slots under the outer loop.
    if (--_phaseDepth[P] == 0 && _phaseHoles[P] > 0) CompactPhase(P);
}

// Slides live entries down in order and rewrites their indices: [A, null, B, null, C] becomes [A,
// B, C] with indices 0, 1, 2.
void Scene::CompactPhase(int phase)
{
    auto& list = _phaseLists[phase];
    std::size_t out = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (Behaviour* b = list[i]) {
            b->_phaseIndex[phase] = int(out);
            list[out++] = b;
        }
    }
    list.resize(out);
    _phaseHoles[phase] = 0;
}

void Scene::RunFixedUpdate()
{
    RunPhase<kFixed>([](Behaviour* b) { b->FixedUpdate(); });
}

void Scene::RunUpdate()
{
    RunPhase<kUpdate>([](Behaviour* b) { b->Update(); });
}

void Scene::RunLateUpdate()
{
    RunPhase<kLate>([](Behaviour* b) { b->LateUpdate(); });
}

std::size_t Scene::BehaviourCount(int phase) const
{
    return _phaseLists[phase].size() - _phaseHoles[phase];
}

void Scene::Destroy(GameObject& object, float delaySeconds)
{
    if (object._destroying) return;
    if (delaySeconds > 0.0f) {
        // Not marked as destroying yet, so the object may still be destroyed sooner, which leaves
        // this handle resolving to null. At game time 10, a delay of 2.5 is due at 12.5.
        _delayedDestroys.push_back({object.Handle(), Time::GameTime() + delaySeconds});
        return;
    }
    object._destroying = true;
    _destroyQueue.push_back(object.Handle());
}

void Scene::Destroy(Component& component)
{
    if (&component == &component.GetGameObject().GetTransform()) {
        Log::Error("Scene: a Transform cannot be destroyed on its own ('" + component.Name() + "')");
        return;
    }
    if (auto* b = component.AsBehaviour()) {
        if (b->_destroyed) return;
    }
    _componentDestroyQueue.push_back(component.Handle());
}

void Scene::DestroyImmediate(GameObject& object)
{
    DestroyNow(object);
}

void Scene::RunDestroys()
{
    if (!_delayedDestroys.empty()) {
        const double now = Time::GameTime();
        for (std::size_t i = 0; i < _delayedDestroys.size();) {
            if (_delayedDestroys[i].dueTime <= now + 1e-7) {
                if (auto* o = static_cast<GameObject*>(detail::Resolve(_delayedDestroys[i].handle))) Destroy(*o);
                // The last entry fills the gap, which is cheap but loses the order; i stays put so
                // the moved entry is checked too.
                _delayedDestroys[i] = _delayedDestroys.back();
                _delayedDestroys.pop_back();
            } else {
                ++i;
            }
        }
    }
    // OnDestroy may destroy more; loop until both queues are drained.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        if (!_componentDestroyQueue.empty()) {
            // Swapping leaves the queue empty for requests made by callbacks. The outer loop takes
            // those in its next round, while this loop walks an unchanging batch.
            _destroyScratch.swap(_componentDestroyQueue);
            for (ObjectHandle h : _destroyScratch)
                if (auto* c = static_cast<Component*>(detail::Resolve(h))) DestroyComponentNow(*c);
            _destroyScratch.clear();
        }
        if (!_destroyQueue.empty()) {
            _destroyScratch.swap(_destroyQueue);
            for (ObjectHandle h : _destroyScratch)
                if (auto* o = static_cast<GameObject*>(detail::Resolve(h))) DestroyNow(*o);
            _destroyScratch.clear();
        }
    }
}

void Scene::TearDown(GameObject& object)
{
    // Called on a subtree whose OnDisable already ran: OnDestroy for awoken behaviours, then out of the lists.
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        auto* b = object._components[i]->AsBehaviour();
        if (!b || b->_destroyed) continue;
        // Set before the callback, so a nested teardown or component destroy skips this behaviour
        // instead of calling OnDestroy twice.
        b->_destroyed = true;
        if (b->_awoken) detail::Guarded(b, "OnDestroy", [b] { b->OnDestroy(); });
        _engine->NotifyBehaviourStopped(*b);
        UnregisterBehaviour(*b);
    }
    for (std::size_t i = 0; i < object._children.size(); ++i)
        TearDown(*object._children[i]);
}

void Scene::DestroyNow(GameObject& object)
{
    // Taken first because the callbacks below may destroy this same object. Afterwards a handle
    // that no longer resolves to this address means it is already gone.
    const ObjectHandle handle = object.Handle();
    object._destroying = true;
    if (object._activeInHierarchy) {
        // Routines stop after OnDestroy (in TearDown), so OnDestroy can still see what they hold.
        object._activeSelf = false;
        object.RefreshActiveInHierarchy(true, false);
    }
    if (detail::Resolve(handle) != &object) return;
    TearDown(object);
    if (detail::Resolve(handle) != &object) return;
    std::unique_ptr<GameObject> owned = Detach(object);
    owned.reset();
}

void Scene::DestroyComponentNow(Component& component)
{
    GameObject& object = component.GetGameObject();
    if (auto* b = component.AsBehaviour()) {
        if (b->_destroyed) return;
        if (b->_activeAndEnabled) DisableBehaviour(*b);
        b->_destroyed = true;
        if (b->_awoken) detail::Guarded(b, "OnDestroy", [b] { b->OnDestroy(); });
        _engine->NotifyBehaviourStopped(*b);
        UnregisterBehaviour(*b);
    }
    auto& list = object._components;
    // Searched only after the callbacks, since they may have changed the list.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == &component) {
            object.RemoveComponentAt(i);
            break;
        }
    }
}

std::unique_ptr<GameObject> Scene::Detach(GameObject& object)
{
    auto& list = object._parent ? object._parent->_children : _roots;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == &object) {
            std::unique_ptr<GameObject> owned = std::move(list[i]);
            list.erase(list.begin() + std::ptrdiff_t(i));
            return owned;
        }
    }
    ENGINE_ASSERT(false, "object not found under its parent");
    return nullptr;
}

GameObject* Scene::Find(std::string_view path) const
{
    const std::size_t slash = path.find('/');
    // "UI/Panel/Title" takes an active root "UI" and passes "Panel/Title" to its transform. If
    // that finds nothing, the next active root of that name is tried.
    if (slash != std::string_view::npos) {
        const std::string_view rootName = path.substr(0, slash);
        for (const auto& root : _roots)
            if (root->_activeInHierarchy && root->Name() == rootName)
                if (Transform* t = root->GetTransform().Find(path.substr(slash + 1))) return &t->GetGameObject();
        return nullptr;
    }
    // Depth first over active objects.
    std::vector<const GameObject*> stack;
    // Pushed in reverse so the first root is popped first. Children are pushed the same way, so a
    // subtree is searched before the next sibling.
    for (auto it = _roots.rbegin(); it != _roots.rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        if (!o->_activeInHierarchy) continue;
        if (o->Name() == path) return const_cast<GameObject*>(o);
        for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it)
            stack.push_back(it->get());
    }
    return nullptr;
}

namespace {
// Appends parents before children and stops at an inactive object, leaving out its whole subtree.
// Disabled behaviours on active objects are included.
void CollectBehaviours(const GameObject& o, std::vector<Ref<Behaviour>>& out)
{
    if (!o.ActiveInHierarchy()) return;
    for (const auto& c : o.Components())
        if (auto* b = c->AsBehaviour()) out.emplace_back(b);
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        CollectBehaviours(o.Child(i), out);
}
} // namespace

void Scene::SendApplicationPause(bool paused)
{
    // Gathered before the first callback, because callbacks may change the tree. The weak
    // references let the second loop skip behaviours freed along the way.
    std::vector<Ref<Behaviour>> targets;
    for (const auto& root : _roots)
        CollectBehaviours(*root, targets);
    for (const auto& ref : targets)
        if (Behaviour* b = ref.Get(); b && b->_awoken && !b->_destroyed)
            detail::Guarded(b, "OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
}

void Scene::SendApplicationQuit()
{
    std::vector<Ref<Behaviour>> targets;
    for (const auto& root : _roots)
        CollectBehaviours(*root, targets);
    for (const auto& ref : targets)
        if (Behaviour* b = ref.Get(); b && b->_awoken && !b->_destroyed)
            detail::Guarded(b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); });
}

void Scene::Clear()
{
    // Roots may create roots from OnDestroy; keep going until none is left.
    while (!_roots.empty())
        DestroyNow(*_roots.back());
    // Emptied only after the roots are gone, because UnregisterBehaviour indexes into the phase
    // lists during their destruction.
    _destroyQueue.clear();
    _componentDestroyQueue.clear();
    _delayedDestroys.clear();
    _startQueue.clear();
    for (int p = 0; p < 3; ++p) {
        _phaseLists[p].clear();
        _phaseHoles[p] = 0;
    }
}

} // namespace engine

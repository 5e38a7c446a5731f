#include "game/shooting/ObjectPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/shooting/PooledObject.h"
#include "game/signals/LevelEvents.h"

#include <algorithm>

namespace Talvex::Shooting {

namespace {

// The routines' tolerance for game-time deadlines, so a timer ends on the same frame as a WaitForSeconds would.
constexpr double ClockTolerance = 1e-7;
constexpr std::size_t MinimumRingCapacity = 4;
constexpr std::size_t ExpectedEffectTimers = 32;

// Tweens run on transforms (and a few on objects); a copy going back stops all of its subtree's, as a destruction
// would.
void KillTweensIn(engine::Transform& transform)
{
    engine::Tweens::KillTweensOf(engine::Ref<engine::Object>(&transform));
    engine::Tweens::KillTweensOf(engine::Ref<engine::Object>(&transform.GetGameObject()));
    for (std::size_t i = 0; i < transform.ChildCount(); ++i)
        KillTweensIn(transform.GetChild(i));
}

} // namespace

void ObjectPool::Ring::PushBack(engine::Ref<PooledObject> entry)
{
    if (count == slots.size()) {
        std::vector<engine::Ref<PooledObject>> grown(std::max(MinimumRingCapacity, slots.size() * 2));
        for (std::size_t i = 0; i < count; ++i)
            grown[i] = At(i);
        slots = std::move(grown);
        head = 0;
    }
    slots[(head + count) % slots.size()] = entry;
    ++count;
}

void ObjectPool::Ring::PopFront()
{
    slots[head].Reset();
    head = (head + 1) % slots.size();
    --count;
}

void ObjectPool::Start()
{
    BuildPools();
}

void ObjectPool::OnEnable()
{
    // Flow kills the tweens first and destroys the level object after this, so what rode a tween or sat under the
    // level comes back here before it would be freed with the level.
    _levelDisposing = Signals::LevelEvents::Disposing.Subscribe([this] { RecallAll(); });
}

void ObjectPool::OnDisable()
{
    _levelDisposing.Reset();
}

void ObjectPool::BuildPools()
{
    if (_isBuilt) return;
    _isBuilt = true;
    _effectTimers.reserve(ExpectedEffectTimers);
    _poolDictionary.reserve(pools.size());
    for (const Pool& pool : pools) {
        if (_poolByTag.contains(pool.tag)) {
            _log.Error("ObjectPool: tag '" + pool.tag + "' is configured twice; the first pool is kept");
            continue;
        }
        const std::size_t index = _poolDictionary.size();
        _poolByTag.emplace(pool.tag, index);
        Ring& ring = _poolDictionary.emplace_back();
        ring.tag = pool.tag;
        ring.templateObject = pool.templateObject;
        ring.slots.resize(std::max<std::size_t>(MinimumRingCapacity, std::size_t(std::max(pool.size, 0))));
        for (int i = 0; i < pool.size; ++i) {
            engine::GameObject* copy = MakeCopy(index);
            if (!copy) break; // the scene logged the missing template
            Enqueue(_poolDictionary[index], *copy->GetComponent<PooledObject>());
        }
    }
}

ObjectPool::Ring* ObjectPool::FindRing(std::string_view tag)
{
    const auto found = _poolByTag.find(tag);
    return found == _poolByTag.end() ? nullptr : &_poolDictionary[found->second];
}

const ObjectPool::Ring* ObjectPool::FindRing(std::string_view tag) const
{
    const auto found = _poolByTag.find(tag);
    return found == _poolByTag.end() ? nullptr : &_poolDictionary[found->second];
}

engine::GameObject* ObjectPool::MakeCopy(std::size_t poolIndex)
{
    engine::Scene& scene = GetGameObject().GetScene();
    // Inside one scope the copy is switched off before it wakes, so a new copy never runs OnEnable while idle.
    engine::Scene::BuildScope scope(scene);
    engine::GameObject* copy = scene.Instantiate(_poolDictionary[poolIndex].templateObject, &GetTransform());
    if (!copy) return nullptr;
    copy->SetActive(false);
    copy->GetTransform().SetPositionAndRotation(engine::Vector3{}, engine::Quaternion::Identity());
    PooledObject& mark = copy->AddComponent<PooledObject>();
    mark._poolIndex = poolIndex;
    return copy;
}

engine::GameObject* ObjectPool::InstantiateNewObjectWithTag(std::string_view tag)
{
    BuildPools();
    const auto found = _poolByTag.find(tag);
    return found == _poolByTag.end() ? nullptr : MakeCopy(found->second);
}

void ObjectPool::Enqueue(Ring& ring, PooledObject& copy)
{
    if (copy._isQueued) return;
    ring.PushBack(engine::Ref<PooledObject>(copy));
    copy._isQueued = true;
}

engine::GameObject* ObjectPool::GetObjectToSpawn(std::string_view tagToSpawn, Activation activation)
{
    BuildPools();
    const auto found = _poolByTag.find(tagToSpawn);
    if (found == _poolByTag.end()) {
        _log.Error("ObjectPool: no pool with tag '" + std::string(tagToSpawn) + "'");
        return nullptr;
    }
    Ring& ring = _poolDictionary[found->second];
    engine::GameObject* copy = nullptr;
    // One pass at most over the entries there are now. A copy destroyed elsewhere (or about to be freed with a
    // parent) leaves the ring when it reaches the head. A busy head goes to the back with its one entry: left at the
    // head, a copy held for a whole run (a column element among the shots of its tag) would make every later spawn
    // of the tag a new copy. Free means the copy's own flag is off: one that is on under a switched-off parent is
    // still in use.
    for (std::size_t looked = 0, entries = ring.count; looked < entries; ++looked) {
        PooledObject* head = ring.Front().Get();
        if (!head || head->GetGameObject().IsDestroyingInHierarchy()) {
            if (head) head->_isQueued = false;
            ring.PopFront();
            continue;
        }
        ring.PopFront();
        if (!head->GetGameObject().ActiveSelf()) {
            head->_isQueued = false;
            copy = &head->GetGameObject();
            break;
        }
        ring.PushBack(engine::Ref<PooledObject>(head)); // no growth: an entry was just taken out
    }
    if (!copy) {
        copy = MakeCopy(found->second);
        if (!copy) return nullptr;
    }
    ++copy->GetComponent<PooledObject>()->_useCount;
    copy->SetActive(activation == Activation::Active);
    return copy;
}

engine::GameObject* ObjectPool::SpawnFromPool(std::string_view tag, engine::Vector3 position,
                                              engine::Quaternion rotation, Activation activation)
{
    engine::GameObject* copy = GetObjectToSpawn(tag, activation);
    if (!copy) return nullptr;
    copy->GetTransform().SetPositionAndRotation(position, rotation);
    PooledObject& mark = *copy->GetComponent<PooledObject>();
    Enqueue(_poolDictionary[mark._poolIndex], mark);
    return copy;
}

engine::GameObject* ObjectPool::SpawnFromPool(std::string_view tag, engine::Vector3 position,
                                              engine::Vector3 eulerAngles, Activation activation)
{
    return SpawnFromPool(tag, position, engine::Quaternion::Euler(eulerAngles), activation);
}

engine::GameObject* ObjectPool::SpawnFromPool(std::string_view tag, engine::Transform& parentTransform,
                                              Activation activation)
{
    engine::GameObject* copy = GetObjectToSpawn(tag, activation);
    if (!copy) return nullptr;
    engine::Transform& transform = copy->GetTransform();
    transform.SetParent(&parentTransform, false);
    transform.SetLocalPositionAndRotation(engine::Vector3{}, engine::Quaternion::Identity());
    PooledObject& mark = *copy->GetComponent<PooledObject>();
    Enqueue(_poolDictionary[mark._poolIndex], mark);
    return copy;
}

void ObjectPool::PutAway(engine::GameObject& copy, engine::Transform* parent)
{
    copy.SetActive(false);
    KillTweensIn(copy.GetTransform());
    copy.GetTransform().SetParent(parent, true);
}

void ObjectPool::ReturnToPool(std::string_view tag, engine::GameObject& objectToReturn)
{
    if (_isApplicationQuitting || objectToReturn.IsDestroying()) return;
    const auto found = _poolByTag.find(tag);
    if (found == _poolByTag.end()) return;
    PutAway(objectToReturn, nullptr);
    PooledObject* mark = objectToReturn.GetComponent<PooledObject>();
    if (!mark) mark = &objectToReturn.AddComponent<PooledObject>();
    // A copy handed out by a spawn already has its entry; only a copy without one (an object made elsewhere, or one
    // dropped from its ring) joins the tag's ring here.
    if (!mark->_isQueued) {
        mark->_poolIndex = found->second;
        Enqueue(_poolDictionary[found->second], *mark);
    }
}

void ObjectPool::DeactivateAfter(engine::GameObject& copy, float seconds)
{
    PooledObject* mark = copy.GetComponent<PooledObject>();
    if (!mark) return;
    _effectTimers.push_back({engine::Ref<PooledObject>(mark), mark->_useCount, engine::Time::GameTime() + seconds});
}

void ObjectPool::Update()
{
    if (_effectTimers.empty()) return;
    const double now = engine::Time::GameTime();
    for (std::size_t i = 0; i < _effectTimers.size();) {
        if (now + ClockTolerance < _effectTimers[i].dueTime) {
            ++i;
            continue;
        }
        // Taken out before acting: switching the effect off may start other timers.
        const EffectTimer due = _effectTimers[i];
        _effectTimers[i] = _effectTimers.back();
        _effectTimers.pop_back();
        PooledObject* mark = due.copy.Get();
        if (!mark || mark->_useCount != due.useCount || mark->GetGameObject().IsDestroying()) continue;
        engine::GameObject& effect = mark->GetGameObject();
        effect.SetActive(false);
        effect.GetTransform().SetParent(&GetTransform(), true);
    }
}

void ObjectPool::RecallAll()
{
    engine::Transform& self = GetTransform();
    for (Ring& ring : _poolDictionary) {
        for (std::size_t i = 0; i < ring.count; ++i) {
            PooledObject* mark = ring.At(i).Get();
            if (!mark || mark->GetGameObject().IsDestroying()) continue;
            engine::GameObject& copy = mark->GetGameObject();
            const engine::Transform* parent = copy.GetTransform().Parent();
            if (copy.ActiveSelf() || (parent && parent != &self)) PutAway(copy, &self);
        }
    }
    // Every effect a timer waits for is off now.
    _effectTimers.clear();
}

std::size_t ObjectPool::CopyCount(std::string_view tag) const
{
    const Ring* ring = FindRing(tag);
    if (!ring) return 0;
    std::size_t live = 0;
    for (std::size_t i = 0; i < ring->count; ++i)
        if (ring->At(i)) ++live;
    return live;
}

std::vector<engine::GameObject*> ObjectPool::RingOf(std::string_view tag) const
{
    std::vector<engine::GameObject*> out;
    if (const Ring* ring = FindRing(tag))
        for (std::size_t i = 0; i < ring->count; ++i)
            if (PooledObject* mark = ring->At(i).Get()) out.push_back(&mark->GetGameObject());
    return out;
}

} // namespace Talvex::Shooting

// Tagged pools of reusable copies of a template. Each tag has a ring holding every copy once, in use or free, in the
// order they were last handed out; a spawn reuses the first copy from the head whose own active flag is off (busy
// ones it passes go to the back) and makes a new copy, which joins the ring for good, only when none is free.
// Entries are weak handles: a copy destroyed elsewhere is dropped when it reaches the head. When a level is disposed
// every copy still active, or parented outside the pool, is recalled. Spawning and returning allocate nothing once
// the rings have grown to the most copies in use at once.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/shooting/PoolConfig.h"
#include "game/utilities/Singleton.h"
#include "game/utilities/ZepLog.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Talvex::Shooting {

class PooledObject;

// Whether a spawned copy is switched on before it is placed.
enum class Activation : std::uint8_t
{
    Active,
    Inactive,
};

class ObjectPool : public ZephonUtils::SingletonBehaviour<ObjectPool>
{
public:
    // Configuration, in the order given; read when the pool object starts (or on the first spawn before that).
    std::vector<Pool> pools;

    // World position and rotation; null when the tag has no pool (or its template cannot be built). A copy spawned
    // Inactive counts as free, and may be handed out again, until it is switched on.
    engine::GameObject* SpawnFromPool(std::string_view tag, engine::Vector3 position, engine::Quaternion rotation,
                                      Activation activation = Activation::Active);
    // Rotation from Euler angles in degrees.
    engine::GameObject* SpawnFromPool(std::string_view tag, engine::Vector3 position, engine::Vector3 eulerAngles,
                                      Activation activation = Activation::Active);
    // Under parentTransform at local position zero with no local rotation.
    engine::GameObject* SpawnFromPool(std::string_view tag, engine::Transform& parentTransform,
                                      Activation activation = Activation::Active);
    // Switches the copy off, stops its tweens, detaches it (it becomes a top-level object) and queues it when it
    // has no entry yet. Nothing while quitting or for a tag without a pool.
    void ReturnToPool(std::string_view tag, engine::GameObject& objectToReturn);

    // The two steps of a spawn: the head when free, else a new copy; null for a tag without a pool. The copy is not
    // placed and not yet queued (the spawns queue it after placing it).
    engine::GameObject* GetObjectToSpawn(std::string_view tagToSpawn, Activation activation);
    // A new copy of the tag's template at the origin, under the pool object, marked but not queued.
    engine::GameObject* InstantiateNewObjectWithTag(std::string_view tag);

    // Switches the copy off after seconds of game time and parents it back under the pool object, unless it was
    // destroyed or handed out again meanwhile. Used by the effect spawner.
    void DeactivateAfter(engine::GameObject& copy, float seconds);
    // Every copy still active or parented outside the pool goes back, switched off and under the pool object.
    void RecallAll();

    bool HasPool(std::string_view tag) const { return FindRing(tag) != nullptr; }
    // Live copies with an entry in the tag's ring (0 for an unknown tag); dead entries not yet dropped are not
    // counted.
    std::size_t CopyCount(std::string_view tag) const;
    // The tag's ring from head to tail, skipping dead entries; for checks and tests.
    std::vector<engine::GameObject*> RingOf(std::string_view tag) const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationQuit() override { _isApplicationQuitting = true; }

private:
    // A first-in first-out ring buffer of weak entries; grows by doubling, never shrinks.
    struct Ring
    {
        std::string tag;
        std::string templateObject;
        std::vector<engine::Ref<PooledObject>> slots;
        std::size_t head = 0;
        std::size_t count = 0;

        void PushBack(engine::Ref<PooledObject> entry);
        engine::Ref<PooledObject> Front() const { return slots[head]; }
        void PopFront();
        const engine::Ref<PooledObject>& At(std::size_t i) const { return slots[(head + i) % slots.size()]; }
    };
    struct EffectTimer
    {
        engine::Ref<PooledObject> copy;
        std::uint32_t useCount = 0;
        double dueTime = 0.0;
    };
    struct TagHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    void BuildPools();
    Ring* FindRing(std::string_view tag);
    const Ring* FindRing(std::string_view tag) const;
    engine::GameObject* MakeCopy(std::size_t poolIndex);
    void Enqueue(Ring& ring, PooledObject& copy);
    // Switched off, tweens stopped, moved under parent (null: top level).
    void PutAway(engine::GameObject& copy, engine::Transform* parent);

    std::unordered_map<std::string, std::size_t, TagHash, std::equal_to<>> _poolByTag;
    // The rings in the order of `pools`.
    std::vector<Ring> _poolDictionary;
    std::vector<EffectTimer> _effectTimers;
    engine::Subscription _levelDisposing;
    ZephonLog::ZepLog _log{"ObjectPool", ZephonLog::DebugLevels::Warning};
    bool _isBuilt = false;
    bool _isApplicationQuitting = false;
};

} // namespace Talvex::Shooting

/*
 * Routes the public spawn overloads into two local helpers: SpawnAt for effects placed in world
 * space and SpawnUnder for effects hung under a parent. The overloads only convert their
 * arguments, such as Euler angles to a quaternion or a transform to its position. The random
 * variants roll first and then call the matching plain overload, so a failed roll never reaches
 * the pool. Nothing is kept between calls, and the pool is looked up again for each spawn.
 */
#include "game/shooting/VFXSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/shooting/ObjectPool.h"

#include <optional>

namespace Talvex::Shooting {

namespace {

// An empty duration means that no switch-off is scheduled, so the caller decides when the effect
// ends.
engine::GameObject* SpawnAt(std::string_view tag, engine::Vector3 position, engine::Quaternion rotation,
                            std::optional<float> duration)
{
    ObjectPool* pool = ObjectPool::Instance();
    if (!pool) return nullptr;
    engine::GameObject* effect = pool->SpawnFromPool(tag, position, rotation, Activation::Active);
    if (!effect) return nullptr;
    // Written again after the spawn, so the effect ends up at this world position whatever the
    // pool did with its own position argument.
    effect->GetTransform().SetPosition(position);
    // Tests whether a duration was given, not its value: 0 still goes to the pool, and only
    // nullopt skips the call.
    if (duration) pool->DeactivateAfter(*effect, *duration);
    return effect;
}

// Takes no rotation and sets none, unlike SpawnAt.
engine::GameObject* SpawnUnder(std::string_view tag, engine::Transform& parent, engine::Vector3 localPosition,
                               float duration)
{
    ObjectPool* pool = ObjectPool::Instance();
    if (!pool) return nullptr;
    engine::GameObject* effect = pool->SpawnFromPool(tag, parent, Activation::Active);
    if (!effect) return nullptr;
    // Relative to the parent: under an unrotated, unscaled parent at (10, 0, 0), a local position
    // of (0, 1, 0) shows at (10, 1, 0).
    effect->GetTransform().SetLocalPosition(localPosition);
    pool->DeactivateAfter(*effect, duration);
    return effect;
}

} // namespace

engine::GameObject* VFXSpawner::SpawnVFX(std::string_view vfxTag, engine::Vector3 vfxSpawnPosition,
                                         engine::Quaternion rotation, float duration)
{
    return SpawnAt(vfxTag, vfxSpawnPosition, rotation, duration);
}

engine::GameObject* VFXSpawner::SpawnVFX(std::string_view vfxTag, engine::Vector3 vfxSpawnPosition,
                                         engine::Vector3 rotation, float duration)
{
    return SpawnAt(vfxTag, vfxSpawnPosition, engine::Quaternion::Euler(rotation), duration);
}

engine::GameObject* VFXSpawner::SpawnVFX(std::string_view vfxTag, const engine::Transform& vfxSpawnPositionTransform,
                                         engine::Quaternion rotation, float duration)
{
    return SpawnAt(vfxTag, vfxSpawnPositionTransform.Position(), rotation, duration);
}

engine::GameObject* VFXSpawner::SpawnVFX(std::string_view vfxTag, const engine::Transform& vfxSpawnPositionTransform,
                                         engine::Quaternion rotation)
{
    return SpawnAt(vfxTag, vfxSpawnPositionTransform.Position(), rotation, std::nullopt);
}

engine::GameObject* VFXSpawner::SpawnVFX(std::string_view vfxTag, engine::Transform& parent,
                                         const engine::Transform& vfxSpawnPositionTransform, float duration)
{
    // The local position is measured from the transform's own parent but applied under the parent
    // given here, so the effect lands on the transform only when both share that frame.
    return SpawnUnder(vfxTag, parent, vfxSpawnPositionTransform.LocalPosition(), duration);
}

engine::GameObject* VFXSpawner::SpawnVFX(std::string_view vfxTag, engine::Transform& parent, engine::Vector3 offset,
                                         float duration)
{
    return SpawnUnder(vfxTag, parent, offset, duration);
}

engine::GameObject* VFXSpawner::SpawnCertainVFXRandomly(std::string_view vfxTag,
                                                        const engine::Transform& vfxSpawnPositionTransform,
                                                        engine::Quaternion rotation, float duration,
                                                        int spawnChancePercentage)
{
    if (!IsDiceRollSuccesfull(spawnChancePercentage)) return nullptr;
    return SpawnVFX(vfxTag, vfxSpawnPositionTransform, rotation, duration);
}

engine::GameObject* VFXSpawner::SpawnCertainVFXRandomly(std::string_view vfxTag, engine::Transform& parent,
                                                        const engine::Transform& vfxSpawnPositionTransform,
                                                        float duration, int spawnChancePercentage)
{
    if (!IsDiceRollSuccesfull(spawnChancePercentage)) return nullptr;
    return SpawnVFX(vfxTag, parent, vfxSpawnPositionTransform, duration);
}

// A chance of 2 succeeds only on a draw of 1, and a chance of 99 still fails on a draw of 99.
bool VFXSpawner::IsDiceRollSuccesfull(int spawnChancePercentage)
{
    // Range excludes its upper end: 1..99.
    return engine::Random::Range(1, 100) < spawnChancePercentage;
}

} // namespace Talvex::Shooting

// Class-wide helpers that take a visual effect from the scene's ObjectPool by tag, switch it on, place it, and have
// the pool switch it off again after a duration of game time (never while the time scale is 0). Every spawn returns
// the effect, or null when there is no pool, no such tag, or the dice roll failed.
#pragma once

#include "engine/core/Math.h"

#include <string_view>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Talvex::Shooting {

class VFXSpawner
{
public:
    VFXSpawner() = delete;

    // At a world position, with a rotation, off after duration.
    static engine::GameObject* SpawnVFX(std::string_view vfxTag, engine::Vector3 vfxSpawnPosition,
                                        engine::Quaternion rotation, float duration);
    // The same with the rotation as Euler angles in degrees.
    static engine::GameObject* SpawnVFX(std::string_view vfxTag, engine::Vector3 vfxSpawnPosition,
                                        engine::Vector3 rotation, float duration);
    // At the world position of the transform, off after duration.
    static engine::GameObject* SpawnVFX(std::string_view vfxTag, const engine::Transform& vfxSpawnPositionTransform,
                                        engine::Quaternion rotation, float duration);
    // At the world position of the transform; stays on.
    static engine::GameObject* SpawnVFX(std::string_view vfxTag, const engine::Transform& vfxSpawnPositionTransform,
                                        engine::Quaternion rotation);
    // Under parent, at the local position of the transform, off after duration.
    static engine::GameObject* SpawnVFX(std::string_view vfxTag, engine::Transform& parent,
                                        const engine::Transform& vfxSpawnPositionTransform, float duration);
    // Under parent, at local position offset, off after duration.
    static engine::GameObject* SpawnVFX(std::string_view vfxTag, engine::Transform& parent, engine::Vector3 offset,
                                        float duration);

    // As the world-position-of-a-transform spawn, only when the dice roll succeeds.
    static engine::GameObject* SpawnCertainVFXRandomly(std::string_view vfxTag,
                                                       const engine::Transform& vfxSpawnPositionTransform,
                                                       engine::Quaternion rotation, float duration,
                                                       int spawnChancePercentage);
    // As the parented spawn at a transform's local position, only when the dice roll succeeds.
    static engine::GameObject* SpawnCertainVFXRandomly(std::string_view vfxTag, engine::Transform& parent,
                                                       const engine::Transform& vfxSpawnPositionTransform,
                                                       float duration, int spawnChancePercentage);

    // A uniform draw from 1 to 99 below the chance: 100 or more always succeeds, 1 or less never, 50 in 49 of 99.
    static bool IsDiceRollSuccesfull(int spawnChancePercentage);
};

} // namespace Talvex::Shooting

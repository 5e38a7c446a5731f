// Builders of the run's scene-wide objects from data: the templates every level's run takes copies of (column
// elements of each bullet level, the two projectiles, the pooled effects, and the subsystems' coin and
// collectables) and the scene's object pool that makes those copies.
#pragma once

#include "game/content/RunConfig.h"
#include "game/merge/MergeConfig.h"
#include "game/shooting/PoolConfig.h"

#include <set>
#include <string>

namespace engine {
class GameObject;
class PrefabRegistry;
class Scene;
} // namespace engine

namespace Talvex::Shooting {
class ObjectPool;
}

namespace Talvex::Content {

class GameData;

inline constexpr const char* PlayerBulletTemplate = "PlayerBullet";
inline constexpr const char* EnemyBulletTemplate = "EnemyBullet";

// root becomes the column element of a bullet level: its look is the board's bullet of that level, labelled with
// the level (level 0, and levels past the board's last, take the nearest bullet's look).
void FillColumnElement(engine::GameObject& root, int level, const RunConfig& run, const Merge::MergeConfig& merge);
// The names RegisterRunTemplates registers, for checking the data that names templates against them.
std::set<std::string> RunTemplateNames(const RunConfig& run, const Merge::MergeConfig& merge);
// Registers the column elements of levels 0 to the board's last bullet level, the projectiles and the effects,
// and the coin and collectable templates of their subsystems.
void RegisterRunTemplates(engine::PrefabRegistry& prefabs, const GameData& data);
// The scene's pool, with the configured pools (made when it starts).
Shooting::ObjectPool& BuildObjectPool(engine::Scene& scene, const Shooting::PoolConfig& pools);

} // namespace Talvex::Content

/*
 * Turns the run's data into named fillers in the prefab registry and a pool component in the
 * scene. A filler does its work only when called with a root object, and then reads the
 * configuration through pointers captured at registration. RunTemplateNames and
 * RegisterRunTemplates walk the bullet levels and effects separately, so a template added to one
 * must be added to the other.
 */
#include "game/content/RunBuilders.h"

#include "engine/core/GameObject.h"
#include "engine/core/PrefabRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/ModelView.h"
#include "game/content/GameData.h"
#include "game/damage/DamageNumber.h"
#include "game/level/LevelBuilders.h"
#include "game/shooting/ObjectPool.h"
#include "game/shooting/QueueElementBase.h"
#include "game/shooting/ShootingBuilders.h"
#include "game/wildlife/WildlifeBuilders.h"

#include <algorithm>

namespace Talvex::Content {

namespace {

// Levels count from 1 and the list from 0: with five bullets, level 3 reads index 2, level 0 is
// clamped to 1 and reads index 0, and level 9 is clamped to 5 and reads index 4. An entry for
// which no template is found gives an empty description.
engine::ModelDescription BulletLook(int level, const Merge::MergeConfig& merge)
{
    // std::clamp needs an upper bound no less than its lower one; an empty list would pass it 1
    // and 0.
    if (merge.bullets.empty()) return {};
    const int index = std::clamp(level, 1, int(merge.bullets.size())) - 1;
    const Merge::MergeTemplateConfig* bullet = merge.FindTemplate(merge.bullets[std::size_t(index)]);
    return bullet ? bullet->model : engine::ModelDescription{};
}

} // namespace

void FillColumnElement(engine::GameObject& root, int level, const RunConfig& run, const Merge::MergeConfig& merge)
{
    Shooting::QueueElementSetup setup;
    setup.level = level;
    setup.offsets = run.Column.ElementOffsets;
    Shooting::QueueElementBase& element = Shooting::FillQueueElement(root, setup);
    engine::Transform* model = element.GetModel();
    if (!model) return;
    model->SetLocalScale(engine::Vector3::One() * run.Column.ElementScale);
    engine::ModelDescription look = BulletLook(level, merge);
    // Set after the lookup and from the unclamped level: level 0 has the first bullet's model but
    // reads "0".
    look.label = std::to_string(level);
    engine::Color::FromHex(run.Column.LevelLabelColor.c_str(), look.labelColor);
    model->GetGameObject().AddComponent<engine::ModelView>().model = std::move(look);
}

std::set<std::string> RunTemplateNames(const RunConfig& run, const Merge::MergeConfig& merge)
{
    std::set<std::string> names{PlayerBulletTemplate, EnemyBulletTemplate, Level::CoinTemplate,
                                Wildlife::CollectableTemplate, Wildlife::VipCollectableTemplate};
    // Runs to the size inclusive because level 0 is a template too: five bullets give six names,
    // for levels 0 to 5.
    for (int level = 0; level <= int(merge.bullets.size()); ++level)
        names.insert(Shooting::QueueElementTemplateName(level));
    for (const EffectLook& effect : run.Effects)
        names.insert(effect.Name);
    names.insert(run.DamageNumber.Name);
    return names;
}

void RegisterRunTemplates(engine::PrefabRegistry& prefabs, const GameData& data)
{
    // The fillers below capture these pointers, not copies, so data must outlive every use of
    // them.
    const RunConfig* run = &data.RunConfig();
    const Merge::MergeConfig* merge = &data.MergeConfig();
    for (int level = 0; level <= int(merge->bullets.size()); ++level)
        prefabs.Register(Shooting::QueueElementTemplateName(level), [run, merge, level](engine::GameObject& root) {
            FillColumnElement(root, level, *run, *merge);
        });
    auto projectile = [run](Shooting::ProjectileKind kind) {
        return [run, kind](engine::GameObject& root) {
            const ProjectileLook& look =
                kind == Shooting::ProjectileKind::Player ? run->PlayerBullet : run->EnemyBullet;
            Shooting::FillProjectile(root, {kind, look.Radius});
            root.AddComponent<engine::ModelView>().model = look.Model;
        };
    };
    prefabs.Register(PlayerBulletTemplate, projectile(Shooting::ProjectileKind::Player));
    prefabs.Register(EnemyBulletTemplate, projectile(Shooting::ProjectileKind::Enemy));
    for (const EffectLook& effect : run->Effects) {
        // Points into the Effects vector, so adding or removing effects after registration could
        // leave the filler with a dangling pointer.
        const engine::ModelDescription* model = &effect.Model;
        prefabs.Register(effect.Name,
                         [model](engine::GameObject& root) { root.AddComponent<engine::ModelView>().model = *model; });
    }
    Level::RegisterDamageNumber(prefabs, run->DamageNumber.Name, run->DamageNumber.Style);
    Wildlife::RegisterWildlifeTemplates(prefabs, data.WildlifeConfig());
    Level::RegisterLevelTemplates(prefabs, data.LevelObjectsConfig());
}

Shooting::ObjectPool& BuildObjectPool(engine::Scene& scene, const Shooting::PoolConfig& pools)
{
    auto& pool = scene.CreateGameObject("ObjectPool").AddComponent<Shooting::ObjectPool>();
    pool.pools = pools.Pools;
    return pool;
}

} // namespace Talvex::Content

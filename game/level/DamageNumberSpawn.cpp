/*
 * Instantiates the named template at a point and hands the damage to each IDamageNumber found on
 * it.
 */
#include "game/level/DamageNumberSpawn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/damage/IDamageNumber.h"

#include <vector>

namespace Talvex::Level {

void SpawnDamageNumberAt(engine::Scene& scene, const std::string& templateName, engine::Vector3 position, float damage)
{
    if (templateName.empty()) return;
    engine::GameObject* number = scene.Instantiate(templateName, position, engine::Quaternion::Identity());
    if (!number) return;
    // Several displays on one template all get the same value; with none the loop does nothing.
    std::vector<IDamageNumber*> shows;
    number->GetComponentsInChildren(shows, true);
    for (IDamageNumber* show : shows)
        show->ShowDamage(damage);
}

} // namespace Talvex::Level

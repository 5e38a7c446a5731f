// The floating damage number at a world point, for the level's objects that are no damageable view (blocks, section
// gate hit points): the same template and IDamageNumber hand-over as DamageableViewBase uses.
#pragma once

#include "engine/core/Math.h"

#include <string>

namespace engine {
class Scene;
}

namespace Talvex::Level {

// Nothing for an empty template name; a missing template is logged by the scene.
void SpawnDamageNumberAt(engine::Scene& scene, const std::string& templateName, engine::Vector3 position, float damage);

} // namespace Talvex::Level

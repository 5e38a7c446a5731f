// Builders of the wildlife's objects from its scene data: the pooled collectable templates, animals and bushes at
// their level placements, the level's conveyor belt and its proximity scare controller.
#pragma once

#include "engine/core/Object.h"
#include "game/wildlife/WildlifeConfig.h"

#include <vector>

namespace engine {
class GameObject;
class PrefabRegistry;
class Scene;
class Transform;
} // namespace engine

namespace Talvex::Wildlife {

class AnimalScareController;
class BaseAnimalController;
class BushController;
class ConveyorBeltController;

inline constexpr const char* CollectableTemplate = "Collectable";
inline constexpr const char* VipCollectableTemplate = "VIPCollectable";

// Makes root a collectable: tag "Collectable", a trigger box on a kinematic body, the model and the weight label.
void FillCollectable(engine::GameObject& root, const WildlifeConfig& config, bool isVip);
// Registers CollectableTemplate and VipCollectableTemplate, the templates of the pools of the same names.
void RegisterWildlifeTemplates(engine::PrefabRegistry& prefabs, const WildlifeConfig& config);

// An animal of the placement's kind under parent (null = scene root), at the placement's local position. Its
// weight spread is drawn when it is first switched on.
BaseAnimalController& BuildAnimal(engine::Scene& scene, const WildlifeConfig& config, const AnimalPlacement& placement,
                                  engine::Transform* parent);
// A bush under parent; with HiddenAnimal set, the animal is built beside it (a sibling, so the bush's shake does not
// move it), switched off and hiding, and the bush lets it out when it dies.
BushController& BuildBush(engine::Scene& scene, const WildlifeConfig& config, const BushPlacement& placement,
                          engine::Transform* parent);
// The level's belt at x = -6 from startZ over length units of track (its look only; items ride past its end).
ConveyorBeltController& BuildConveyorBelt(engine::Scene& scene, const WildlifeConfig& config, engine::Transform* parent,
                                          float startZ, float length);
// The scare controller watching the animals, sorted by their z (the order the player reaches them).
AnimalScareController& BuildAnimalScareController(engine::Scene& scene, engine::Transform* parent,
                                                  const std::vector<engine::Ref<BaseAnimalController>>& animals,
                                                  engine::Ref<engine::Transform> player);

} // namespace Talvex::Wildlife

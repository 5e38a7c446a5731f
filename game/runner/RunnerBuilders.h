// Builders of the runner's scene objects from its scene data: the runner itself (also as a template), the swerve
// tuning holder, the weapon-experience controller and the experience bar of the in-game panel.
#pragma once

#include "engine/core/Math.h"
#include "game/runner/RunnerConfig.h"

namespace engine {
class GameObject;
class PrefabRegistry;
class Scene;
class Transform;
} // namespace engine

namespace Talvex::Runner {

class ExperienceUI;
class LevelExperienceController;
class MovementDebugController;

inline constexpr const char* RunnerTemplate = "Runner";
inline constexpr const char* PlayerTag = "Player";

// Makes root the runner: tag "Player", the capsule body, the movement controller with the configured tuning
// (movement off until the player switches it on) and a "Model" child with the configured parts.
void FillRunner(engine::GameObject& root, const RunnerConfig& config);
// Registers RunnerTemplate.
void RegisterRunnerTemplates(engine::PrefabRegistry& prefabs, const RunnerConfig& config);
// The runner of a level, under parent (null = scene root) at a local position.
engine::GameObject& BuildRunner(engine::Scene& scene, const RunnerConfig& config, engine::Transform* parent,
                                engine::Vector3 position);
// The scene's swerve tuning holder, with the configured values.
MovementDebugController& BuildMovementTuning(engine::Scene& scene, const RunnerConfig& config);
// The scene's weapon-experience controller, with the configured thresholds.
LevelExperienceController& BuildLevelExperienceController(engine::Scene& scene, const RunnerConfig& config);
// The experience bar, under a panel's rect: fill, current and next weapon icons.
ExperienceUI& BuildExperienceUI(engine::Transform& parent, const RunnerConfig& config);

} // namespace Talvex::Runner

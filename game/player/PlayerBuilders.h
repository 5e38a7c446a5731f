// Builders of the player's scene objects from its scene data: the player controller on a runner built by the
// runner's builders, and the level camera with its three views on that runner.
#pragma once

#include "game/player/PlayerConfig.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Talvex::Shooting {
class AttackControllerBase;
class QueueControllerBase;
} // namespace Talvex::Shooting

namespace Talvex::Runner {

class CameraTransitionController;
class PlayerController;

inline constexpr const char* WeaponModelParentName = "WeaponModelParent";
inline constexpr const char* IdleCameraName = "IdleCamera";
inline constexpr const char* PlayingCameraName = "PlayingCamera";
inline constexpr const char* EndGameCameraName = "EndGameCamera";

// Adds the player controller to runner (a runner of FillRunner/BuildRunner) with a WeaponModelParentName child at
// the configured position, the column and the attack controllers it feeds (entry 0: the weapon's manual one) and the
// configured change sound. Call it inside the runner's build scope, before the runner wakes.
PlayerController& FillPlayer(engine::GameObject& runner, const PlayerConfig& config,
                             Shooting::QueueControllerBase* queueController,
                             const std::vector<Shooting::AttackControllerBase*>& attackControllers);

// The level's camera: a "MainCamera"-tagged camera with a blend and the transition controller, under levelRoot, and
// the three views as children of the runner (the idle one active). The level then needs no other main camera.
CameraTransitionController& BuildRunnerCameras(engine::GameObject& levelRoot, engine::Transform& runner,
                                               const PlayerConfig& config);

} // namespace Talvex::Runner

/*
 * Turns the player's scene data into objects: a weapon parent and player controller on the runner,
 * and a main camera that blends between three views. The views hang under the runner and so move
 * with it, while the camera itself sits under the level root and gets its pose from them through
 * the blend.
 */
#include "game/player/PlayerBuilders.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBlend.h"
#include "engine/render/CameraView.h"
#include "game/player/CameraTransitionController.h"
#include "game/player/PlayerController.h"

#include <memory>

namespace Talvex::Runner {

namespace {

// A list of any length but three becomes the zero vector: {0, 6, -9} is taken as it is, {0, 6}
// gives (0, 0, 0).
engine::Vector3 ToVector(const std::vector<float>& v)
{
    return v.size() == 3 ? engine::Vector3{v[0], v[1], v[2]} : engine::Vector3::Zero();
}

// Position and Rotation are applied as a local pose, so they are offsets from the parent and turn
// with it.
engine::GameObject& BuildView(engine::GameObject& parent, const char* name, const CameraViewConfig& config,
                              bool isActive)
{
    engine::GameObject& object = parent.GetScene().CreateGameObject(name, &parent.GetTransform());
    object.GetTransform().SetLocalPositionAndRotation(ToVector(config.Position),
                                                      engine::Quaternion::Euler(ToVector(config.Rotation)));
    object.AddComponent<engine::CameraView>().fieldOfView = config.FieldOfView;
    object.SetActive(isActive);
    return object;
}

} // namespace

PlayerController& FillPlayer(engine::GameObject& runner, const PlayerConfig& config,
                             Shooting::QueueControllerBase* queueController,
                             const std::vector<Shooting::AttackControllerBase*>& attackControllers)
{
    engine::Scene::BuildScope scope(runner.GetScene());
    engine::GameObject& parent = runner.GetScene().CreateGameObject(WeaponModelParentName, &runner.GetTransform());
    parent.GetTransform().SetLocalPosition(ToVector(config.Weapon.ModelParent));
    engine::AudioClipPtr sound;
    // With no clip name the pointer stays null, and that null is what the controller receives for
    // silence.
    if (!config.Weapon.ChangeSound.empty())
        sound = std::make_shared<const engine::AudioClip>(config.Weapon.ChangeSound, config.Weapon.ChangeSoundLength);
    auto& player = runner.AddComponent<PlayerController>();
    player.Configure(queueController, attackControllers, &parent.GetTransform(), std::move(sound));
    return player;
}

CameraTransitionController& BuildRunnerCameras(engine::GameObject& levelRoot, engine::Transform& runner,
                                               const PlayerConfig& config)
{
    engine::Scene& scene = levelRoot.GetScene();
    engine::Scene::BuildScope scope(scene);
    engine::GameObject& runnerObject = runner.GetGameObject();
    // Just one view starts active, because ActiveCamera returns the first active one and the
    // controller's Start cuts to it.
    engine::GameObject& idle = BuildView(runnerObject, IdleCameraName, config.Cameras.Idle, true);
    engine::GameObject& playing = BuildView(runnerObject, PlayingCameraName, config.Cameras.Playing, false);
    engine::GameObject& endGame = BuildView(runnerObject, EndGameCameraName, config.Cameras.EndGame, false);

    engine::GameObject& object = scene.CreateGameObject("MainCamera", &levelRoot.GetTransform());
    object.SetTag(engine::Camera::kMainCameraTag);
    // The camera is not a child of the runner, so it takes the idle view's resulting pose, not the
    // configured offsets. With the default idle view and an unrotated runner at the origin, that
    // is (0, 9, -17), pitched 50 degrees.
    object.GetTransform().SetPositionAndRotation(idle.GetTransform().Position(), idle.GetTransform().Rotation());
    object.AddComponent<engine::Camera>().fieldOfView = config.Cameras.Idle.FieldOfView;
    auto& blend = object.AddComponent<engine::CameraBlend>();
    blend.blendTime = config.Cameras.BlendTime;
    auto& transitions = object.AddComponent<CameraTransitionController>();
    // Must happen before the controller wakes, since its Awake copies the three views into the
    // array it switches.
    transitions.Configure(&blend, &idle, &playing, &endGame);
    return transitions;
}

} // namespace Talvex::Runner

// Switches the level's camera between its idle, playing and end-game views: the chosen view object is activated,
// the other two deactivated, and the camera blends into the chosen one. A run start switches to the playing view.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <array>

namespace engine {
class CameraBlend;
class GameObject;
} // namespace engine

namespace Talvex::Runner {

class CameraTransitionController : public engine::Behaviour
{
public:
    // Scene data, set before the controller wakes: the camera that follows the views, and the three view objects
    // (each with an engine::CameraView).
    void Configure(engine::CameraBlend* cameraBlend, engine::GameObject* idleCamera, engine::GameObject* playingCamera,
                   engine::GameObject* endGameCamera);

    // Activates target (one of the three) and deactivates the others; the camera blends into it.
    void TransitionToCamera(engine::GameObject* targetCamera);
    void TransitionToIdle() { TransitionToCamera(_idleCamera.Get()); }
    void TransitionToPlaying() { TransitionToCamera(_playingCamera.Get()); }
    void TransitionToEndGame() { TransitionToCamera(_endGameCamera.Get()); }

    // The active view object, or null.
    engine::GameObject* ActiveCamera() const;

private:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

    engine::Ref<engine::CameraBlend> _cameraBlend;
    engine::Ref<engine::GameObject> _idleCamera;
    engine::Ref<engine::GameObject> _playingCamera;
    engine::Ref<engine::GameObject> _endGameCamera;
    std::array<engine::Ref<engine::GameObject>, 3> _cameras;
    engine::Subscription _gameStarted;
};

} // namespace Talvex::Runner

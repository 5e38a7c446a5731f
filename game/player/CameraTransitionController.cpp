/*
 * Keeps one of three view objects active and steers the camera blend to match. Awake gathers the
 * configured views, Start subscribes to the run start and cuts to the view already active, and
 * later switches go through TransitionToCamera.
 */
#include "game/player/CameraTransitionController.h"

#include "engine/core/GameObject.h"
#include "engine/render/CameraBlend.h"
#include "engine/render/CameraView.h"
#include "game/signals/RunEvents.h"

namespace Talvex::Runner {

void CameraTransitionController::Configure(engine::CameraBlend* cameraBlend, engine::GameObject* idleCamera,
                                           engine::GameObject* playingCamera, engine::GameObject* endGameCamera)
{
    _cameraBlend = cameraBlend;
    _idleCamera = idleCamera;
    _playingCamera = playingCamera;
    _endGameCamera = endGameCamera;
}

void CameraTransitionController::Awake()
{
    // Copies the references, so Configure must have run by now; a later call would leave this
    // array with the old views.
    _cameras = {_idleCamera, _playingCamera, _endGameCamera};
}

void CameraTransitionController::Start()
{
    _gameStarted = Signals::RunEvents::GameStarted.Subscribe([this] { TransitionToPlaying(); });
    // The level opens on whichever view the scene left active (the idle one), without a blend.
    engine::CameraBlend* blend = _cameraBlend.Get();
    engine::GameObject* active = ActiveCamera();
    // A blend that already has a target is left alone, so a transition made before Start is not
    // undone by the cut.
    if (blend && active && !blend->Target())
        if (auto* view = active->GetComponent<engine::CameraView>()) blend->CutTo(*view);
}

void CameraTransitionController::OnDisable()
{
    _gameStarted.Reset();
}

engine::GameObject* CameraTransitionController::ActiveCamera() const
{
    for (const auto& camera : _cameras)
        if (engine::GameObject* object = camera.Get(); object && object->ActiveSelf()) return object;
    return nullptr;
}

void CameraTransitionController::TransitionToCamera(engine::GameObject* targetCamera)
{
    const engine::Ref<engine::GameObject> target(targetCamera);
    // A target outside the three turns them all off and is not activated itself, though the camera
    // would still blend to its view.
    for (const auto& camera : _cameras)
        if (engine::GameObject* object = camera.Get()) object->SetActive(camera.Handle() == target.Handle());
    engine::CameraBlend* blend = _cameraBlend.Get();
    engine::CameraView* view = targetCamera ? targetCamera->GetComponent<engine::CameraView>() : nullptr;
    if (blend && view) blend->BlendTo(*view);
}

} // namespace Talvex::Runner

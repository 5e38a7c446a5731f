/*
 * Keeps a marker at the player's best distance past the first block and carries that distance over
 * through PlayerData. Enabling subscribes to the events, loads the stored distance and places the
 * marker. The end-game event then starts a routine that feeds the player's distance to
 * TryIncreaseScore once per frame. Disabling drops the subscriptions, stops the routine and saves,
 * unless OnSuccess has cleared the score and switched saving off.
 */
#include "game/screens/HighScoreController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/persistence/PlayerData.h"
#include "game/signals/PlayerEvents.h"

namespace Talvex::Screens {

using Persistence::PlayerData;

void HighScoreController::SetViews(engine::Transform* highScoreIndicator, engine::Transform* playerTransform,
                                   engine::Transform* firstBlockPosition)
{
    _highScoreIndicator = highScoreIndicator;
    _playerTransform = playerTransform;
    _firstBlockPosition = firstBlockPosition;
}

void HighScoreController::SetRunEvents(engine::Event<>* endGameStarted, engine::Event<>* success)
{
    _endGameStarted = endGameStarted;
    _success = success;
}

void HighScoreController::OnEnable()
{
    if (_endGameStarted) _endGameStartedSubscription = _endGameStarted->Subscribe([this] { OnEndGameStarted(); });
    if (_success) _successSubscription = _success->Subscribe([this] { OnSuccess(); });
    // A reported player is taken only while none is set, so one handed in through SetViews stays
    // in place.
    _playerInitialized = Signals::PlayerEvents::PlayerInitialized.Subscribe([this](engine::Transform& player) {
        if (!_playerTransform) _playerTransform = &player;
    });
    // Loading comes first because Activate reads _highScore; a stored 0 hides the marker.
    LoadHighScore();
    Activate(_highScore > 0.0f);
}

void HighScoreController::OnDisable()
{
    _endGameStartedSubscription.Reset();
    _successSubscription.Reset();
    _playerInitialized.Reset();
    // Disabling the component alone would leave its routines running.
    if (_followRoutine) StopCoroutine(_followRoutine);
    _followRoutine = {};
    SaveHighScore();
}

void HighScoreController::LoadHighScore()
{
    _highScore = PlayerData::Instance().HighScore();
}

void HighScoreController::SaveHighScore()
{
    if (_willSaveHighscoreAtEnd) PlayerData::Instance().SetHighScore(_highScore);
}

void HighScoreController::ResetHighScore()
{
    PlayerData::Instance().SetHighScore(0.0f);
    LoadHighScore();
}

void HighScoreController::Activate(bool shouldActivate)
{
    engine::Transform* indicator = _highScoreIndicator.Get();
    if (!indicator) return;
    indicator->GetGameObject().SetActive(shouldActivate);
    if (!shouldActivate) return;
    const float blockZ = _firstBlockPosition ? _firstBlockPosition->Position().z : 0.0f;
    // With the first block at z 200 and a stored score of 35, the marker stands at z 235.
    indicator->SetPosition({IndicatorX, IndicatorY, blockZ + _highScore});
}

void HighScoreController::TryIncreaseScore(float score)
{
    // The negated test turns away NaN as well as equal or lower scores.
    if (!(score > _highScore)) return;
    _highScore = score;
    engine::Transform* indicator = _highScoreIndicator.Get();
    if (!indicator || !_playerTransform) return;
    engine::Vector3 position = indicator->Position();
    position.z = _playerTransform->Position().z;
    indicator->SetPosition(position);
}

void HighScoreController::OnEndGameStarted()
{
    // Dropping the subscription inside its own handler makes the trigger count once per enabling;
    // OnEnable subscribes again.
    _endGameStartedSubscription.Reset();
    if (!_followRoutine) _followRoutine = StartCoroutine(FollowPlayer());
}

engine::Routine HighScoreController::FollowPlayer()
{
    co_await engine::NextFrame{};
    while (true) {
        // The distance is sampled at the end of the frame, after that frame's updates have moved
        // the player. The loop has no exit of its own; OnDisable stops it.
        co_await engine::WaitForEndOfFrame{};
        if (_playerTransform && _firstBlockPosition)
            TryIncreaseScore(_playerTransform->Position().z - _firstBlockPosition->Position().z);
    }
}

void HighScoreController::OnSuccess()
{
    ResetHighScore();
    // The follow routine keeps running after a win and can raise _highScore above 0 again. With
    // the flag off, OnDisable does not write that value over the stored 0.
    _willSaveHighscoreAtEnd = false;
}

HighScoreController& BuildHighScoreController(engine::GameObject& levelRoot, engine::Transform* playerTransform,
                                              engine::Transform* firstBlockPosition, engine::Event<>* endGameStarted,
                                              engine::Event<>* success)
{
    engine::Scene& scene = levelRoot.GetScene();
    engine::Scene::BuildScope scope(scene);
    engine::GameObject& root = scene.CreateGameObject("HighScoreController", &levelRoot.GetTransform());
    engine::GameObject& indicator = scene.CreateGameObject("HighScoreIndicator", &levelRoot.GetTransform());
    auto& controller = root.AddComponent<HighScoreController>();
    controller.SetViews(&indicator.GetTransform(), playerTransform, firstBlockPosition);
    controller.SetRunEvents(endGameStarted, success);
    return controller;
}

} // namespace Talvex::Screens

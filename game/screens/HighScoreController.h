// The high-score marker of a level: how far past the first end-game block the player got in runs that did not win
// the level. From the end-game trigger on it follows the player's best distance; winning clears the stored score.
// It hears the end-game trigger's and the finish line's class-wide events (the signals leaf's unless others are handed
// in; class-wide events outlive every component, so holding their address is safe) and follows the runner handed in,
// or else the one that reports itself initialised.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "game/signals/RunOutcomeEvents.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Talvex::Screens {

class HighScoreController : public engine::Behaviour
{
public:
    static constexpr float IndicatorX = -5.1f;
    static constexpr float IndicatorY = 3.71f;

    // Scene data, set before the component is enabled.
    void SetViews(engine::Transform* highScoreIndicator, engine::Transform* playerTransform,
                  engine::Transform* firstBlockPosition);
    void SetRunEvents(engine::Event<>* endGameStarted, engine::Event<>* success);

    float HighScore() const { return _highScore; }
    bool WillSaveHighscoreAtEnd() const { return _willSaveHighscoreAtEnd; }

    void LoadHighScore();
    // Stores the score unless the level was won.
    void SaveHighScore();
    // Stores 0 and reads it back.
    void ResetHighScore();
    // Shown at the stored distance past the first block, or hidden.
    void Activate(bool shouldActivate);
    void TryIncreaseScore(float score);
    void OnEndGameStarted();
    void OnSuccess();

private:
    void OnEnable() override;
    void OnDisable() override;
    engine::Routine FollowPlayer();

    engine::Ref<engine::Transform> _highScoreIndicator;
    engine::Ref<engine::Transform> _playerTransform;
    engine::Ref<engine::Transform> _firstBlockPosition;
    engine::Event<>* _endGameStarted = &Signals::RunOutcomeEvents::EndGameStarted;
    engine::Event<>* _success = &Signals::RunOutcomeEvents::Success;
    float _highScore = 0.0f;
    bool _willSaveHighscoreAtEnd = true;
    engine::RoutineHandle _followRoutine;
    engine::Subscription _endGameStartedSubscription;
    engine::Subscription _successSubscription;
    engine::Subscription _playerInitialized;
};

// A "HighScoreController" object under the level's root with its marker "HighScoreIndicator" (the marker's model is
// level art, added by the caller).
HighScoreController&
BuildHighScoreController(engine::GameObject& levelRoot, engine::Transform* playerTransform,
                         engine::Transform* firstBlockPosition,
                         engine::Event<>* endGameStarted = &Signals::RunOutcomeEvents::EndGameStarted,
                         engine::Event<>* success = &Signals::RunOutcomeEvents::Success);

} // namespace Talvex::Screens

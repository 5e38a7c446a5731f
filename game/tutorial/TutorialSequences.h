// The game's three sequences and what starts each: the joystick sequence every level start (left out of the scene,
// the runner has no joystick), the swerve sequence the first run start after launch, the merge sequence the first
// level start after the swerve sequence completed (for a player at level 1 with a completed swerve record, the level
// start after the next level completion; for a player at level 2 or more without one, the next level start). The swerve
// and merge sequences raise Completed twice, as listeners expect; every listener unsubscribes on the first.
#pragma once

#include "engine/core/Event.h"
#include "game/tutorial/TutorialSequence.h"

namespace Talvex::Tutorial {

class MoveWithJoystickSequence final : public TutorialSequence
{
public:
    explicit MoveWithJoystickSequence(std::vector<std::unique_ptr<TutorialStep>> steps);

private:
    void OnInitialize(Persistence::TutorialSequenceData& data) override;
    engine::Subscription _levelStarted;
};

class SwerveSequence final : public TutorialSequence
{
public:
    explicit SwerveSequence(std::vector<std::unique_ptr<TutorialStep>> steps);
    void Complete() override;

private:
    void OnInitialize(Persistence::TutorialSequenceData& data) override;
    engine::Subscription _gameStarted;
};

class MergeSequence final : public TutorialSequence
{
public:
    explicit MergeSequence(std::vector<std::unique_ptr<TutorialStep>> steps);
    void Complete() override;

private:
    void OnInitialize(Persistence::TutorialSequenceData& data) override;
    void OnDispose() override;
    void WaitForLevelStart();

    engine::Subscription _sequenceCompleted;
    engine::Subscription _levelCompleted;
    engine::Subscription _levelStarted;
    engine::Subscription _levelEnded;
};

} // namespace Talvex::Tutorial

#include "game/tutorial/TutorialSequences.h"

#include "game/persistence/PlayerData.h"
#include "game/signals/LevelEvents.h"
#include "game/signals/RunEvents.h"
#include "game/tutorial/TutorialStepController.h"

namespace Talvex::Tutorial {

MoveWithJoystickSequence::MoveWithJoystickSequence(std::vector<std::unique_ptr<TutorialStep>> steps)
    : TutorialSequence(TutorialSequenceType::MoveWithJoystickSequence, std::move(steps))
{}

void MoveWithJoystickSequence::OnInitialize(Persistence::TutorialSequenceData&)
{
    // Stays subscribed: a completed sequence has no steps left and does nothing.
    _levelStarted = Signals::LevelEvents::Started.Subscribe([this] { Start(); });
}

SwerveSequence::SwerveSequence(std::vector<std::unique_ptr<TutorialStep>> steps)
    : TutorialSequence(TutorialSequenceType::SwerveSequence, std::move(steps))
{}

void SwerveSequence::OnInitialize(Persistence::TutorialSequenceData&)
{
    _gameStarted = Signals::RunEvents::GameStarted.Subscribe([this] {
        _gameStarted.Reset();
        Start();
    });
}

void SwerveSequence::Complete()
{
    TutorialSequence::Complete();
    SetActive(false);
    InvokeCompletedEvent();
    Dispose();
}

MergeSequence::MergeSequence(std::vector<std::unique_ptr<TutorialStep>> steps)
    : TutorialSequence(TutorialSequenceType::MergeBulletsSequence, std::move(steps))
{}

void MergeSequence::OnInitialize(Persistence::TutorialSequenceData&)
{
    _levelEnded = Signals::LevelEvents::Completed.Subscribe([this](bool) {
        if (!IsActive()) return;
        Cancel();
        WaitForLevelStart();
    });
    Persistence::PlayerData& player = Persistence::PlayerData::Instance();
    if (player.TutorialSaveData().IsSequenceCompleted(TutorialSequenceType::SwerveSequence)) {
        if (player.PlayerLevel() >= 2) {
            WaitForLevelStart();
            return;
        }
        _levelCompleted = Signals::LevelEvents::Completed.Subscribe([this](bool) {
            _levelCompleted.Reset();
            WaitForLevelStart();
        });
        return;
    }
    _sequenceCompleted = TutorialStepController::SequenceCompleted.Subscribe([this](TutorialSequence& completed) {
        if (completed.Id() != TutorialSequenceType::SwerveSequence) return;
        _sequenceCompleted.Reset();
        _levelStarted.Reset();
        WaitForLevelStart();
    });
    // From player level 2 on the swerve step completes at once, so the swerve record only says whether a run has
    // started since. Waiting for it there would wait for ever: the start button stays hidden until this sequence
    // completes. Such a player (an older save, a level changed by hand) gets the merge tutorial at a level start.
    _levelStarted = Signals::LevelEvents::Started.Subscribe([this] {
        if (Persistence::PlayerData::Instance().PlayerLevel() < 2) return;
        _sequenceCompleted.Reset();
        _levelStarted.Reset();
        Start();
    });
}

void MergeSequence::WaitForLevelStart()
{
    _levelStarted = Signals::LevelEvents::Started.Subscribe([this] {
        _levelStarted.Reset();
        Start();
    });
}

void MergeSequence::OnDispose()
{
    _sequenceCompleted.Reset();
    _levelCompleted.Reset();
    _levelStarted.Reset();
    _levelEnded.Reset();
}

void MergeSequence::Complete()
{
    TutorialSequence::Complete();
    SetActive(false);
    InvokeCompletedEvent();
    Dispose();
}

} // namespace Talvex::Tutorial

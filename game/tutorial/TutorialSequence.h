// A tutorial: an ordered list of steps run one after the other, bound to its record in the tutorial save data. A
// completed record makes the sequence dormant for good; an open one waits for the game event that starts it (each
// concrete sequence subscribes its own in OnInitialize), and the start waits further while navigation content is
// shown or waiting. Progress is kept only as "completed": after a restart an open sequence begins at its first step.
// The events `tutorial_started`, `tutorial_step_completed` and `tutorial_completed` go into the event log.
#pragma once

#include "engine/core/Event.h"
#include "game/persistence/TutorialSaveData.h"
#include "game/tutorial/TutorialStep.h"
#include "game/utilities/ZepLog.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Talvex::Tutorial {

using Persistence::TutorialSequenceType;

// The name of a sequence id, as the log writes it.
std::string SequenceName(TutorialSequenceType id);

class TutorialSequence
{
public:
    TutorialSequence(TutorialSequenceType id, std::vector<std::unique_ptr<TutorialStep>> steps);
    TutorialSequence(const TutorialSequence&) = delete;
    TutorialSequence& operator=(const TutorialSequence&) = delete;
    virtual ~TutorialSequence();

    engine::Event<TutorialSequence&> Started;
    engine::Event<TutorialSequence&> Completed;
    engine::Event<> StepCompleted;

    TutorialSequenceType Id() const { return _id; }
    TutorialStep* ActiveStep() const { return _activeStep; }
    bool IsCompleted() const;
    bool IsActive() const { return _isActive; }
    bool IsInitialized() const { return _isInitialized; }
    const std::vector<std::unique_ptr<TutorialStep>>& Steps() const { return _steps; }
    // The bound record (the first of this id in the save data), null before Initialize.
    Persistence::TutorialSequenceData* Data() const;

    virtual bool StepSaving() const { return false; }
    virtual bool StartAtInitialize() const { return false; }

    // Binds the sequence to its record in saveData, which must hold one of this id and outlive the sequence.
    void Initialize(Persistence::TutorialSaveData& saveData);
    virtual void Start();
    // True when no popup or overlay is shown or waiting; else waits for them to close and then tries to start again.
    virtual bool CheckIfActivePopupAvailable();
    virtual void Complete();
    virtual void Cancel();
    void Dispose();
    void InvokeCompletedEvent();
    void ResetTutorial();
    std::vector<TutorialStep*> TakeSteps(std::size_t count) const;

protected:
    virtual void OnInitialize(Persistence::TutorialSequenceData& data) = 0;
    virtual void OnDispose() {}
    void SetActive(bool active) { _isActive = active; }

private:
    bool StartNextStep();
    void StartStep(TutorialStep& step);
    void OnActiveStepCompleted();
    void WaitForNavigation();
    int IndexOf(const TutorialStep& step) const;

    TutorialSequenceType _id;
    // The diagnostic lines; silent while the loggers' master switch is off.
    ZephonLog::ZepLog _log{"TutorialSequence", ZephonLog::DebugLevels::Debug};
    std::vector<std::unique_ptr<TutorialStep>> _steps;
    std::deque<TutorialStep*> _stepQueue;
    TutorialStep* _activeStep = nullptr;
    Persistence::TutorialSaveData* _saveData = nullptr;
    bool _isInitialized = false;
    bool _isActive = false;
    engine::Subscription _stepCompleted;
    engine::Subscription _popupsClosed;
    engine::Subscription _overlayClosed;
};

} // namespace Talvex::Tutorial

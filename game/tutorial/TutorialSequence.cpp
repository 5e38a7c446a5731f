/*
 * Runs a tutorial's steps in order and keeps its save record up to date. Initialize fills a queue
 * with pointers to the owned steps; Start launches the front one, whose Completed event leads back
 * to StartNextStep, which drops it and launches the next, until the queue is empty and Complete
 * marks the record. The running step stays in the queue, so a later Start can resume at it after
 * Cancel. Start does nothing before Initialize or after Dispose.
 */
#include "game/tutorial/TutorialSequence.h"

#include "engine/platform/EventLog.h"
#include "game/navigation/Nav.h"
#include "game/navigation/OverlayManager.h"
#include "game/navigation/PopupManager.h"

#include <algorithm>

namespace Talvex::Tutorial {

namespace {

std::string Prefix(TutorialSequenceType id)
{
    return "[Tutorial][Sequence: " + SequenceName(id) + "] ";
}

} // namespace

std::string SequenceName(TutorialSequenceType id)
{
    switch (id) {
    case TutorialSequenceType::MoveWithJoystickSequence:
        return "MoveWithJoystickSequence";
    case TutorialSequenceType::SwerveSequence:
        return "SwerveSequence";
    case TutorialSequenceType::MergeBulletsSequence:
        return "MergeBulletsSequence";
    case TutorialSequenceType::Invalid:
        break;
    }
    return "Invalid";
}

TutorialSequence::TutorialSequence(TutorialSequenceType id, std::vector<std::unique_ptr<TutorialStep>> steps)
    : _id(id), _steps(std::move(steps))
{}

TutorialSequence::~TutorialSequence() = default;

Persistence::TutorialSequenceData* TutorialSequence::Data() const
{
    if (!_saveData) return nullptr;
    for (Persistence::TutorialSequenceData& record : _saveData->Sequences)
        if (record.Id == _id) return &record;
    return nullptr;
}

bool TutorialSequence::IsCompleted() const
{
    const Persistence::TutorialSequenceData* data = Data();
    return data && data->IsCompleted;
}

void TutorialSequence::Initialize(Persistence::TutorialSaveData& saveData)
{
    // Bound by id, not by address: the controller may still append records for later sequences.
    _saveData = &saveData;
    if (_isInitialized) return;
    _isInitialized = true;
    Persistence::TutorialSequenceData* data = Data();
    // A missing or completed record leaves the queue empty and skips OnInitialize, so no game
    // event is hooked up, yet the sequence counts as initialized.
    if (!data || data->IsCompleted) return;
    // With step saving and three steps, a saved index of 1 queues the second and third, and 5 is
    // clamped to 3 and queues none.
    const int start = StepSaving() ? std::clamp(data->ActiveStepIndex, 0, int(_steps.size())) : 0;
    _stepQueue.clear();
    for (std::size_t i = std::size_t(start); i < _steps.size(); ++i)
        _stepQueue.push_back(_steps[i].get());
    OnInitialize(*data);
}

bool TutorialSequence::CheckIfActivePopupAvailable()
{
    ZephonNavigation::PopupManager* popups = ZephonNavigation::Nav::Popup();
    ZephonNavigation::OverlayManager* overlays = ZephonNavigation::Nav::Overlay();
    const bool popupInTheWay = popups && (!popups->IsQueueStackEmpty() || popups->ActiveView());
    const bool overlayInTheWay = overlays && overlays->ActiveView();
    if (!popupInTheWay && !overlayInTheWay) return true;
    WaitForNavigation();
    return false;
}

// Whichever event comes first drops both waits and calls Start, which checks again and waits anew
// if something else is still open.
void TutorialSequence::WaitForNavigation()
{
    auto retry = [this] {
        _popupsClosed.Reset();
        _overlayClosed.Reset();
        Start();
    };
    if (ZephonNavigation::PopupManager* popups = ZephonNavigation::Nav::Popup())
        _popupsClosed = popups->AllPopupsClosed.Subscribe(retry);
    ZephonNavigation::OverlayManager* overlays = ZephonNavigation::Nav::Overlay();
    if (overlays && overlays->ActiveView())
        _overlayClosed = overlays->Closed.Subscribe([retry](const std::string&) { retry(); });
}

void TutorialSequence::Start()
{
    if (!_isInitialized || IsCompleted()) return;
    if (!CheckIfActivePopupAvailable()) return;
    // Written only when no step is active, so a start after Cancel writes it again.
    if (!_activeStep && !_stepQueue.empty())
        engine::EventLog::Write("tutorial_started", {{"sequence", SequenceName(_id)}});
    if (StartNextStep()) {
        Started.Invoke(*this);
        // A sequence whose steps all completed during the start is done, not active.
        if (!IsCompleted()) _isActive = true;
    }
}

bool TutorialSequence::StartNextStep()
{
    if (TutorialStep* finished = _activeStep) {
        std::erase(_stepQueue, finished);
        // A step that raised Completed itself has already cleared IsStarted, so it is not
        // completed twice.
        if (finished->IsStarted()) finished->Complete();
        _log.Debug(Prefix(_id) + "Step Completed: " + finished->Name());
        finished->Dispose();
        _activeStep = nullptr;
    }
    if (_stepQueue.empty()) return false;
    StartStep(*_stepQueue.front());
    return true;
}

int TutorialSequence::IndexOf(const TutorialStep& step) const
{
    for (std::size_t i = 0; i < _steps.size(); ++i)
        if (_steps[i].get() == &step) return int(i);
    return -1;
}

void TutorialSequence::StartStep(TutorialStep& step)
{
    _activeStep = &step;
    _stepCompleted = step.Completed.Subscribe([this] { OnActiveStepCompleted(); });
    // Must precede step.Start(): a step that completes at once starts the next one inside that
    // call, and a later write would put the older index back.
    if (Persistence::TutorialSequenceData* data = Data()) data->ActiveStepIndex = IndexOf(step);
    _log.Debug(Prefix(_id) + "Step started: " + step.Name());
    step.Start();
}

void TutorialSequence::OnActiveStepCompleted()
{
    _stepCompleted.Reset();
    // Comes before StartNextStep, which clears _activeStep and with it the step's name.
    if (TutorialStep* step = _activeStep)
        engine::EventLog::Write("tutorial_step_completed", {{"sequence", SequenceName(_id)}, {"step", step->Name()}});
    // If the second of two steps completes during its own start, the inner call finds the queue
    // empty and runs Complete, then this outer call still returns true, so StepCompleted follows
    // Completed.
    if (StartNextStep()) {
        StepCompleted.Invoke();
        return;
    }
    Complete();
}

void TutorialSequence::Complete()
{
    const bool wasCompleted = IsCompleted();
    _isActive = false;
    // Set before Completed is raised, so a listener that saves writes the finished state.
    if (Persistence::TutorialSequenceData* data = Data()) data->IsCompleted = true;
    if (!wasCompleted) {
        _log.Debug(Prefix(_id) + "All steps completed");
        engine::EventLog::Write("tutorial_completed", {{"sequence", SequenceName(_id)}});
    }
    InvokeCompletedEvent();
    Dispose();
}

void TutorialSequence::InvokeCompletedEvent()
{
    Completed.Invoke(*this);
}

// Stops the active step without touching IsCompleted or raising Completed. Cancelled on the second
// of three steps, the queue still holds the second and third, and the next Start begins at the
// second.
void TutorialSequence::Cancel()
{
    if (TutorialStep* step = _activeStep) {
        step->Cancel();
        _stepCompleted.Reset();
        if (std::find(_stepQueue.begin(), _stepQueue.end(), step) == _stepQueue.end()) _stepQueue.push_back(step);
    }
    _activeStep = nullptr;
    _isActive = false;
}

void TutorialSequence::Dispose()
{
    // Makes a repeated call harmless, as when a derived Complete disposes again after the base
    // one; OnDispose runs once per Initialize.
    if (!_isInitialized) return;
    _isInitialized = false;
    _isActive = false;
    for (TutorialStep* step : _stepQueue)
        step->Dispose();
    _stepCompleted.Reset();
    _popupsClosed.Reset();
    _overlayClosed.Reset();
    _activeStep = nullptr;
    _stepQueue.clear();
    OnDispose();
}

void TutorialSequence::ResetTutorial()
{
    _stepQueue.clear();
    for (const auto& step : _steps)
        _stepQueue.push_back(step.get());
}

// The pointers stay owned by the sequence; a count of 5 with three steps returns three.
std::vector<TutorialStep*> TutorialSequence::TakeSteps(std::size_t count) const
{
    std::vector<TutorialStep*> out;
    for (std::size_t i = 0; i < count && i < _steps.size(); ++i)
        out.push_back(_steps[i].get());
    return out;
}

} // namespace Talvex::Tutorial

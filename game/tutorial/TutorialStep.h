// One step of a tutorial sequence: it shows a gesture tutorial and completes itself when its awaited game event
// arrives. Start runs OnStart and then marks the step started; a step that completes during its own start (its
// action is impossible, or not wanted at this level) stays unstarted, and its sequence has already moved on.
#pragma once

#include "engine/core/Event.h"

#include <memory>
#include <string>

namespace Talvex::Tutorial {

class ITutorial;

class TutorialStep
{
public:
    TutorialStep() = default;
    TutorialStep(const TutorialStep&) = delete;
    TutorialStep& operator=(const TutorialStep&) = delete;
    virtual ~TutorialStep() = default;

    engine::Event<> Started;
    engine::Event<> Completed;

    bool IsStarted() const { return _isStarted; }
    // The step's class name, as the log and the events name it.
    virtual std::string Name() const = 0;
    virtual void Initialize() {}
    // Clears IsStarted; concrete steps also drop their awaited events.
    virtual void Dispose() { _isStarted = false; }
    virtual void Cancel() { Dispose(); }
    virtual void Release() {}
    virtual void Restart();

    void Start();
    void Complete();

protected:
    virtual void OnStart() = 0;
    virtual void OnComplete() = 0;
    // Stops the gesture tutorial the step started, if any.
    void StopTutorial();

    std::shared_ptr<ITutorial> _tutorial;

private:
    bool _isStarted = false;
    bool _isStarting = false;
    bool _completedWhileStarting = false;
};

} // namespace Talvex::Tutorial

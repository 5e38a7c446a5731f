/*
 * Runs a step's start and completion, using two flags to notice an OnStart that completes the step
 * before it returns.
 */
#include "game/tutorial/TutorialStep.h"

#include "game/tutorial/GestureTutorials.h"

namespace Talvex::Tutorial {

void TutorialStep::Start()
{
    _isStarting = true;
    _completedWhileStarting = false;
    OnStart();
    _isStarting = false;
    // Completed already: the sequence has disposed this step and gone on.
    if (_completedWhileStarting) return;
    _isStarted = true;
    Started.Invoke();
}

void TutorialStep::Complete()
{
    if (_isStarting) _completedWhileStarting = true;
    OnComplete();
    _isStarted = false;
    Completed.Invoke();
}

void TutorialStep::Restart()
{
    Dispose();
    Initialize();
    Start();
}

void TutorialStep::StopTutorial()
{
    // Moving the pointer out first keeps the tutorial alive through Stop and leaves _tutorial
    // empty if Stop leads back here.
    if (std::shared_ptr<ITutorial> tutorial = std::move(_tutorial)) tutorial->Stop();
    _tutorial.reset();
}

} // namespace Talvex::Tutorial

/*
 * Raises a level's start and completion events and switches input to match.
 */
#include "game/flow/LevelBehaviour.h"

#include "game/flow/IInputSwitch.h"

namespace Talvex::Game {

void LevelBehaviour::Initialize(std::function<void()> onInitialized)
{
    Started.Invoke();
    if (onInitialized) onInitialized();
    IInputSwitch::ToggleCurrent(true);
}

void LevelBehaviour::LevelComplete(bool isSuccess, float)
{
    if (_isCompleted) return;
    // Set before Completed is raised, so a handler calling back here returns at once.
    _isCompleted = true;
    IInputSwitch::ToggleCurrent(false);
    Completed.Invoke(isSuccess);
}

} // namespace Talvex::Game

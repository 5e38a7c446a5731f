#include "game/flow/LevelBehaviour.h"

#include "game/runner/InputController.h"

namespace Talvex::Game {

void LevelBehaviour::Initialize(std::function<void()> onInitialized)
{
    Started.Invoke();
    if (onInitialized) onInitialized();
    if (auto* input = Runner::InputController::instance()) input->Toggle(true);
}

void LevelBehaviour::LevelComplete(bool isSuccess, float)
{
    if (_isCompleted) return;
    _isCompleted = true;
    if (auto* input = Runner::InputController::instance()) input->Toggle(false);
    Completed.Invoke(isSuccess);
}

} // namespace Talvex::Game

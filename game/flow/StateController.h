// The coarse game state. Set to Merge when the controller starts and never changed afterwards; the board input acts
// only in Merge.
#pragma once

#include "game/utilities/Singleton.h"

#include <cstdint>

namespace Talvex::Game {

enum class GameState : std::int32_t
{
    Undefined = 0,
    Merge = 1,
    Running = 2,
};

class StateController : public ZephonUtils::Singleton<StateController>
{
public:
    GameState GetCurrentState() const { return _currentState; }

private:
    void Start() override { _currentState = GameState::Merge; }

    GameState _currentState = GameState::Undefined;
};

} // namespace Talvex::Game

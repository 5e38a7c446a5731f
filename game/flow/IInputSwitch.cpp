/*
 * Looks up the current scene's input switch on each call and sets it.
 */
#include "game/flow/IInputSwitch.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace Talvex::Game {

void IInputSwitch::ToggleCurrent(bool on)
{
    if (auto* input = engine::Engine::Current().GetScene().FindObjectOfType<IInputSwitch>()) input->Toggle(on);
}

} // namespace Talvex::Game

/*
 * Checks for the escape key at every update, keeping no state of its own.
 */
#include "game/navigation/BackKeyListener.h"

#include "engine/platform/Input.h"
#include "game/navigation/Nav.h"

namespace ZephonNavigation {

void BackKeyListener::Update()
{
    if (engine::Input::GetKeyDown("escape")) Nav::HandleEscapeButton();
}

} // namespace ZephonNavigation

/*
 * Switches referenced scene objects off at start or on a key press, skipping a reference that is
 * not set.
 */
#include "game/debug/HideShowButtons.h"

#include "engine/platform/Input.h"

namespace Talvex::Debug {

void HideImage::Start()
{
    if (controlsImage) controlsImage->SetActive(false);
}

void HideShowButtons::Update()
{
    if (!engine::Input::GetKeyDown("tab")) return;
    // areVisible holds the state to apply, so it is flipped only after use.
    if (buttons) buttons->SetActive(areVisible);
    areVisible = !areVisible;
}

} // namespace Talvex::Debug

/*
 * Opens and closes the settings menu on each button click, listening only while the view is
 * enabled.
 */
#include "game/screens/SettingsView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Talvex::Screens {

void SettingsView::OnEnable()
{
    if (engine::Button* b = toggleSettingsButton.Get()) b->AddListener(*this, [this] { OnSettingsButtonClicked(); });
}

void SettingsView::OnDisable()
{
    if (engine::Button* b = toggleSettingsButton.Get()) b->RemoveAllListeners();
}

void SettingsView::ToggleSettingsMenu()
{
    // _isOpen still holds the old state here, so its opposite is applied before it flips.
    if (engine::GameObject* container = settingsContainer.Get()) container->SetActive(!_isOpen);
    _isOpen = !_isOpen;
}

} // namespace Talvex::Screens

/*
 * Runs the menu's toggles: the base class handles the button, the sprite and the order of steps,
 * while the sound and vibration classes supply where the state is read and how it is applied. Both
 * work on the shared _isEnabled flag.
 */
#include "game/screens/SettingElements.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/flow/GameController.h"
#include "game/persistence/PlayerData.h"

namespace Talvex::Screens {

using Persistence::PlayerData;

void BaseSettingElement::OnEnable()
{
    if (engine::Button* b = button.Get()) b->AddListener(*this, [this] { OnButtonClicked(); });
    // The state must be read first, because UpdateElement picks the sprite from _isEnabled.
    UpdateIsEnable();
    UpdateElement();
}

void BaseSettingElement::OnDisable()
{
    if (engine::Button* b = button.Get()) b->RemoveAllListeners();
}

void BaseSettingElement::UpdateElement()
{
    if (engine::Image* i = image.Get()) i->sprite = _isEnabled ? enabledSprite : disabledSprite;
}

void BaseSettingElement::ToggleView()
{
    _isEnabled = !_isEnabled;
    UpdateElement();
}

void BaseSettingElement::OnButtonClicked()
{
    ToggleSetting();
    UpdateElement();
}

void SoundSettingElement::UpdateIsEnable()
{
    _isEnabled = PlayerData::Instance().SoundEnabled();
}

void SoundSettingElement::ToggleSetting()
{
    _isEnabled = !_isEnabled;
    // The flag has already flipped, so the sprite changes even when there is no controller to
    // apply it.
    if (Game::GameController* game = Game::GameController::instance()) game->SwitchSound(_isEnabled);
}

void HapticSettingElement::UpdateIsEnable()
{
    _isEnabled = PlayerData::Instance().VibrationEnabled();
}

void HapticSettingElement::ToggleSetting()
{
    _isEnabled = !_isEnabled;
    if (Game::GameController* game = Game::GameController::instance()) game->SwitchVibration(_isEnabled);
}

} // namespace Talvex::Screens

// The settings menu's toggles. Each reads its stored state whenever it is enabled, shows the on or the off sprite,
// and on a click flips the state and applies it through the game controller, which switches it at once and stores it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/ListenerSet.h"

#include <string>

namespace engine {
class Button;
class Image;
} // namespace engine

namespace Talvex::Screens {

class BaseSettingElement : public engine::Behaviour
{
public:
    // Scene data, set before the element is enabled.
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> image;
    std::string enabledSprite;
    std::string disabledSprite;

    bool IsEnabled() const { return _isEnabled; }
    void UpdateElement();
    // Shows the opposite state without applying anything.
    void ToggleView();
    virtual void OnButtonClicked();

protected:
    virtual void UpdateIsEnable() = 0;
    virtual void ToggleSetting() = 0;
    void OnEnable() override;
    void OnDisable() override;

    bool _isEnabled = false;
};

class SoundSettingElement : public BaseSettingElement
{
protected:
    void UpdateIsEnable() override;
    void ToggleSetting() override;
};

class HapticSettingElement : public BaseSettingElement
{
protected:
    void UpdateIsEnable() override;
    void ToggleSetting() override;
};

} // namespace Talvex::Screens

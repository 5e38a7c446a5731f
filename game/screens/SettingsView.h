// The settings button and the small menu it opens and closes. The menu's container should start hidden: the view
// only counts clicks, so a container that starts visible is hidden by the first one.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace Talvex::Screens {

class SettingsView : public engine::Behaviour
{
public:
    // Scene data, set before the view is enabled.
    engine::Ref<engine::Button> toggleSettingsButton;
    engine::Ref<engine::GameObject> settingsContainer;

    bool IsOpen() const { return _isOpen; }
    void OnSettingsButtonClicked() { ToggleSettingsMenu(); }
    void ToggleSettingsMenu();

private:
    void OnEnable() override;
    void OnDisable() override;

    bool _isOpen = false;
};

} // namespace Talvex::Screens

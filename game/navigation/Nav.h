// The static access point of the navigation framework: the three managers, found in the scene on first use and
// found again once the remembered one is gone, and the device back-key handler. What it remembers belongs to the
// current engine.
#pragma once

#include "game/navigation/VelNavigation.h"

#include <chrono>
#include <functional>

namespace ZephonNavigation {

class PanelManager;
class PopupManager;
class OverlayManager;

class Nav : public VelNavigation
{
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    // A second back-key press on the main menu within this window quits.
    static constexpr std::chrono::milliseconds QuitPressWindow{1000};

    static PanelManager* Panel();
    static PopupManager* Popup();
    static OverlayManager* Overlay();

    // The back key: closes the active popup through its own close path while its close button is shown; then, on
    // the main menu, a second press within QuitPressWindow quits, and on any other panel it changes to the main menu
    // with cross-fade when the panel manager defines one.
    static void HandleEscapeButton();

    // The UTC clock the back key reads; an empty clock restores the system clock.
    static void SetClock(Clock clock);
};

} // namespace ZephonNavigation

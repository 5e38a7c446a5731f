#include "game/navigation/Nav.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineLocal.h"
#include "game/navigation/ContentTypes.h"
#include "game/navigation/OverlayManager.h"
#include "game/navigation/PanelManager.h"
#include "game/navigation/PopupManager.h"
#include "game/utilities/Singleton.h"

#include <optional>

namespace ZephonNavigation {

namespace {
// The current engine's back-key state; the managers are found through SceneInstance like every scene singleton.
struct NavState
{
    // Empty: no press recorded yet (the minimum time).
    std::optional<std::chrono::system_clock::time_point> lastQuitRequested;
    Nav::Clock clock;
};

NavState& State()
{
    return engine::EngineLocal<NavState>::Get();
}

std::chrono::system_clock::time_point Now()
{
    const NavState& s = State();
    return s.clock ? s.clock() : std::chrono::system_clock::now();
}
} // namespace

PanelManager* Nav::Panel()
{
    return ZephonUtils::SceneInstance<PanelManager>::Find();
}

PopupManager* Nav::Popup()
{
    return ZephonUtils::SceneInstance<PopupManager>::Find();
}

OverlayManager* Nav::Overlay()
{
    return ZephonUtils::SceneInstance<OverlayManager>::Find();
}

void Nav::SetClock(Clock clock)
{
    State().clock = std::move(clock);
}

void Nav::HandleEscapeButton()
{
    // Through the popup's own close path, so that a popup which reports its closing (the upgrade popup) does.
    if (PopupManager* popups = Popup()) {
        if (const PopupView* popup = popups->ActivePopupView(); popup && popup->IsCloseButtonShown())
            popups->CloseButtonClicked();
    }

    PanelManager* panels = Panel();
    if (!panels || !panels->ActiveView()) return;
    if (panels->CompareActiveContentType(CommonContentTypes::MainMenuPanel)) {
        NavState& s = State();
        const auto now = Now();
        if (s.lastQuitRequested && now - *s.lastQuitRequested < QuitPressWindow)
            engine::Engine::Current().RequestQuit();
        else
            s.lastQuitRequested = now;
        return;
    }
    // Changing to a main menu the game does not define would close the panel and leave none.
    if (panels->Definitions().ContainsKey(CommonContentTypes::MainMenuPanel))
        panels->ChangePanel(CommonContentTypes::MainMenuPanel, true);
}

} // namespace ZephonNavigation

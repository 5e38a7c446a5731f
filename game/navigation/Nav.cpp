#include "game/navigation/Nav.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/navigation/ContentTypes.h"
#include "game/navigation/OverlayManager.h"
#include "game/navigation/PanelManager.h"
#include "game/navigation/PopupManager.h"

#include <cstdint>
#include <optional>

namespace ZephonNavigation {

namespace {
struct NavState
{
    engine::Ref<PanelManager> panel;
    engine::Ref<PopupManager> popup;
    engine::Ref<OverlayManager> overlay;
    // Empty: no press recorded yet (the minimum time).
    std::optional<std::chrono::system_clock::time_point> lastQuitRequested;
    Nav::Clock clock;
    std::uint64_t engineId = 0;
};

NavState& State()
{
    static NavState s;
    const std::uint64_t id = engine::Engine::Current().Id();
    if (s.engineId != id) {
        s = NavState{};
        s.engineId = id;
    }
    return s;
}

template <class T> T* Find(engine::Ref<T>& cache)
{
    if (!cache) cache = engine::Engine::Current().GetScene().FindObjectOfType<T>();
    return cache.Get();
}

std::chrono::system_clock::time_point Now()
{
    const NavState& s = State();
    return s.clock ? s.clock() : std::chrono::system_clock::now();
}
} // namespace

PanelManager* Nav::Panel()
{
    return Find(State().panel);
}

PopupManager* Nav::Popup()
{
    return Find(State().popup);
}

OverlayManager* Nav::Overlay()
{
    return Find(State().overlay);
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

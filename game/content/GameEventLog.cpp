/*
 * Copies what happens in the game into the event log by subscribing to the signals of other
 * systems. Awake hooks up saving and Start the panels and popups; a manager that is absent at
 * Start is simply not logged.
 */
#include "game/content/GameEventLog.h"

#include "engine/platform/EventLog.h"
#include "game/navigation/Nav.h"
#include "game/navigation/PanelManager.h"
#include "game/navigation/PopupManager.h"
#include "game/persistence/velstats/PlayerStats.h"

namespace Talvex::Content {

void GameEventLog::Awake()
{
    _saved = VelStats::PlayerStats::Saved().Subscribe([](const std::vector<std::string>& keys) {
        std::string joined;
        // The comma goes before every key but the first: "a" and "b" give "a,b".
        for (const auto& k : keys)
            joined += (joined.empty() ? "" : ",") + k;
        engine::EventLog::Write("saved", {{"keys", joined}});
    });
}

void GameEventLog::Start()
{
    if (auto* panels = ZephonNavigation::Nav::Panel()) {
        // The callback uses this object's _lastPanel, so the subscription must not outlive it.
        _panelOpened = panels->Opening.Subscribe([this](const std::string& type) {
            // Written before _lastPanel changes, so "from" is still the previous panel.
            engine::EventLog::Write("panel_changed", {{"from", _lastPanel}, {"to", type}});
            _lastPanel = type;
        });
    }
    if (auto* popups = ZephonNavigation::Nav::Popup()) {
        _popupOpened = popups->Opening.Subscribe([](const std::string& type) {
            engine::EventLog::Write("popup_opened", {{"content_type", type}});
        });
        _popupClosed = popups->Closed.Subscribe([](const std::string& type) {
            engine::EventLog::Write("popup_closed", {{"content_type", type}});
        });
    }
}

} // namespace Talvex::Content

// The popup layer: callers register popups, which wait in the wait list (WaitListManager) and are shown one at a
// time as soon as no popup is shown, the gate is open, the active panel does not black-list them and its animations
// are over.
#pragma once

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "game/navigation/ListContainer.h"
#include "game/navigation/NavigationType.h"
#include "game/navigation/PopupParams.h"
#include "game/navigation/PopupView.h"
#include "game/navigation/WaitListManager.h"
#include "game/persistence/SerializableDictionary.h"

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ZephonNavigation {

class IPanelAnimationsHandler;

// Configured data of the popup manager. JSON:
// {"popupsWithTransparentBackground":["A"],"popupsWithNoRaycastingBackground":[],
//  "panelBlackListDictionary":{"m_keys":["InGamePanel"],"m_values":[{"List":["LeaderboardPopup"]}]},
//  "noDuplicateList":{"List":["UpgradePopup"]}}
struct PopupManagerConfig
{
    // The dimming background is fully transparent behind these popups.
    std::vector<std::string> popupsWithTransparentBackground;
    // The dimming background lets touches through behind these popups.
    std::vector<std::string> popupsWithNoRaycastingBackground;
    // Panel content type -> popups that must not be shown while that panel is active.
    ZephonUtils::SerializableDictionary<std::string, ListContainer> panelBlackListDictionary;
    // Popups that are never registered twice.
    ListContainer noDuplicateList;

    template <class V> void Fields(V& v)
    {
        v("popupsWithTransparentBackground", popupsWithTransparentBackground);
        v("popupsWithNoRaycastingBackground", popupsWithNoRaycastingBackground);
        v("panelBlackListDictionary", panelBlackListDictionary);
        v("noDuplicateList", noDuplicateList);
    }
};

class PopupManager : public WaitListManager
{
public:
    static constexpr char WaitRoutineKey[] = "PopupManager<OpenFromQueue>";

    ZephonLog::ZepLog Log{"PopupManager", ZephonLog::DebugLevels::Info};
    // While false, waiting popups stay waiting unless forced.
    bool ShouldOpenPopup = true;
    engine::Event<> IncomingPopupScreen;
    engine::Event<> AllPopupsClosed;

    void Configure(PopupManagerConfig config);
    const std::vector<std::string>& PopupsWithTransparentBackground() const { return _popupsWithTransparentBackground; }
    const std::vector<std::string>& PopupsWithNoRaycastingBackground() const
    {
        return _popupsWithNoRaycastingBackground;
    }

    PopupView* ActivePopupView() const;
    // The manager's canvas order (read at start) + 5.
    int CurrentOrder() const { return _parentOrder + 5; }

    void Register(const std::string& contentType, NavigationType navigationType);
    void Register(std::shared_ptr<PopupParams> params);
    // Queues the popup at the front to be shown again with the parameters of its last opening; false (warning) when
    // it never opened.
    bool Restore(const std::string& contentType, std::any restoreArgs);
    // Opens at once, bypassing the wait list (and not checking for an active popup).
    PopupView* Open(const std::string& contentType, NavigationType navigationType);
    // Only when the given type is the active popup (else a warning); with no popup active nothing happens.
    void Close(const std::string& contentType);
    // Animated close of the active popup.
    void Close() override;
    void CloseNow(const std::string& contentType);
    void CloseNow();
    // The active popup's own close path (its CloseButtonClicked), which acts only while its close button is shown.
    void CloseButtonClicked();
    // The registered view as a popup (null when it is not one); std::out_of_range for an unregistered type.
    PopupView* GetPopupView(const std::string& contentType);

protected:
    // The base start step, then the sorting order of the manager's canvas.
    void Start() override;

    ZephonLog::ZepLog& LayerLog() override { return Log; }
    const char* WaitRoutineName() const override { return WaitRoutineKey; }
    bool ShouldOpen(bool shouldRegisterForPanelOpen) override;
    bool IsBlacklisted(const ContentParams* params) const override;
    // Waits for the panel's AllAnimationsFinished, then runs the wait routine again without waiting for animations.
    bool DeferUntilPanelAnimationsEnd(PanelView& panel, IPanelAnimationsHandler& handler) override;
    void OpenWaiting(const ViewInfo& info) override;
    void WaitListEmptied() override { AllPopupsClosed.Invoke(); }

private:
    // Waits for the next panel opening, stops the wait routine, returns false.
    bool ParkUntilPanelOpens();
    PopupView* OpenView(const std::shared_ptr<PopupParams>& params);
    PopupView* RestoreView(const ViewInfo& info);
    // False (with a warning) when the content type is registered with a view that is not a popup.
    bool IsPopupDefinitionOrMissing(const std::string& contentType);

    std::vector<std::string> _popupsWithTransparentBackground;
    std::vector<std::string> _popupsWithNoRaycastingBackground;
    ZephonUtils::SerializableDictionary<std::string, ListContainer> _panelBlackListDictionary;
    int _parentOrder = 0;
    struct PanelAnimationWait
    {
        engine::ObjectHandle panel;
        engine::Subscription subscription;
    };
    std::vector<PanelAnimationWait> _panelAnimationWaits;
};

} // namespace ZephonNavigation

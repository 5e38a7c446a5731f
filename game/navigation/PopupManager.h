// The popup layer: callers register popups, which wait in a wait list and are shown one at a time as soon as no
// popup is shown, the gate is open, the active panel does not black-list them and its animations are over. The wait
// routine is keyed (one per manager class) on the CoroutineController and restarts one fixed interval after a close.
#pragma once

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "game/navigation/ContentManagerBase.h"
#include "game/navigation/ListContainer.h"
#include "game/navigation/NavigationType.h"
#include "game/navigation/PopupParams.h"
#include "game/navigation/PopupView.h"
#include "game/navigation/StackQueue.h"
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

class PopupManager : public ContentManagerBase
{
public:
    // One wait-list entry; entries compare by identity (the pointer).
    struct ViewInfo
    {
        std::shared_ptr<PopupParams> Params;
        bool Restore = false;
        std::any RestoreArgs;

        static std::shared_ptr<ViewInfo> CreateOpenInfo(std::shared_ptr<PopupParams> params);
        // lastOpened: the parameters the popup was last opened with (null if it never opened).
        static std::shared_ptr<ViewInfo> CreateRestoreInfo(std::shared_ptr<PopupParams> lastOpened,
                                                           std::any restoreArgs);
    };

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
    bool IsQueueStackEmpty() const { return _waitStackQueue.Count() == 0; }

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
    void ContentClosed(bool isSuccess) override;
    // The registered view as a popup (null when it is not one); std::out_of_range for an unregistered type.
    PopupView* GetPopupView(const std::string& contentType);
    void EmptyQueue() { _waitStackQueue.Clear(); }
    bool ExistsInQueue(const std::string& contentType) const;
    // The waiting content types, next first (for inspection).
    std::vector<std::string> WaitingContentTypes() const;

protected:
    // The base start step, then the sorting order of the manager's canvas.
    void Start() override;

private:
    bool IsBlacklisted(const ContentParams* params) const;
    bool ShouldOpen(bool shouldRegisterForPanelOpen);
    // Waits for the next panel opening, stops the wait routine, returns false.
    bool ParkUntilPanelOpens();
    void WaitForPanelAnimations(engine::Object& panel, IPanelAnimationsHandler& handler);
    void StartWaitRoutine(bool skipAnimations);
    static engine::Routine OpenFromQueue(engine::Ref<PopupManager> self, bool skipAnimations);
    PopupView* OpenView(const std::shared_ptr<PopupParams>& params);
    PopupView* RestoreView(const ViewInfo& info);
    // False (with a warning) when the content type is registered with a view that is not a popup.
    bool IsPopupDefinitionOrMissing(const std::string& contentType);

    std::vector<std::string> _popupsWithTransparentBackground;
    std::vector<std::string> _popupsWithNoRaycastingBackground;
    ZephonUtils::SerializableDictionary<std::string, ListContainer> _panelBlackListDictionary;
    ListContainer _noDuplicateList;

    StackQueue<std::shared_ptr<ViewInfo>> _waitStackQueue;
    int _parentOrder = 0;
    engine::Subscription _panelOpening;
    struct PanelAnimationWait
    {
        engine::ObjectHandle panel;
        engine::Subscription subscription;
    };
    std::vector<PanelAnimationWait> _panelAnimationWaits;
};

} // namespace ZephonNavigation

// The overlay layer, top-most: one overlay at a time, opened at once by Open or from the wait list
// (WaitListManager) by Register.
#pragma once

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "game/navigation/ListContainer.h"
#include "game/navigation/NavigationType.h"
#include "game/navigation/OverlayParams.h"
#include "game/navigation/OverlayView.h"
#include "game/navigation/WaitListManager.h"
#include "game/persistence/SerializableDictionary.h"

#include <memory>
#include <string>

namespace ZephonNavigation {

// Configured data of the overlay manager. JSON:
// {"overlayBlackListDictionary":{"m_keys":["LoadingOverlay"],"m_values":[{"List":["NoInternetOverlay"]}]},
//  "noDuplicateList":{"List":["LoadingOverlay"]}}
struct OverlayManagerConfig
{
    // Overlay content type -> overlays that must not be shown while that overlay is active.
    ZephonUtils::SerializableDictionary<std::string, ListContainer> overlayBlackListDictionary;
    // Overlays that are never registered twice.
    ListContainer noDuplicateList;

    template <class V> void Fields(V& v)
    {
        v("overlayBlackListDictionary", overlayBlackListDictionary);
        v("noDuplicateList", noDuplicateList);
    }
};

class OverlayManager : public WaitListManager
{
public:
    static constexpr char WaitRoutineKey[] = "OverlayManager<OpenFromQueue>";

    // The framework's overlay logger shares the base's component name.
    ZephonLog::ZepLog Log{"ContentManagerBase", ZephonLog::DebugLevels::Info};
    bool ShouldOpenOverlay = true;
    engine::Event<> AllOverlaysClosed;

    void Configure(OverlayManagerConfig config);

    OverlayView* ActiveOverlayView() const;
    // The overlay that closed last.
    OverlayView* PreviousOverlayView() const { return _previousOverlayView.Get(); }

    // At once, with animation, bypassing the wait list; refused (warning, null) while an overlay is shown.
    OverlayView* Open(const std::string& contentType);
    // Does not check for a shown overlay.
    virtual OverlayView* Open(std::shared_ptr<OverlayParams> params);
    void Register(const std::string& contentType, NavigationType navigationType);
    void Register(std::shared_ptr<OverlayParams> params);
    void Close() override;
    void CloseButtonClicked();
    // Remembers the closing overlay as the previous one, then the wait list's close step.
    void ContentClosed(bool isSuccess) override;
    // The registered view as an overlay (null when it is not one); std::out_of_range for an unregistered type.
    OverlayView* GetOverlayView(const std::string& contentType);

protected:
    ZephonLog::ZepLog& LayerLog() override { return Log; }
    const char* WaitRoutineName() const override { return WaitRoutineKey; }
    bool ShouldOpen(bool shouldRegisterForOverlayOpen) override;
    bool IsBlacklisted(const ContentParams* params) const override;
    // Waits in the routine until no overlay is shown.
    bool DeferUntilPanelAnimationsEnd(PanelView&, IPanelAnimationsHandler&) override { return false; }
    void OpenWaiting(const ViewInfo& info) override { Open(std::static_pointer_cast<OverlayParams>(info.Params)); }
    void WaitListEmptied() override { AllOverlaysClosed.Invoke(); }

private:
    ZephonUtils::SerializableDictionary<std::string, ListContainer> _overlayBlackListDictionary;
    engine::Ref<OverlayView> _previousOverlayView;
};

} // namespace ZephonNavigation

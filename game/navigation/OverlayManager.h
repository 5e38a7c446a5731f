// The overlay layer, top-most: one overlay at a time, opened at once by Open or from a wait list by Register. The
// wait routine is keyed (one per manager class) on the CoroutineController and restarts one fixed interval after a
// close.
#pragma once

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "game/navigation/ContentManagerBase.h"
#include "game/navigation/ListContainer.h"
#include "game/navigation/NavigationType.h"
#include "game/navigation/OverlayParams.h"
#include "game/navigation/OverlayView.h"
#include "game/navigation/StackQueue.h"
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

class OverlayManager : public ContentManagerBase
{
public:
    // One wait-list entry; entries compare by identity (the pointer).
    struct ViewInfo
    {
        std::shared_ptr<OverlayParams> Params;

        static std::shared_ptr<ViewInfo> CreateOpenInfo(std::shared_ptr<OverlayParams> params);
        // lastOpened: the parameters the overlay was last opened with.
        static std::shared_ptr<ViewInfo> CreateRestoreInfo(std::shared_ptr<OverlayParams> lastOpened);
    };

    static constexpr char WaitRoutineKey[] = "OverlayManager<OpenFromQueue>";

    // The framework's overlay logger shares the base's component name.
    ZephonLog::ZepLog Log{"ContentManagerBase", ZephonLog::DebugLevels::Info};
    bool ShouldOpenOverlay = true;
    engine::Event<> AllOverlaysClosed;

    void Configure(OverlayManagerConfig config);

    OverlayView* ActiveOverlayView() const;
    // The overlay that closed last.
    OverlayView* PreviousOverlayView() const { return _previousOverlayView.Get(); }
    bool IsQueueStackEmpty() const { return _waitStackQueue.Count() == 0; }

    // At once, with animation, bypassing the wait list; refused (warning, null) while an overlay is shown.
    OverlayView* Open(const std::string& contentType);
    // Does not check for a shown overlay.
    virtual OverlayView* Open(std::shared_ptr<OverlayParams> params);
    void Register(const std::string& contentType, NavigationType navigationType);
    void Register(std::shared_ptr<OverlayParams> params);
    void Close() override;
    void CloseButtonClicked();
    void ContentClosed(bool isSuccess) override;
    // The registered view as an overlay (null when it is not one); std::out_of_range for an unregistered type.
    OverlayView* GetOverlayView(const std::string& contentType);

private:
    bool IsBlacklisted(const ContentParams* params) const;
    bool ShouldOpen(bool shouldRegisterForOverlayOpen);
    bool ParkUntilOverlayOpens();
    bool IsActiveOrWaiting(const std::string& contentType) const;
    void StartWaitRoutine(bool skipAnimations);
    static engine::Routine OpenFromQueue(engine::Ref<OverlayManager> self, bool skipAnimations);

    ZephonUtils::SerializableDictionary<std::string, ListContainer> _overlayBlackListDictionary;
    ListContainer _noDuplicateList;

    StackQueue<std::shared_ptr<ViewInfo>> _waitStackQueue;
    engine::Ref<OverlayView> _previousOverlayView;
    engine::Subscription _overlayOpening;
};

} // namespace ZephonNavigation

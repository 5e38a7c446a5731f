// A layer that shows one content at a time from a wait list (popups, overlays). Entries pushed (Stack) come first,
// newest first; enqueued ones (Queue) follow in arrival order. One wait routine per layer, keyed on the
// CoroutineController, opens the next entry once the layer allows it, and restarts one fixed interval after a close;
// the layer supplies its rules (ShouldOpen, the black list, how it opens an entry).
#pragma once

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "game/navigation/ContentManagerBase.h"
#include "game/navigation/ListContainer.h"
#include "game/navigation/NavigationType.h"
#include "game/navigation/StackQueue.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZephonNavigation {

class IPanelAnimationsHandler;
class PanelView;

class WaitListManager : public ContentManagerBase
{
public:
    // One wait-list entry; entries compare by identity (the pointer).
    struct ViewInfo
    {
        std::shared_ptr<ContentParams> Params;
        bool Restore = false;
        std::any RestoreArgs;

        static std::shared_ptr<ViewInfo> CreateOpenInfo(std::shared_ptr<ContentParams> params);
        // lastOpened: the parameters the content was last opened with (null if it never opened).
        static std::shared_ptr<ViewInfo> CreateRestoreInfo(std::shared_ptr<ContentParams> lastOpened,
                                                           std::any restoreArgs);
    };

    bool IsQueueStackEmpty() const { return _waitStackQueue.Count() == 0; }
    void EmptyQueue() { _waitStackQueue.Clear(); }
    bool ExistsInQueue(const std::string& contentType) const;
    // The waiting content types, next first (for inspection).
    std::vector<std::string> WaitingContentTypes() const;

    // The base's close step, then the wait routine again one fixed interval later.
    void ContentClosed(bool isSuccess) override;

protected:
    // The layer's logger, for the wait list's own messages.
    virtual ZephonLog::ZepLog& LayerLog() = 0;
    // The key of the layer's wait routine (one per manager class).
    virtual const char* WaitRoutineName() const = 0;
    // Whether the next entry may open now. shouldPark: when it may not because of a black list, park the routine
    // until the blocking content changes (ParkUntil) instead of polling.
    virtual bool ShouldOpen(bool shouldPark) = 0;
    virtual bool IsBlacklisted(const ContentParams* params) const = 0;
    // The active panel still animates: true when the layer arranged to be woken (the routine ends), false to wait
    // in the routine until nothing of the layer is shown.
    virtual bool DeferUntilPanelAnimationsEnd(PanelView& panel, IPanelAnimationsHandler& handler) = 0;
    virtual void OpenWaiting(const ViewInfo& info) = 0;
    // The wait routine found nothing waiting.
    virtual void WaitListEmptied() = 0;

    // Register's checks: a content type in the no-duplicate list that is shown or waiting is discarded (warning).
    bool IsDiscardedDuplicate(const std::string& contentType);
    // Queues the entry (at the front when blocked now or stacked, else at the back) and starts the wait routine.
    // navigationType is the entry's own (its layer's parameters hold it); a blocked entry becomes Stack.
    void Enlist(std::shared_ptr<ViewInfo> info, NavigationType& navigationType);
    // At the front, whatever its navigation type; starts the wait routine.
    void EnlistFirst(std::shared_ptr<ViewInfo> info);
    // Stops the wait routine until `opening` (when given) is next raised; returns false.
    bool ParkUntil(engine::Event<const std::string&>* opening);
    void StartWaitRoutine(bool skipAnimations);

    std::optional<std::shared_ptr<ViewInfo>> PeekNext() const { return _waitStackQueue.PeekStack(); }

    ListContainer _noDuplicateList;

private:
    static engine::Routine OpenFromQueue(engine::Ref<WaitListManager> self, bool skipAnimations);

    StackQueue<std::shared_ptr<ViewInfo>> _waitStackQueue;
    engine::Subscription _parked;
};

} // namespace ZephonNavigation

/*
 * Holds a layer's waiting entries and runs the routine that opens them one at a time. Enlist and
 * EnlistFirst add an entry and start the routine, which asks the layer's ShouldOpen until it
 * agrees, then takes the front entry and hands it to OpenWaiting. ContentClosed starts it again
 * for the next entry. Each start uses the layer's one key with Override, so it replaces a routine
 * that is still waiting.
 */
#include "game/navigation/WaitListManager.h"

#include "game/navigation/IPanelAnimationsHandler.h"
#include "game/navigation/Nav.h"
#include "game/navigation/PanelManager.h"
#include "game/utilities/CoroutineController.h"

#include <algorithm>

namespace ZephonNavigation {

using ZephonCoroutine::CoroutineController;

std::shared_ptr<WaitListManager::ViewInfo>
WaitListManager::ViewInfo::CreateOpenInfo(std::shared_ptr<ContentParams> params)
{
    auto info = std::make_shared<ViewInfo>();
    info->Params = std::move(params);
    return info;
}

std::shared_ptr<WaitListManager::ViewInfo>
WaitListManager::ViewInfo::CreateRestoreInfo(std::shared_ptr<ContentParams> lastOpened, std::any restoreArgs)
{
    auto info = std::make_shared<ViewInfo>();
    info->Params = std::move(lastOpened);
    info->Restore = true;
    info->RestoreArgs = std::move(restoreArgs);
    return info;
}

bool WaitListManager::ExistsInQueue(const std::string& contentType) const
{
    return std::any_of(_waitStackQueue.begin(), _waitStackQueue.end(), [&](const std::shared_ptr<ViewInfo>& info) {
        return info->Params && info->Params->ContentType == contentType;
    });
}

std::vector<std::string> WaitListManager::WaitingContentTypes() const
{
    std::vector<std::string> types;
    // An entry without parameters yields an empty string, so the result keeps one element per
    // entry.
    for (const std::shared_ptr<ViewInfo>& info : _waitStackQueue)
        types.push_back(info->Params ? info->Params->ContentType : std::string());
    return types;
}

void WaitListManager::ContentClosed(bool isSuccess)
{
    ContentManagerBase::ContentClosed(isSuccess);
    CoroutineController::DoAfterFixedUpdate(
        [self = engine::Ref<WaitListManager>(this)] {
            if (self) self->StartWaitRoutine(false);
        },
        {}, ZephonCoroutine::WaitClock::RealTime);
}

bool WaitListManager::IsDiscardedDuplicate(const std::string& contentType)
{
    if (!_noDuplicateList.Contains(contentType)) return false;
    // Both tests are needed: a shown content has already left the list, so ExistsInQueue alone
    // would miss it.
    if (!CompareActiveContentType(contentType) && !ExistsInQueue(contentType)) return false;
    LayerLog().Warning("Same content with type " + contentType + " exists in queue. Discarding...");
    return true;
}

void WaitListManager::Enlist(std::shared_ptr<ViewInfo> info, NavigationType& navigationType)
{
    // Runs before the entry is added, so ShouldOpen judges the entries already there and the new
    // one needs its own black-list test. Passing false keeps this query from parking the routine.
    // Example: A waits and ShouldOpen gives false; B, registered as Queue, becomes Stack and the
    // order is B, A.
    if (IsBlacklisted(info->Params.get()) || !ShouldOpen(false)) navigationType = NavigationType::Stack;
    if (navigationType == NavigationType::Stack)
        _waitStackQueue.Push(std::move(info));
    else
        _waitStackQueue.Enqueue(std::move(info));
    StartWaitRoutine(false);
}

void WaitListManager::EnlistFirst(std::shared_ptr<ViewInfo> info)
{
    _waitStackQueue.Push(std::move(info));
    StartWaitRoutine(false);
}

bool WaitListManager::ParkUntil(engine::Event<const std::string&>* opening)
{
    if (opening) {
        _parked = opening->Subscribe([self = engine::Ref<WaitListManager>(this)](const std::string&) {
            if (!self) return;
            // Reset before the start, because a routine that parks again stores a new subscription
            // in _parked, which a later reset would drop.
            self->_parked.Reset();
            self->StartWaitRoutine(false);
        });
    }
    const std::string key = WaitRoutineName();
    if (CoroutineController::Coroutines().contains(key)) CoroutineController::StopCoroutine(key);
    return false;
}

void WaitListManager::StartWaitRoutine(bool skipAnimations)
{
    CoroutineController::StartCoroutine(OpenFromQueue(engine::Ref<WaitListManager>(this), skipAnimations),
                                        std::string(WaitRoutineName()), ZephonCoroutine::IfKeyTaken::Override);
}

engine::Routine WaitListManager::OpenFromQueue(engine::Ref<WaitListManager> self, bool skipAnimations)
{
    for (;;) {
        if (!self) co_return;
        // Asked before the wait but used after it, so self and the active view are tested again
        // below; either may have changed by the end of the frame.
        const bool shouldOpen = self->ShouldOpen(true);
        co_await engine::WaitForEndOfFrame{};
        if (shouldOpen) break;
    }
    // A shown content restarts the routine when it closes.
    if (!self || self->ActiveView()) co_return;
    if (!skipAnimations) {
        const PanelManager* panels = Nav::Panel();
        PanelView* panel = panels ? panels->ActivePanelView() : nullptr;
        // Null for a missing panel as well as for one without the interface; in both cases the
        // entry opens without waiting for animations.
        auto* handler = dynamic_cast<IPanelAnimationsHandler*>(panel);
        if (handler && !handler->IsAnimationsFinished()) {
            // Nothing has been popped yet, so ending here leaves the entry in the list for the
            // next start.
            if (self->DeferUntilPanelAnimationsEnd(*panel, *handler)) co_return;
            co_await engine::WaitUntil{[self] { return !self || !self->ActiveView(); }};
            if (!self) co_return;
        }
    }
    // Taken only after the waits above, so an entry pushed to the front meanwhile goes first, and
    // a routine replaced while waiting loses no entry.
    const std::optional<std::shared_ptr<ViewInfo>> info = self->_waitStackQueue.Pop();
    if (!info) {
        self->WaitListEmptied();
        co_return;
    }
    self->OpenWaiting(**info);
}

} // namespace ZephonNavigation

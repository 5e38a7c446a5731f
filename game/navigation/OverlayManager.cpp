#include "game/navigation/OverlayManager.h"

#include "game/navigation/IPanelAnimationsHandler.h"
#include "game/navigation/Nav.h"
#include "game/navigation/PanelManager.h"
#include "game/utilities/CoroutineController.h"

#include <algorithm>
#include <stdexcept>

namespace ZephonNavigation {

using ZephonCoroutine::CoroutineController;

std::shared_ptr<OverlayManager::ViewInfo>
OverlayManager::ViewInfo::CreateOpenInfo(std::shared_ptr<OverlayParams> params)
{
    auto info = std::make_shared<ViewInfo>();
    info->Params = std::move(params);
    return info;
}

std::shared_ptr<OverlayManager::ViewInfo>
OverlayManager::ViewInfo::CreateRestoreInfo(std::shared_ptr<OverlayParams> lastOpened)
{
    return CreateOpenInfo(std::move(lastOpened));
}

void OverlayManager::Configure(OverlayManagerConfig config)
{
    _overlayBlackListDictionary = std::move(config.overlayBlackListDictionary);
    _noDuplicateList = std::move(config.noDuplicateList);
}

OverlayView* OverlayManager::ActiveOverlayView() const
{
    return dynamic_cast<OverlayView*>(ActiveView());
}

OverlayView* OverlayManager::Open(const std::string& contentType)
{
    if (const ContentBase* active = ActiveView()) {
        Log.Warning("Can NOT open " + contentType + " overlay because " + active->ContentType + " is ALREADY active!");
        return nullptr;
    }
    return Open(std::make_shared<OverlayParams>(contentType, false, true, true, NavigationType::Stack));
}

OverlayView* OverlayManager::Open(std::shared_ptr<OverlayParams> params)
{
    if (!params) {
        Log.Warning("Content Params could NOT be found!");
        return nullptr;
    }
    Log.Debug("Opening Overlay: " + params->ContentType);
    if (ContentBase* definition = FindDefinition(params->ContentType);
        definition && !dynamic_cast<OverlayView*>(definition)) {
        Log.Warning("Content type " + params->ContentType + " is not defined as an overlay!");
        return nullptr;
    }
    auto* view = static_cast<OverlayView*>(Initialize(params));
    if (!view) return nullptr;
    view->OpenOverlay(std::move(params));
    return view;
}

void OverlayManager::Register(const std::string& contentType, NavigationType navigationType)
{
    Register(std::make_shared<OverlayParams>(contentType, false, true, true, navigationType));
}

void OverlayManager::Register(std::shared_ptr<OverlayParams> params)
{
    if (!params) {
        Log.Warning("Content Params could NOT be found!");
        return;
    }
    Log.Debug("REGISTER POPUP: " + params->ToString());
    std::shared_ptr<ViewInfo> info = ViewInfo::CreateOpenInfo(params);
    const std::string& contentType = params->ContentType;
    if (_noDuplicateList.Contains(contentType) && IsActiveOrWaiting(contentType)) {
        Log.Warning("Same content with type " + contentType + " exists in queue. Discarding...");
        return;
    }
    if (IsBlacklisted(params.get()) || !ShouldOpen(false)) {
        params->NavigationType = NavigationType::Stack;
        _waitStackQueue.Push(std::move(info));
    } else if (params->NavigationType == NavigationType::Stack) {
        _waitStackQueue.Push(std::move(info));
    } else {
        _waitStackQueue.Enqueue(std::move(info));
    }
    StartWaitRoutine(false);
}

void OverlayManager::Close()
{
    ContentManagerBase::Close();
    if (ContentBase* view = ActiveView()) {
        Log.Debug("Closing Overlay: " + view->ContentType);
        view->Close();
    }
}

void OverlayManager::CloseButtonClicked()
{
    if (OverlayView* view = ActiveOverlayView())
        view->CloseButtonClicked();
    else
        Log.Warning("ActivePopupView is NULL!");
}

void OverlayManager::ContentClosed(bool isSuccess)
{
    if (OverlayView* view = ActiveOverlayView()) {
        _previousOverlayView = view;
        Log.Debug("Overlay Closed: " + view->ContentType);
    }
    ContentManagerBase::ContentClosed(isSuccess);
    CoroutineController::DoAfterFixedUpdate(
        [self = engine::Ref<OverlayManager>(this)] {
            if (self) self->StartWaitRoutine(false);
        },
        {}, ZephonCoroutine::WaitClock::RealTime);
}

OverlayView* OverlayManager::GetOverlayView(const std::string& contentType)
{
    const engine::Ref<ContentBase>* view = Definitions().Find(contentType);
    if (!view) throw std::out_of_range("OverlayManager: content type " + contentType + " is not defined");
    return dynamic_cast<OverlayView*>(view->Get());
}

bool OverlayManager::IsActiveOrWaiting(const std::string& contentType) const
{
    if (CompareActiveContentType(contentType)) return true;
    return std::any_of(_waitStackQueue.begin(), _waitStackQueue.end(), [&](const std::shared_ptr<ViewInfo>& info) {
        return info->Params && info->Params->ContentType == contentType;
    });
}

bool OverlayManager::IsBlacklisted(const ContentParams* params) const
{
    const ContentBase* active = ActiveView();
    if (!params || !active) return false;
    const ListContainer* blackList = _overlayBlackListDictionary.Find(active->ContentType);
    return blackList && blackList->Contains(params->ContentType);
}

bool OverlayManager::ShouldOpen(bool shouldRegisterForOverlayOpen)
{
    if (ShouldOpenOverlay && _waitStackQueue.Count() > 0) return true;
    if (const ContentBase* active = ActiveView()) {
        const ListContainer* ownList = _overlayBlackListDictionary.Find(active->ContentType);
        if (ownList && ownList->Contains(active->ContentType))
            return shouldRegisterForOverlayOpen ? ParkUntilOverlayOpens() : false;
    }
    const std::optional<std::shared_ptr<ViewInfo>> top = _waitStackQueue.PeekStack();
    if (!top) return ShouldOpenOverlay;
    const bool blacklisted = IsBlacklisted((*top)->Params.get());
    if (!blacklisted || !shouldRegisterForOverlayOpen) return ShouldOpenOverlay && !blacklisted;
    return ParkUntilOverlayOpens();
}

bool OverlayManager::ParkUntilOverlayOpens()
{
    _overlayOpening = Opening.Subscribe([self = engine::Ref<OverlayManager>(this)](const std::string&) {
        if (!self) return;
        self->_overlayOpening.Reset();
        self->StartWaitRoutine(false);
    });
    if (CoroutineController::Coroutines().contains(WaitRoutineKey)) CoroutineController::StopCoroutine(WaitRoutineKey);
    return false;
}

void OverlayManager::StartWaitRoutine(bool skipAnimations)
{
    CoroutineController::StartCoroutine(OpenFromQueue(engine::Ref<OverlayManager>(this), skipAnimations),
                                        std::string(WaitRoutineKey), ZephonCoroutine::IfKeyTaken::Override);
}

engine::Routine OverlayManager::OpenFromQueue(engine::Ref<OverlayManager> self, bool skipAnimations)
{
    for (;;) {
        if (!self) co_return;
        const bool shouldOpen = self->ShouldOpen(true);
        co_await engine::WaitForEndOfFrame{};
        if (shouldOpen) break;
    }
    if (!self || self->ActiveView()) co_return;
    if (!skipAnimations) {
        const PanelManager* panels = Nav::Panel();
        const auto* handler =
            dynamic_cast<const IPanelAnimationsHandler*>(panels ? panels->ActivePanelView() : nullptr);
        if (handler && !handler->IsAnimationsFinished())
            co_await engine::WaitUntil{[self] { return !self || !self->ActiveView(); }};
    }
    if (!self) co_return;
    if (self->_waitStackQueue.Count() == 0) {
        self->AllOverlaysClosed.Invoke();
        co_return;
    }
    const std::shared_ptr<ViewInfo> info = *self->_waitStackQueue.Pop();
    self->Open(info->Params);
}

} // namespace ZephonNavigation

/*
 * Turns requests to show popups into wait-list entries and decides when the front entry may open.
 * Register and Restore queue an entry and start the inherited wait routine, which asks ShouldOpen
 * and later hands the entry to OpenWaiting. Open skips the list and goes straight to OpenView.
 * Both the open and the restore path run Initialize before the view's own opening. The black list
 * is looked up by the active panel's content type, so the decision depends on the panel manager as
 * well as on this one.
 */
#include "game/navigation/PopupManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/navigation/IPanelAnimationsHandler.h"
#include "game/navigation/Nav.h"
#include "game/navigation/PanelManager.h"
#include "game/utilities/CoroutineController.h"

#include <algorithm>
#include <stdexcept>

namespace ZephonNavigation {

using ZephonCoroutine::CoroutineController;

void PopupManager::Configure(PopupManagerConfig config)
{
    _popupsWithTransparentBackground = std::move(config.popupsWithTransparentBackground);
    _popupsWithNoRaycastingBackground = std::move(config.popupsWithNoRaycastingBackground);
    _panelBlackListDictionary = std::move(config.panelBlackListDictionary);
    _noDuplicateList = std::move(config.noDuplicateList);
}

PopupView* PopupManager::ActivePopupView() const
{
    // Null both when nothing is shown and when the shown view is not a popup.
    return dynamic_cast<PopupView*>(ActiveView());
}

void PopupManager::Start()
{
    ContentManagerBase::Start();
    const engine::Canvas* canvas = GetGameObject().GetComponentInParent<engine::Canvas>();
    // Read once, so a later change of the canvas order does not reach CurrentOrder(); without a
    // canvas the base order is 0.
    _parentOrder = canvas ? canvas->sortingOrder : 0;
}

void PopupManager::Register(const std::string& contentType, NavigationType navigationType)
{
    // Not forced, so the gate and the black list both apply.
    Register(std::make_shared<PopupParams>(contentType, navigationType, false, true));
}

void PopupManager::Register(std::shared_ptr<PopupParams> params)
{
    if (!params) {
        ContentManagerBase::Log.Warning("Content Params could NOT be found!");
        return;
    }
    Log.Debug("REGISTER POPUP: " + params->ToString());
    // Tested before the event, so a discarded duplicate does not raise IncomingPopupScreen.
    if (IsDiscardedDuplicate(params->ContentType)) return;
    IncomingPopupScreen.Invoke();
    // Refers into the parameters object, which the entry keeps alive once params is moved from.
    // Enlist may write Stack through it, and the stored parameters then change too.
    NavigationType& navigationType = params->NavigationType;
    Enlist(ViewInfo::CreateOpenInfo(std::move(params)), navigationType);
}

bool PopupManager::Restore(const std::string& contentType, std::any restoreArgs)
{
    // Stays null when the definition is missing or not a popup, or when the view has no parameters
    // yet; these cases all end in the warning below.
    std::shared_ptr<PopupParams> lastOpened;
    if (const auto* view = dynamic_cast<PopupView*>(FindDefinition(contentType)))
        lastOpened = std::dynamic_pointer_cast<PopupParams>(view->Params());
    std::shared_ptr<ViewInfo> info = ViewInfo::CreateRestoreInfo(std::move(lastOpened), std::move(restoreArgs));
    if (!info->Params) {
        Log.Warning("ATTEMPTED TO RESTORE A POPUP NEVER OPENED BEFORE! THIS IS NOT ALLOWED!");
        return false;
    }
    Log.Debug("REGISTER POPUP FOR RESTORE: " + info->Params->ToString());
    IncomingPopupScreen.Invoke();
    EnlistFirst(std::move(info));
    return true;
}

PopupView* PopupManager::Open(const std::string& contentType, NavigationType navigationType)
{
    return OpenView(std::make_shared<PopupParams>(contentType, navigationType, false, true));
}

void PopupManager::Close(const std::string& contentType)
{
    if (ActiveView() && !CompareActiveContentType(contentType)) {
        Log.Warning("Popup is NOT active: " + contentType);
        return;
    }
    Close();
}

void PopupManager::Close()
{
    Log.Debug("Closing...");
    ContentManagerBase::Close();
    if (PopupView* view = ActivePopupView()) {
        Log.Warning("Closing active view...", "Close");
        view->ClosePopup();
    }
}

void PopupManager::CloseNow(const std::string& contentType)
{
    if (ActiveView() && !CompareActiveContentType(contentType)) {
        Log.Warning("Popup is NOT active: " + contentType);
        return;
    }
    CloseNow();
}

void PopupManager::CloseNow()
{
    Log.Debug("Closing Now!");
    ContentManagerBase::Close();
    if (PopupView* view = ActivePopupView()) {
        Log.Warning("Closing active view Now!", "Close");
        view->ClosePopupNow();
    }
}

void PopupManager::CloseButtonClicked()
{
    if (PopupView* view = ActivePopupView())
        view->CloseButtonClicked();
    else
        Log.Warning("ActivePopupView is NULL!");
}

PopupView* PopupManager::GetPopupView(const std::string& contentType)
{
    const engine::Ref<ContentBase>* view = Definitions().Find(contentType);
    if (!view) throw std::out_of_range("PopupManager: content type " + contentType + " is not defined");
    return dynamic_cast<PopupView*>(view->Get());
}

bool PopupManager::IsBlacklisted(const ContentParams* params) const
{
    if (!params) return false;
    const PanelManager* panels = Nav::Panel();
    const ContentBase* panel = panels ? panels->ActiveView() : nullptr;
    if (!panel) return false;
    // Example: with InGamePanel active and LeaderboardPopup in its list, LeaderboardPopup is held
    // back; a panel that has no list holds back nothing.
    const ListContainer* blackList = _panelBlackListDictionary.Find(panel->ContentType);
    return blackList && blackList->Contains(params->ContentType);
}

bool PopupManager::ShouldOpen(bool shouldRegisterForPanelOpen)
{
    // PeekNext returns a copy of the shared pointer, so topParams stays valid as long as top
    // lives. The static_cast relies on this class queueing only PopupParams: Register accepts
    // nothing else and Restore casts before it queues.
    const std::optional<std::shared_ptr<ViewInfo>> top = PeekNext();
    const auto* topParams = top ? static_cast<const PopupParams*>((*top)->Params.get()) : nullptr;
    // A forced entry at the front passes the gate and the black list; the wait routine still never opens it over
    // another popup.
    if (topParams && topParams->ForceShow) return true;
    // A shown popup that the active panel black-lists holds back the next entry, even when that
    // entry itself is allowed.
    if (ActiveView() && IsBlacklisted(ActiveParams().get()))
        return shouldRegisterForPanelOpen ? ParkUntilPanelOpens() : false;
    // With the gate open an empty list is let through, so that the routine can reach its Pop, find
    // nothing and raise AllPopupsClosed.
    if (!top) return ShouldOpenPopup;
    const bool blacklisted = IsBlacklisted(topParams);
    // Example: for a black-listed front entry, a caller passing false just gets false, while the
    // routine, passing true, parks. With the gate closed and no black-listing, both get false and
    // the routine asks again after the frame.
    if (!blacklisted || !shouldRegisterForPanelOpen) return ShouldOpenPopup && !blacklisted;
    return ParkUntilPanelOpens();
}

bool PopupManager::ParkUntilPanelOpens()
{
    PanelManager* panels = Nav::Panel();
    // Without a panel manager there is no event to wait for: the routine only stops, until another
    // registration, restore or close starts it again.
    return ParkUntil(panels ? &panels->Opening : nullptr);
}

bool PopupManager::DeferUntilPanelAnimationsEnd(PanelView& panel, IPanelAnimationsHandler& handler)
{
    const engine::ObjectHandle key = panel.Handle();
    // Drops an earlier wait on the same panel, so the list holds at most one entry per panel
    // however often the routine defers.
    std::erase_if(_panelAnimationWaits, [key](const PanelAnimationWait& w) { return w.panel == key; });
    _panelAnimationWaits.push_back(
        {key, handler.AllAnimationsFinished().Subscribe([self = engine::Ref<PopupManager>(this), key](bool) {
             if (!self) return;
             // Answered even when the panel is no longer the active one.
             std::erase_if(self->_panelAnimationWaits, [key](const PanelAnimationWait& w) { return w.panel == key; });
             // Skipping the animation check keeps the new routine from deferring the popup a
             // second time.
             self->StartWaitRoutine(true);
         })});
    return true;
}

// The entry has already left the wait list here and the result is not looked at, so a popup that
// fails to open is not tried again.
void PopupManager::OpenWaiting(const ViewInfo& info)
{
    if (info.Restore)
        RestoreView(info);
    else
        OpenView(std::static_pointer_cast<PopupParams>(info.Params));
}

bool PopupManager::IsPopupDefinitionOrMissing(const std::string& contentType)
{
    ContentBase* definition = FindDefinition(contentType);
    // A missing definition also passes, which leaves that case to Initialize and the null checks
    // of the callers. Only a view of another kind is refused, because the callers static_cast to
    // PopupView.
    if (!definition || dynamic_cast<PopupView*>(definition)) return true;
    Log.Warning("Content type " + contentType + " is not defined as a popup!");
    return false;
}

PopupView* PopupManager::OpenView(const std::shared_ptr<PopupParams>& params)
{
    if (params && !IsPopupDefinitionOrMissing(params->ContentType)) return nullptr;
    auto* view = static_cast<PopupView*>(Initialize(params));
    if (!view) return nullptr;
    // Set before OpenPopup so that the view can read it while opening. A canvas order of 10 gives
    // 15; no canvas gives 5.
    params->SortingOrder = CurrentOrder();
    return view->OpenPopup(params) ? view : nullptr;
}

// Follows the steps of OpenView, but the view receives only the restore arguments; the parameters
// go to Initialize and carry the sorting order.
PopupView* PopupManager::RestoreView(const ViewInfo& info)
{
    if (info.Params && !IsPopupDefinitionOrMissing(info.Params->ContentType)) return nullptr;
    auto* view = static_cast<PopupView*>(Initialize(info.Params));
    if (!view) return nullptr;
    static_cast<PopupParams&>(*info.Params).SortingOrder = CurrentOrder();
    return view->RestorePopup(info.RestoreArgs) ? view : nullptr;
}

} // namespace ZephonNavigation

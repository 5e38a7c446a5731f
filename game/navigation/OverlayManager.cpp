/*
 * Opens overlays, either at once through Open or later through Register, which puts an entry on
 * the base's wait list. Open checks the definition, lets the base initialize the view and then
 * hands the parameters to OpenOverlay. Closing runs the other way: Close starts the view's own
 * closing, and ContentClosed records the view as the previous one before the base takes its step.
 */
#include "game/navigation/OverlayManager.h"

#include <stdexcept>

namespace ZephonNavigation {

void OverlayManager::Configure(OverlayManagerConfig config)
{
    // Both lists are replaced as a whole, not merged with earlier ones.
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
    // A definition of the wrong kind is refused before Initialize runs, and this check is what
    // allows the static_cast below. A null definition passes here and is left to Initialize, whose
    // null result ends the call.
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
    if (IsDiscardedDuplicate(params->ContentType)) return;
    // This reference points into the shared parameters object, not at the pointer. It can
    // therefore still be read after params has been moved into the info in the next call, in
    // whichever order the arguments are evaluated.
    NavigationType& navigationType = params->NavigationType;
    Enlist(ViewInfo::CreateOpenInfo(std::move(params)), navigationType);
}

void OverlayManager::Close()
{
    ContentManagerBase::Close();
    if (ContentBase* view = ActiveView()) {
        Log.Debug("Closing Overlay: " + view->ContentType);
        // An animated view is still visible when this returns; its pop-out completes the closing
        // later.
        view->Close();
    }
}

void OverlayManager::CloseButtonClicked()
{
    // The request goes through the view, whose base version calls Close back on the manager only
    // while its button is shown.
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
    WaitListManager::ContentClosed(isSuccess);
}

OverlayView* OverlayManager::GetOverlayView(const std::string& contentType)
{
    const engine::Ref<ContentBase>* view = Definitions().Find(contentType);
    if (!view) throw std::out_of_range("OverlayManager: content type " + contentType + " is not defined");
    return dynamic_cast<OverlayView*>(view->Get());
}

bool OverlayManager::IsBlacklisted(const ContentParams* params) const
{
    const ContentBase* active = ActiveView();
    if (!params || !active) return false;
    // The list is looked up under the shown overlay, so the rule works one way: with
    // NoInternetOverlay listed under LoadingOverlay, it counts as blacklisted while LoadingOverlay
    // is shown, but not the reverse.
    const ListContainer* blackList = _overlayBlackListDictionary.Find(active->ContentType);
    return blackList && blackList->Contains(params->ContentType);
}

bool OverlayManager::ShouldOpen(bool shouldRegisterForOverlayOpen)
{
    if (ShouldOpenOverlay && !IsQueueStackEmpty()) return true;
    if (const ContentBase* active = ActiveView()) {
        const ListContainer* ownList = _overlayBlackListDictionary.Find(active->ContentType);
        if (ownList && ownList->Contains(active->ContentType))
            return shouldRegisterForOverlayOpen ? ParkUntil(&Opening) : false;
    }
    const std::optional<std::shared_ptr<ViewInfo>> top = PeekNext();
    // Nothing waits, so there is no entry to compare with a black list and the flag alone decides.
    if (!top) return ShouldOpenOverlay;
    const bool blacklisted = IsBlacklisted((*top)->Params.get());
    if (!blacklisted || !shouldRegisterForOverlayOpen) return ShouldOpenOverlay && !blacklisted;
    return ParkUntil(&Opening);
}

} // namespace ZephonNavigation

/*
 * Reacts to the events of the popup and overlay managers by moving a single background object
 * between two roots and reparenting configured objects onto it. Opening handlers get the new
 * content type as an argument, while closing handlers ask the managers what is still active. An
 * active overlay takes precedence over a popup in both placement and lifting. The alpha recorded
 * on waking is what later openings restore, so it must be read before the first popup changes it.
 */
#include "game/navigation/BlackenManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/navigation/Nav.h"
#include "game/navigation/OverlayManager.h"
#include "game/navigation/PopupManager.h"

#include <algorithm>

namespace ZephonNavigation {

namespace {
bool ContainsType(const std::vector<std::string>& types, const std::string& contentType)
{
    return std::find(types.begin(), types.end(), contentType) != types.end();
}
} // namespace

void BlackenManager::Awake()
{
    if (!backgroundObjectImage && backgroundObject)
        backgroundObjectImage = backgroundObject->GetComponent<engine::Image>();
    // Recorded before the first lift, because lifting overwrites the object's parent and this is
    // the only way back.
    for (NonBlockedObjectInfo& info : nonBlockedObjects)
        info.OriginalParent = info.Object ? info.Object->Parent() : nullptr;
    if (backgroundObjectImage) _initialAlphaValue = backgroundObjectImage->color.a;
    SubscribeToManagers();
}

void BlackenManager::Start()
{
    // A second attempt for a manager that Nav could not supply during Awake; the two flags prevent
    // a double subscription.
    SubscribeToManagers();
}

void BlackenManager::SubscribeToManagers()
{
    // The callbacks test this reference before use, so an event that arrives after this object is
    // gone does nothing.
    const engine::Ref<BlackenManager> self(this);
    if (!_overlaySubscribed) {
        if (OverlayManager* overlays = Nav::Overlay()) {
            _overlayOpening = overlays->Opening.Subscribe([self](const std::string& type) {
                if (self) self->OnOverlayOpening(type);
            });
            _overlayClosed = overlays->Closed.Subscribe([self](const std::string&) {
                if (self) self->OnOverlayClosed();
            });
            _overlaySubscribed = true;
        }
    }
    if (!_popupSubscribed) {
        if (PopupManager* popups = Nav::Popup()) {
            _popupOpening = popups->Opening.Subscribe([self](const std::string& type) {
                if (self) self->OnPopupOpening(type);
            });
            _popupClosed = popups->Closed.Subscribe([self](const std::string&) {
                if (self) self->OnPopupClosed();
            });
            _allPopupsClosed = popups->AllPopupsClosed.Subscribe([self] {
                if (self) self->OnAllPopupsClosed();
            });
            _popupSubscribed = true;
        }
    }
}

void BlackenManager::OnOverlayOpening(const std::string& contentType)
{
    // The type is passed in because the manager raises Opening before it records the new active
    // view; asking it here would give the previous one or null.
    LiftElements({{}, contentType});
    ShowBackgroundUnder(overlayRoot);
}

void BlackenManager::OnPopupOpening(const std::string& contentType)
{
    if (engine::Image* image = backgroundObjectImage.Get()) {
        const PopupManager* popups = Nav::Popup();
        // Without a popup manager both flags are false, which gives the recorded alpha and a
        // background that takes touches.
        const bool transparent = popups && ContainsType(popups->PopupsWithTransparentBackground(), contentType);
        const bool passesTouches = popups && ContainsType(popups->PopupsWithNoRaycastingBackground(), contentType);
        image->color.a = transparent ? 0.0f : _initialAlphaValue;
        image->raycastTarget = !passesTouches;
    }
    LiftElements({contentType, {}});
    // Behind an overlay the background stays with the overlay.
    if (IsOverlayActive()) return;
    ShowBackgroundUnder(popupRoot);
}

void BlackenManager::OnOverlayClosed()
{
    // The closing manager has cleared its active view by now, so the blank state falls through to
    // a popup that is still open.
    LiftElements({});
    if (!IsPopupActive())
        HideBackground();
    else
        ShowBackgroundUnder(popupRoot);
}

void BlackenManager::OnPopupClosed()
{
    // The background stays up between consecutive popups; AllPopupsClosed takes it down.
    LiftElements({});
}

void BlackenManager::OnAllPopupsClosed()
{
    if (!IsOverlayActive()) HideBackground();
}

// With an overlay shown, only its type counts. For popup "Shop" and no overlay, an entry listing
// "Shop" moves onto the background; once overlay "Loading" opens, that entry no longer matches and
// returns to its original parent, unless an earlier entry lists "Loading" and ends the loop first.
void BlackenManager::LiftElements(const ViewState& state)
{
    std::string overlay = state.Overlay;
    if (overlay.empty()) {
        const OverlayManager* overlays = Nav::Overlay();
        if (const ContentBase* active = overlays ? overlays->ActiveView() : nullptr) overlay = active->ContentType;
    }
    std::string popup = state.Popup;
    if (popup.empty()) {
        const PopupManager* popups = Nav::Popup();
        if (const ContentBase* active = popups ? popups->ActiveView() : nullptr) popup = active->ContentType;
    }
    for (const NonBlockedObjectInfo& info : nonBlockedObjects) {
        engine::Transform* object = info.Object.Get();
        if (!object) continue;
        const bool matches = (overlay.empty() && !popup.empty() && ContainsType(info.ContentTypes, popup)) ||
                             (!overlay.empty() && ContainsType(info.ContentTypes, overlay));
        if (matches) {
            if (engine::Transform* background = backgroundObject.Get()) {
                object->SetParent(background);
                object->SetAsLastSibling();
            }
            // Only the first match is lifted; the entries after it stay where they are.
            return;
        }
        if (engine::Transform* parent = info.OriginalParent.Get()) {
            object->SetParent(parent);
            object->SetAsFirstSibling();
        }
    }
}

void BlackenManager::ShowBackgroundUnder(const engine::Ref<engine::Transform>& root)
{
    engine::Transform* background = backgroundObject.Get();
    if (!background) return;
    if (!background->GetGameObject().ActiveSelf()) background->GetGameObject().SetActive(true);
    // Without a root the background is still activated but stays under its present parent.
    if (engine::Transform* parent = root.Get()) {
        if (background->Parent() != parent) background->SetParent(parent);
        // First among its siblings, so that the views under the same root come after it and are
        // drawn on top.
        background->SetAsFirstSibling();
    }
}

void BlackenManager::HideBackground()
{
    if (engine::Transform* background = backgroundObject.Get()) background->GetGameObject().SetActive(false);
}

bool BlackenManager::IsPopupActive() const
{
    const PopupManager* popups = Nav::Popup();
    return popups && popups->ActiveView();
}

bool BlackenManager::IsOverlayActive() const
{
    const OverlayManager* overlays = Nav::Overlay();
    return overlays && overlays->ActiveView();
}

} // namespace ZephonNavigation

/*
 * Runs an overlay's opening and closing, with or without the pop animation. OpenOverlay stores the
 * parameters, activates the content and ends with OnOpened and a visible close button; Close hides
 * the button first and ends with OnClosed. A tap on the button goes to the overlay manager, which
 * calls back into Close.
 */
#include "game/navigation/OverlayView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/navigation/ContentPresentation.h"
#include "game/navigation/Nav.h"
#include "game/navigation/OverlayManager.h"

namespace ZephonNavigation {

void OverlayView::Open(std::shared_ptr<OverlayParams> params)
{
    Initialize(std::move(params));
    InternalActivateContent();
}

void OverlayView::OpenOverlay(std::shared_ptr<OverlayParams> params)
{
    // Stored before Open, since IsAnimated reads it afterwards; null parameters count as not
    // animated.
    _overlayParams = params;
    Open(std::move(params));
    SetCloseButtonVisibility(false);
    engine::Transform& transform = GetTransform();
    // An earlier pop-out leaves the scale at 0.3, which an opening without animation would
    // otherwise keep.
    transform.SetLocalScale(engine::Vector3::One());
    if (!IsAnimated()) {
        OnOpened();
        SetCloseButtonVisibility(true);
        return;
    }
    ContentPresentation::PopIn(transform, [self = engine::Ref<OverlayView>(this)] {
        if (self) self->OnOpened();
        // Tested again because OnOpened could have destroyed the view.
        if (self) self->SetCloseButtonVisibility(true);
    });
}

void OverlayView::Close()
{
    SetCloseButtonVisibility(false);
    if (!IsAnimated()) {
        ContentBase::Close();
        OnClosed();
        return;
    }
    ContentPresentation::PopOut(GetTransform(), [self = engine::Ref<OverlayView>(this)] {
        // The qualified call skips this class's override; a plain Close would start another
        // pop-out.
        if (self) self->ContentBase::Close();
        if (self) self->OnClosed();
    });
}

void OverlayView::CloseButtonClicked()
{
    if (!IsCloseButtonShown()) return;
    if (OverlayManager* overlays = Nav::Overlay()) overlays->Close();
}

void OverlayView::SetCloseButtonVisibility(bool shown)
{
    ContentPresentation::SetCloseButtonVisibility(*this, CloseButton, closeButtonElements, _closeButtonListener, shown,
                                                  [this] { CloseButtonClicked(); });
}

bool OverlayView::IsCloseButtonShown() const
{
    return ContentPresentation::IsCloseButtonShown(CloseButton);
}

} // namespace ZephonNavigation

/*
 * Takes a popup through opening and closing. OpenPopup and RestorePopup activate the content, hide
 * the close button and start the pop-in, whose end reports OnOpened and shows the button. Close
 * hides the button and starts the pop-out, whose end runs the base close and OnClosed;
 * ClosePopupNow runs those two steps at once. Both animations work on the same transform, so each
 * start first kills what is still running there.
 */
#include "game/navigation/PopupView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/navigation/ContentPresentation.h"
#include "game/navigation/Nav.h"
#include "game/navigation/PopupManager.h"

namespace ZephonNavigation {

bool PopupView::OpenPopup(std::shared_ptr<PopupParams> params)
{
    Open(std::move(params));
    SetCloseButtonVisibility(false);
    OpeningAnimation();
    return true;
}

bool PopupView::RestorePopup(std::any info)
{
    Restore(std::move(info));
    SetCloseButtonVisibility(false);
    OpeningAnimation();
    return true;
}

void PopupView::Restore(std::any)
{
    InternalActivateContent();
}

void PopupView::Open(std::shared_ptr<PopupParams> params)
{
    Initialize(std::move(params));
    InternalActivateContent();
}

void PopupView::ClosePopup()
{
    Close();
}

void PopupView::ClosePopupNow()
{
    SetCloseButtonVisibility(false);
    // A pop-in still running would otherwise report the opening of a popup that is already closed.
    engine::Tweens::KillTweensOf(engine::Ref<engine::Object>(&GetTransform()));
    // Named explicitly because the virtual Close would start the closing animation instead.
    ContentBase::Close();
    OnClosed();
}

void PopupView::CloseButtonClicked()
{
    if (!IsCloseButtonShown()) return;
    // Goes through the manager, not this view's Close, so that the manager's own base close step
    // runs too.
    if (PopupManager* popups = Nav::Popup()) popups->Close();
}

void PopupView::OpeningAnimation()
{
    engine::Transform& transform = GetTransform();
    engine::Tweens::KillTweensOf(engine::Ref<engine::Object>(&transform));
    ContentPresentation::PopIn(transform, [self = engine::Ref<PopupView>(this)] {
        // Tested before each call, since the view may be destroyed during the animation or by what
        // OnOpened sets off.
        if (self) self->OnOpened();
        if (self) self->SetCloseButtonVisibility(true);
    });
}

void PopupView::ClosingAnimation()
{
    engine::Transform& transform = GetTransform();
    engine::Tweens::KillTweensOf(engine::Ref<engine::Object>(&transform));
    // A killed pop-in can leave a partial scale; the reset makes the pop-out start from full size.
    transform.SetLocalScale(engine::Vector3::One());
    ContentPresentation::PopOut(transform, [self = engine::Ref<PopupView>(this)] {
        if (self) self->ContentBase::Close();
        if (self) self->OnClosed();
    });
}

void PopupView::Close()
{
    SetCloseButtonVisibility(false);
    ClosingAnimation();
}

void PopupView::SetCloseButtonVisibility(bool shown)
{
    ContentPresentation::SetCloseButtonVisibility(*this, CloseButton, closeButtonElements, _closeButtonListener, shown,
                                                  [this] { CloseButtonClicked(); });
}

bool PopupView::IsCloseButtonShown() const
{
    return ContentPresentation::IsCloseButtonShown(CloseButton);
}

} // namespace ZephonNavigation

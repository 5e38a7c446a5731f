// Base of the popup views: pops in and out with the shared scale animation on unscaled time and shows its optional
// close button only while fully open. The manager closes it through ClosePopup (animated) or ClosePopupNow.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/ListenerSet.h"
#include "game/navigation/ContentBase.h"
#include "game/navigation/PopupParams.h"

#include <any>
#include <memory>
#include <vector>

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace ZephonNavigation {

class PopupView : public ContentBase
{
public:
    // Scene data: the optional close button and the objects shown with it.
    engine::Ref<engine::Button> CloseButton;
    std::vector<engine::Ref<engine::GameObject>> closeButtonElements;

    // Open, hide the close button, start the opening animation.
    virtual bool OpenPopup(std::shared_ptr<PopupParams> params);
    // Restore(info), hide the close button, start the opening animation.
    virtual bool RestorePopup(std::any info);
    // By default only the activation; the parameters of the previous opening stay. Override to rebuild from info.
    virtual void Restore(std::any info);
    using ContentBase::Open;
    virtual void Open(std::shared_ptr<PopupParams> params);
    // The virtual Close(): animated.
    virtual void ClosePopup();
    // Without animation: deactivated and closed within the call.
    virtual void ClosePopupNow();
    // Asks the popup manager to close, but only while the close button is shown.
    virtual void CloseButtonClicked();
    virtual void OpeningAnimation();
    virtual void ClosingAnimation();
    // Hides the close button, then the closing animation.
    void Close() override;

    void CleanCloseCallback() { CloseCallback = nullptr; }
    void SetCloseButtonVisibility(bool shown);
    bool IsCloseButtonShown() const;

protected:
    PopupView() = default;

private:
    engine::ListenerId _closeButtonListener = 0;
};

} // namespace ZephonNavigation

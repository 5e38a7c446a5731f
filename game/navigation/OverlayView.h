// Base of the overlay views, the top-most layer: optionally pops in and out (unscaled time) and shows its optional
// close button once open. Unlike a popup it does not stop earlier tweens of its transform before animating.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/ListenerSet.h"
#include "game/navigation/ContentBase.h"
#include "game/navigation/OverlayParams.h"

#include <memory>
#include <vector>

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace ZephonNavigation {

class OverlayView : public ContentBase
{
public:
    // Scene data: the optional close button and the objects shown with it.
    engine::Ref<engine::Button> CloseButton;
    std::vector<engine::Ref<engine::GameObject>> closeButtonElements;

    // The parameters of the current opening.
    const std::shared_ptr<OverlayParams>& GetOverlayParams() const { return _overlayParams; }

    using ContentBase::Open;
    virtual void Open(std::shared_ptr<OverlayParams> params);
    // Asks the overlay manager to close, but only while the close button is shown.
    virtual void CloseButtonClicked();
    virtual void SetCloseButtonVisibility(bool shown);
    // Hides the close button, then closes at once or after the pop-out.
    void Close() override;

    void OpenOverlay(std::shared_ptr<OverlayParams> params);
    void CloseOverlay() { Close(); }
    bool IsCloseButtonShown() const;

private:
    bool IsAnimated() const { return _overlayParams && _overlayParams->AnimationEnabled; }

    std::shared_ptr<OverlayParams> _overlayParams;
    engine::ListenerId _closeButtonListener = 0;
};

} // namespace ZephonNavigation

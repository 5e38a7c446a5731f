// The one dimming background behind the active popup or overlay: it moves between the popup and overlay roots, takes
// its transparency and touch blocking from the opening popup's type, and lifts configured UI objects above the
// dimming for the content types that need them. The scene fields must be set before the manager wakes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class Transform;
} // namespace engine

namespace ZephonNavigation {

struct NonBlockedObjectInfo
{
    engine::Ref<engine::Transform> Object;
    // Recorded when the manager wakes.
    engine::Ref<engine::Transform> OriginalParent;
    // While one of these is shown the object is drawn above the dimming.
    std::vector<std::string> ContentTypes;
};

class BlackenManager : public engine::Behaviour
{
public:
    // Scene data.
    engine::Ref<engine::Transform> popupRoot;
    engine::Ref<engine::Transform> overlayRoot;
    engine::Ref<engine::Transform> backgroundObject;
    // The dimming image; the background object's own image when unset.
    engine::Ref<engine::Image> backgroundObjectImage;
    std::vector<NonBlockedObjectInfo> nonBlockedObjects;

    float InitialAlphaValue() const { return _initialAlphaValue; }

private:
    // The content being activated; blank means "whatever is active on that layer".
    struct ViewState
    {
        std::string Popup;
        std::string Overlay;
    };

    void Awake() override;
    void Start() override;
    // Subscribes to whichever managers it has not reached yet (one may be built after this object).
    void SubscribeToManagers();
    void OnOverlayOpening(const std::string& contentType);
    void OnPopupOpening(const std::string& contentType);
    void OnOverlayClosed();
    void OnPopupClosed();
    void OnAllPopupsClosed();
    void LiftElements(const ViewState& state);
    void ShowBackgroundUnder(const engine::Ref<engine::Transform>& root);
    void HideBackground();
    bool IsPopupActive() const;
    bool IsOverlayActive() const;

    float _initialAlphaValue = 1.0f;
    bool _popupSubscribed = false;
    bool _overlaySubscribed = false;
    engine::Subscription _overlayOpening;
    engine::Subscription _overlayClosed;
    engine::Subscription _popupOpening;
    engine::Subscription _popupClosed;
    engine::Subscription _allPopupsClosed;
};

} // namespace ZephonNavigation

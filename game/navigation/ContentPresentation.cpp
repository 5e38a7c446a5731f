/*
 * Switches a view's close button on and off together with its click listener, and builds the scale
 * tweens that open and close a view. Nothing is kept here: the caller passes in its button,
 * elements and listener id, and holds the id between calls. Both tweens report their end through
 * onComplete, where the caller does its follow-up work.
 */
#include "game/navigation/ContentPresentation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

namespace ZephonNavigation {

void ContentPresentation::SetCloseButtonVisibility(
    engine::Object& view, const engine::Ref<engine::Button>& closeButton,
    const std::vector<engine::Ref<engine::GameObject>>& closeButtonElements, engine::ListenerId& listener, bool shown,
    std::function<void()> onClicked)
{
    // Without a button nothing happens at all: the extra elements keep their state and the id is
    // untouched.
    engine::Button* button = closeButton.Get();
    if (!button) return;
    for (const engine::Ref<engine::GameObject>& element : closeButtonElements)
        if (element) element->SetActive(shown);
    button->GetGameObject().SetActive(shown);
    // Never two listeners: showing twice in a row must not close twice per tap.
    if (listener != 0) {
        button->RemoveListener(listener);
        listener = 0;
    }
    // Hiding leaves the id at 0 and no listener behind.
    if (shown) listener = button->AddListener(view, std::move(onClicked));
}

bool ContentPresentation::IsCloseButtonShown(const engine::Ref<engine::Button>& closeButton)
{
    const engine::Button* button = closeButton.Get();
    return button && button->GetGameObject().ActiveSelf();
}

engine::Tween ContentPresentation::PopIn(engine::Transform& transform, std::function<void()> onComplete)
{
    // Set before the tween is built, because a view already at scale 1 would have no distance to
    // animate.
    transform.SetLocalScale(engine::Vector3::One() * PopScale);
    return engine::Tweens::Scale(transform, 1.0f, PopInDuration)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(engine::TweenTime::Unscaled)
        .OnComplete(std::move(onComplete));
}

engine::Tween ContentPresentation::PopOut(engine::Transform& transform, std::function<void()> onComplete)
{
    return engine::Tweens::Scale(transform, PopScale, PopOutDuration)
        .SetEase(engine::Ease::InBack)
        .SetUpdate(engine::TweenTime::Unscaled)
        .OnComplete(std::move(onComplete));
}

} // namespace ZephonNavigation

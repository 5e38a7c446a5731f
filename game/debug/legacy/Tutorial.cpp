/*
 * Holds the start and finish steps that the tutorial kinds share; the drag and hold tutorials call
 * this Animate first and then add their own tweens.
 */
#include "game/debug/legacy/Tutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace Talvex::LegacyTutorial {

void Tutorial::Animate(const std::string& text, float speedMultiplier)
{
    IsClicked = false;
    GetGameObject().SetActive(true);
    SpeedMultiplier = speedMultiplier;
    if (!text.empty() && Text) Text->text = text;
}

void Tutorial::OnFinish(std::function<void()> onComplete)
{
    IsClicked = true;
    GetGameObject().SetActive(false);
    if (HandImage) engine::Tweens::KillTweensOf(engine::Ref<engine::Object>(HandImage), engine::KillMode::Complete);
    // Runs last, so the callback sees the tutorial already finished and hidden.
    if (onComplete) onComplete();
}

} // namespace Talvex::LegacyTutorial

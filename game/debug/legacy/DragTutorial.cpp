/*
 * Sends the hand along the scene's path points in an endless tween and finishes on a drag. Animate
 * gathers the points that still exist, places the hand on the first, subscribes and then starts
 * the tween; the base's OnFinish kills it.
 */
#include "game/debug/legacy/DragTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/runner/InputController.h"
#include "game/signals/PointerEvents.h"
#include "game/utilities/Singleton.h"

namespace Talvex::LegacyTutorial {

void DragTutorial::Animate(const std::string& text, float /*speedMultiplier*/)
{
    Tutorial::Animate(text, 1.0f);
    std::vector<engine::Vector3> path;
    for (const auto& point : _pathTransforms)
        if (point) path.push_back(point->Position());
    if (HandImage && !path.empty()) HandImage->SetPosition(path.front());
    // Without an input controller nothing is subscribed, and the hand runs until OnFinish is
    // called from elsewhere.
    if (ZephonUtils::SceneInstance<Runner::InputController>::Find())
        _dragBegin = Signals::PointerEvents::DragBegin.Subscribe([this](engine::Vector3) {
            _dragBegin.Reset();
            OnFinish();
        });
    if (!HandImage || path.empty()) return;
    engine::Tweens::Path(HandImage, std::move(path), PassSeconds, PathResolution)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetUpdate(engine::TweenTime::Unscaled);
}

} // namespace Talvex::LegacyTutorial

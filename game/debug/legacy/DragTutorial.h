// The legacy drag tutorial: the hand runs along a path of transforms, 1 s a pass, over and over, until the runner's
// input controller reports a drag. OldDragTutorial is the same design under its older name.
#pragma once

#include "engine/core/Event.h"
#include "game/debug/legacy/Tutorial.h"

#include <vector>

namespace Talvex::LegacyTutorial {

class DragTutorial : public Tutorial
{
public:
    static constexpr float PassSeconds = 1.0f;
    static constexpr int PathResolution = 10;

    // Scene data: the drag path, first point first.
    std::vector<engine::Ref<engine::Transform>> _pathTransforms;

    // The given multiplier is not used: the base keeps 1.
    void Animate(const std::string& text, float speedMultiplier) override;

private:
    engine::Subscription _dragBegin;
};

using OldDragTutorial = DragTutorial;

} // namespace Talvex::LegacyTutorial

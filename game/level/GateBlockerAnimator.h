// Drops a gate lock's pieces as its health bar falls: one piece per 1/count of the bar lost, from the end of the
// list, each thrown off with a random impulse. Owned by the lock's view; the pieces are observed, never owned.
#pragma once

#include "engine/core/Object.h"

#include <vector>

namespace engine {
class Rigidbody;
}

namespace Talvex::Level {

class GateBlockerAnimator
{
public:
    explicit GateBlockerAnimator(std::vector<engine::Ref<engine::Rigidbody>> blockers);

    // True while the lost share covers one more piece and a piece is left.
    bool ShouldDrop() const;
    void PlayDropAnimation();
    void SetPercentageToPlayAnimation();
    bool CheckIfAnyBlockersLeft() const;
    void UpdateLastHealthBarValue(float value) { _lastHealthBarValue = value; }
    // Adds the share lost since the last value, never going below 0.
    void UpdatePercentageTracker(float newValue);
    int BlockersDropped() const { return _blockersDropped; }
    float PercentageTracker() const { return _percentageTracker; }

private:
    float _lastHealthBarValue = 1.0f;
    float _percentageTracker = 0.0f;
    float _percentageToPlayAnimation = 1.0f;
    int _blockersDropped = 0;
    float _maxforcePower = 10.0f;
    float _minForcePower = 4.0f;
    std::vector<engine::Ref<engine::Rigidbody>> _blockers;
};

} // namespace Talvex::Level

// The burst of coin images after a reward: the coins spread around the start point, then fly one after another to
// the target (the coin counter) and vanish there. The caller hears of the first and the last arrival. The coins are
// children of the animator; its tweens target the coins' transforms, so they die with them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
class Transform;
} // namespace engine

namespace Talvex::Screens {

class MovingCoinAnimator : public engine::Behaviour
{
public:
    // Seconds of the flight to the target; set to 1 when a flight starts.
    float duration = 1.0f;

    // Scene data: the coin images (children of the animator) and the transform the coins fly to, which
    // SetTargetPosition moves.
    void SetCoins(std::vector<engine::Ref<engine::GameObject>> coins);
    void SetTargetTransform(engine::Transform* targetPosition);
    void SetTargetPositionOffset(engine::Vector3 offset) { _targetPositionOffset = offset; }

    // The target transform takes target's world position.
    void SetTargetPosition(const engine::Transform& target);
    void SetInitialTransform(engine::RectTransform* initialTransform);
    float GetDuration() const { return duration; }
    bool HasTarget() const { return static_cast<bool>(_targetPosition); }

    // With no coins configured both callbacks run at once, so a caller waiting for the last coin never hangs.
    void Move(std::function<void()> onFirstCoinCollected, std::function<void()> onLastCoinCollected);

private:
    void Start() override;
    void Spread(std::size_t index);
    void Fly(std::size_t index);
    void Arrive(std::size_t index);

    std::vector<engine::Ref<engine::GameObject>> _coins;
    engine::Ref<engine::Transform> _targetPosition;
    engine::Ref<engine::RectTransform> _initialTransform;
    engine::Vector3 _targetPositionOffset{0.0f, 0.0f, 0.0f};
    std::function<void()> _firstCoinCollected;
    std::function<void()> _lastCoinCollected;
};

// An animator "MovingCoinAnimator" under parent with coinCount coin images and its own target transform.
MovingCoinAnimator& BuildMovingCoinAnimator(engine::GameObject& parent, int coinCount);

} // namespace Talvex::Screens

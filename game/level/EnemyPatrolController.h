// Endless sideways patrol of an enemy: turn the model toward the next end, walk to it, turn back, forever, between
// world x = -_destination and +_destination. Its animations stop when the level completes (the enemy's view stops
// them) or when the object goes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <array>
#include <functional>

namespace engine {
class Transform;
}

namespace Talvex::Level {

class EnemyPatrolController : public engine::Behaviour
{
public:
    engine::Event<> MoveStarted;

    // Scene data, set before the enemy is enabled.
    engine::Ref<engine::Transform> _modelTransform;
    std::array<float, 2> _patrolLimitOnSides{0.0f, 0.0f};
    bool _isReversedPatroling = false;
    float _rotation = 50.0f;
    float _rotationDuration = 0.3f;
    float _patrolDuration = 3.0f;
    float _transformOffset = 0.5f;

    void InvokePatrol();
    void MoveLeft();
    void MoveRight();
    void Move(float destination, float rotation, std::function<void()> onComplete);
    void SetDestination();
    void InvokeMoveStarted() { MoveStarted.Invoke(); }
    float Destination() const { return _destination; }
    // Kills the turn and the walk; nothing moves afterwards.
    void StopPatrol();

private:
    void Start() override { InvokePatrol(); }

    float _destination = 0.0f;
    // What the walk under way calls when it arrives. Kept here so the walk's own callbacks hold only small captures
    // and a patrol turning back and forth allocates no callback storage.
    std::function<void()> _onArrived;
};

} // namespace Talvex::Level

// A static hazard: hurts the player on the first contact only.
#pragma once

#include "game/damage/IObstacle.h"

#include "engine/core/Component.h"

namespace Talvex::Level {

class ObstacleBehaviour : public engine::Behaviour, public IObstacle
{
public:
    // Scene data.
    float _damage = 0.0f;

    void OnTriggerWithPlayer(IDamageable& targetDamageable) override;
    bool GetIsTriggered() override { return _isTriggered; }
    void SetIsTriggered(bool isTriggered) override { _isTriggered = isTriggered; }
    float GetDamage() override { return _damage; }

private:
    void OnTriggerEnter(engine::Collider& other) override;

    bool _isTriggered = false;
};

} // namespace Talvex::Level

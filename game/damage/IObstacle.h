// What hurts the player when the runner walks into it; the player passes itself as the damaged side.
#pragma once

namespace Talvex::Level {

class IDamageable;

class IObstacle
{
public:
    virtual ~IObstacle() = default;
    virtual void OnTriggerWithPlayer(IDamageable& targetDamageable) = 0;
    virtual bool GetIsTriggered() = 0;
    virtual void SetIsTriggered(bool isTriggered) = 0;
    virtual float GetDamage() = 0;
};

} // namespace Talvex::Level

// What a projectile can hit: projectiles only ever talk to this interface, found on the object they touched.
#pragma once

namespace Talvex::Level {

class IDamageable
{
public:
    virtual ~IDamageable() = default;
    virtual void TakeDamage(float damage) = 0;
    virtual bool CanTakeDamage() = 0;
    virtual void SetCanTakeDamage(bool canTakeDamage) = 0;
};

} // namespace Talvex::Level

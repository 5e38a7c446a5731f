// Something that fires: the damage and range of its shots and the pool tag of its projectile.
#pragma once

#include <string>

namespace Talvex::Shooting {

class IAttackingElement
{
public:
    virtual ~IAttackingElement() = default;
    virtual float GetDamage() const = 0;
    virtual void SetRange(float range) = 0;
    virtual float GetRange() const = 0;
    virtual const std::string& GetBulletTag() const = 0;
};

} // namespace Talvex::Shooting

// The part of a floating damage-number template that shows the number: DamageableViewBase spawns the template and
// hands the damage to every component of the new object that implements this.
#pragma once

namespace Talvex::Level {

class IDamageNumber
{
public:
    virtual ~IDamageNumber() = default;
    virtual void ShowDamage(float damage) = 0;
};

} // namespace Talvex::Level

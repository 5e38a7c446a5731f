// A stat gate whose number each hit moves by the bullet's damage, up to its bound.
#pragma once

#include "game/level/BaseGateBehavior.h"

namespace Talvex::Level {

class GateWithDamageChangeAmount : public BaseGateBehavior
{
public:
    void TakeDamage(float damage) override;
    bool CanTakeDamage() override;
};

} // namespace Talvex::Level

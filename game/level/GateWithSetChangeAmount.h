// A stat gate whose number each hit moves by a fixed step whatever the bullet's damage: up to its bound for a
// positive step, down to it (a floor) for a negative one.
#pragma once

#include "game/level/BaseGateBehavior.h"

namespace Talvex::Level {

class GateWithSetChangeAmount : public BaseGateBehavior
{
public:
    // Scene data; may be negative.
    float _changeAmountPerHit = 1.0f;

    void TakeDamage(float damage) override;
    bool CanTakeDamage() override;
    float GetChangePerHit() const { return _changeAmountPerHit; }
};

} // namespace Talvex::Level

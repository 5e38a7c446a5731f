// The kinds of stat a gate changes. Only FireRate and Range are held as unit stats; Coin and Year are routed to the
// currency and the weapon experience by the player.
#pragma once

#include <cstdint>

namespace Talvex::Runner {

enum class StatType : std::int32_t
{
    MovementSpeed = 0,
    FireRate = 1,
    AttackPower = 2,
    Range = 3,
    Coin = 4,
    Year = 5,
};

} // namespace Talvex::Runner

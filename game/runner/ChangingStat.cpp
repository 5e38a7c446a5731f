/*
 * Adds the amount unscaled: 5 affected by -2 becomes 3, if the bounds allow.
 */
#include "game/runner/ChangingStat.h"

namespace Talvex::Runner {

void ChangingStat::AffectStat(float affectionAmount)
{
    Apply(StatAmount() + affectionAmount);
}

} // namespace Talvex::Runner

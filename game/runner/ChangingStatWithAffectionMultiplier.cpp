/*
 * Scales the amount before adding it: with multiplier 0.01, 20 raises 1 to 1.2, bounds permitting.
 */
#include "game/runner/ChangingStatWithAffectionMultiplier.h"

namespace Talvex::Runner {

void ChangingStatWithAffectionMultiplier::AffectStat(float affectionAmount)
{
    Apply(StatAmount() + _affectionMultiplier * affectionAmount);
}

} // namespace Talvex::Runner

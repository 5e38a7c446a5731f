/*
 * Hands the amount unchanged to the inherited Apply, adding nothing.
 */
#include "game/runner/SettingStat.h"

namespace Talvex::Runner {

void SettingStat::AffectStat(float affectionAmount)
{
    Apply(affectionAmount);
}

} // namespace Talvex::Runner

/*
 * Expands the base health table into one value per block, raised with the player's tier.
 */
#include "game/level/EnvironmentHealthLists.h"

namespace Talvex::Level {

std::vector<int> EnvironmentHealthLists::GetCurrentList(int playerTier) const
{
    std::vector<int> list;
    list.reserve(baseEnvironmentHealthList.size() * BlocksPerBaseValue);
    for (int b : baseEnvironmentHealthList) {
        int v = b;
        if (playerTier >= 2) {
            const float scaled = static_cast<float>(b) * 1.5f;
            // Truncation comes last: base 5 at tier 2 gives 7.5, so 7, while tier 3 gives 15, not
            // 14.
            v = static_cast<int>(scaled * static_cast<float>(playerTier - 1));
        }
        for (int i = 0; i < BlocksPerBaseValue; ++i)
            list.push_back(v);
    }
    return list;
}

} // namespace Talvex::Level

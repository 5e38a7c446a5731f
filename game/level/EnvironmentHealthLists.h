// The end-game blocks' health table: base values from level data, scaled by the player's podium tier. Every base
// value serves three consecutive blocks (one wall row).
#pragma once

#include <vector>

namespace Talvex::Level {

struct EnvironmentHealthLists
{
    static constexpr int BlocksPerBaseValue = 3;

    std::vector<int> baseEnvironmentHealthList;

    // Tier 2 and up scales each value by 1.5 x (tier - 1) in single precision, truncated; below 2 the values stay.
    std::vector<int> GetCurrentList(int playerTier) const;

    template <class V> void Fields(V& v) { v("baseEnvironmentHealthList", baseEnvironmentHealthList); }
};

} // namespace Talvex::Level

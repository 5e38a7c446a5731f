// The configured record of one league and the state an indicator of the league row shows. A league's PlayerCount is
// the rank at which a player enters it.
#pragma once

#include <cstdint>
#include <string>

namespace Talvex::Leaderboard {

struct LeagueData
{
    std::string LeagueName;
    std::int32_t PlayerCount = 0;
    std::int32_t FirstPlayerDistance = 0;

    // Nothing reads it; kept with the record it derives from.
    std::int32_t ScorePerProgress() const { return PlayerCount == 0 ? 0 : FirstPlayerDistance / PlayerCount; }
};

enum class LeagueIndicatorState : std::int32_t
{
    Locked = 0,
    Current = 1,
    Passed = 2
};

} // namespace Talvex::Leaderboard

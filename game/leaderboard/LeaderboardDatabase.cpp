/*
 * Supplies row names and flags, fixed for the player and drawn independently at each call for the
 * others, so two rows can share a name or a flag.
 */
#include "game/leaderboard/LeaderboardDatabase.h"

#include "engine/core/Random.h"

namespace Talvex::Leaderboard {

std::string LeaderboardDatabase::GetName(bool isPlayer) const
{
    if (isPlayer) return PlayerName;
    return names[std::size_t(engine::Random::Range(0, int(names.size())))];
}

const CountryFlag& LeaderboardDatabase::GetFlag(bool isPlayer) const
{
    if (isPlayer) return _countryFlagsContainer.GetFlag(PlayerCountryCode);
    return _countryFlagsContainer.GetFlag(_countryFlagsContainer.GetRandomCountryCode());
}

} // namespace Talvex::Leaderboard

// Where the made-up competitors come from: a name from a fixed list and a random flag, drawn from the game's seeded
// generator at each call; the player is always "YOU" with the flag of the code "row".
#pragma once

#include "engine/core/Component.h"
#include "game/leaderboard/CountryFlagsContainer.h"

#include <array>
#include <string>

namespace Talvex::Leaderboard {

class LeaderboardDatabase : public engine::Behaviour
{
public:
    static constexpr std::array<const char*, 20> names = {"Luke",   "Marianna", "Wilson",  "Annabel", "Marshall",
                                                          "Dawson", "Anderson", "Jake",    "Ainsley", "Jacqueline",
                                                          "Pierre", "Princess", "Ireland", "Sam",     "Maximo",
                                                          "David",  "Hannah",   "Kristin", "Lia",     "Christine"};
    static constexpr const char* PlayerName = "YOU";
    static constexpr const char* PlayerCountryCode = "row";

    CountryFlagsContainer _countryFlagsContainer = CountryFlagsContainer::Standard();
    // Nothing reads it.
    std::string _playerCountryCode;

    std::string GetName(bool isPlayer) const;
    const CountryFlag& GetFlag(bool isPlayer) const;
};

} // namespace Talvex::Leaderboard

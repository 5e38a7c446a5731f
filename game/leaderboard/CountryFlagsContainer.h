// The flags the leaderboard rows show, by lower-case country code, and the flag for any code it does not know. A
// flag is drawn as three coloured bands with its code written over them, so it needs no image file.
#pragma once

#include "engine/core/Math.h"

#include <array>
#include <map>
#include <string>
#include <string_view>

namespace Talvex::Leaderboard {

struct CountryFlag
{
    // What the flag shows over its bands ("TR", "??").
    std::string label;
    // Left to right.
    std::array<engine::Color, 3> bands{};

    bool operator==(const CountryFlag&) const = default;
};

class CountryFlagsContainer
{
public:
    // Lower-case code -> flag, in code order.
    using CountryFlagsDictionary = std::map<std::string, CountryFlag, std::less<>>;

    CountryFlagsContainer(CountryFlag defaultFlag, CountryFlagsDictionary flags);
    // The ten flags of the shipped game and its grey default.
    static CountryFlagsContainer Standard();

    // An empty code reads as "NaN"; the code is lower-cased; an unknown code gives the default flag.
    const CountryFlag& GetFlag(std::string_view countryCode) const;
    // A key drawn uniformly from the game's seeded generator; empty when the map is.
    std::string GetRandomCountryCode() const;
    const CountryFlagsDictionary& Flags() const { return _flags; }
    const CountryFlag& DefaultFlag() const { return _defaultFlag; }

private:
    CountryFlag _defaultFlag;
    CountryFlagsDictionary _flags;
};

} // namespace Talvex::Leaderboard

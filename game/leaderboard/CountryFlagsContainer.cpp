/*
 * Maps country codes to three-band flags. Standard builds the built-in set from packed colours,
 * and lookups bring the code to the lower case the keys are written in, falling back to the
 * default flag. Random codes are drawn from the same map, so GetFlag knows each of them as long as
 * the keys are lower case.
 */
#include "game/leaderboard/CountryFlagsContainer.h"

#include "engine/core/Random.h"

#include <cctype>
#include <iterator>

namespace Talvex::Leaderboard {

namespace {

// Unpacks 0xRRGGBB into opaque colour channels from 0 to 1: 0xe30a17 gives 227, 10 and 23, or
// about 0.89, 0.04 and 0.09.
engine::Color Hex(std::uint32_t rgb)
{
    return engine::Color(float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f,
                         float(rgb & 0xff) / 255.0f, 1.0f);
}

CountryFlag Bands(std::string label, std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    return CountryFlag{std::move(label), {Hex(a), Hex(b), Hex(c)}};
}

} // namespace

CountryFlagsContainer::CountryFlagsContainer(CountryFlag defaultFlag, CountryFlagsDictionary flags)
    : _defaultFlag(std::move(defaultFlag)), _flags(std::move(flags))
{}

CountryFlagsContainer CountryFlagsContainer::Standard()
{
    CountryFlagsDictionary flags = {
        {"tr", Bands("TR", 0xe30a17, 0xffffff, 0xe30a17)}, {"us", Bands("US", 0x3c3b6e, 0xffffff, 0xb22234)},
        {"de", Bands("DE", 0x000000, 0xdd0000, 0xffce00)}, {"fr", Bands("FR", 0x0055a4, 0xffffff, 0xef4135)},
        {"it", Bands("IT", 0x009246, 0xffffff, 0xce2b37)}, {"gb", Bands("GB", 0x012169, 0xc8102e, 0x012169)},
        {"br", Bands("BR", 0x009c3b, 0xffdf00, 0x009c3b)}, {"jp", Bands("JP", 0xffffff, 0xbc002d, 0xffffff)},
        {"es", Bands("ES", 0xaa151b, 0xf1bf00, 0xaa151b)}, {"nl", Bands("NL", 0xae1c28, 0xffffff, 0x21468b)},
    };
    return CountryFlagsContainer(Bands("??", 0x9e9e9e, 0xbdbdbd, 0x9e9e9e), std::move(flags));
}

// The result refers to a flag inside this container and must not outlive it.
const CountryFlag& CountryFlagsContainer::GetFlag(std::string_view countryCode) const
{
    std::string key(countryCode.empty() ? std::string_view("NaN") : countryCode);
    // The cast is needed because std::tolower is undefined for negative values, which a plain char
    // can hold.
    for (char& c : key)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    auto it = _flags.find(key);
    return it == _flags.end() ? _defaultFlag : it->second;
}

std::string CountryFlagsContainer::GetRandomCountryCode() const
{
    // Without this, an empty map would have its end iterator dereferenced below.
    if (_flags.empty()) return {};
    auto it = _flags.begin();
    std::advance(it, engine::Random::Range(0, int(_flags.size())));
    return it->first;
}

} // namespace Talvex::Leaderboard

/*
 * Reads the screens' data from a JSON file and checks it before anyone uses it. Loading fills a
 * local config, validation walks its fields in a fixed order and stops at the first bad one, and
 * only a config that passed is moved to the caller. The error text is written on failure only.
 */
#include "game/screens/ScreensConfig.h"

#include "engine/core/Math.h"
#include "engine/json/JsonUtility.h"

#include <cmath>

namespace Talvex::Screens {

namespace {

// Returns false in every case, so a check can report and leave in one statement. A bad coin count
// gives "FILE: 'gameOver.coinCount' must be 1 to 30".
bool Fail(const std::string& source, const std::string& field, const std::string& reason, std::string& error)
{
    error = source + ": '" + field + "' " + reason;
    return false;
}

// Only the parser's verdict counts; the parsed colour is dropped.
bool IsColor(const std::string& hex)
{
    engine::Color color;
    return engine::Color::FromHex(hex.c_str(), color);
}

} // namespace

bool ValidateScreensConfig(const ScreensConfig& config, const std::string& source, std::string& error)
{
    if (!IsColor(config.positiveColor)) return Fail(source, "positiveColor", "must be RRGGBB or RRGGBBAA", error);
    if (!IsColor(config.negativeColor)) return Fail(source, "negativeColor", "must be RRGGBB or RRGGBBAA", error);
    if (config.statMessageSpawnPoints.empty())
        return Fail(source, "statMessageSpawnPoints", "needs at least one point", error);
    for (std::size_t i = 0; i < config.statMessageSpawnPoints.size(); ++i) {
        const ScreenPoint& p = config.statMessageSpawnPoints[i];
        // Written as "not within" so that NaN fails too, since each comparison with NaN is false.
        // The borders count as inside: x = 540 passes, 540.5 does not.
        if (!(std::fabs(p.x) <= ScreensConfig::HalfWidth) || !(std::fabs(p.y) <= ScreensConfig::HalfHeight))
            return Fail(source, "statMessageSpawnPoints[" + std::to_string(i) + "]",
                        "must lie on the 1080 x 1920 screen (x within 540, y within 960 of the centre)", error);
    }
    if (config.successWords.empty()) return Fail(source, "successWords", "needs at least one word", error);
    for (std::size_t i = 0; i < config.successWords.size(); ++i)
        if (config.successWords[i].empty())
            return Fail(source, "successWords[" + std::to_string(i) + "]", "must not be empty", error);
    const GameOverConfig& over = config.gameOver;
    // An empty list is accepted for the plain layout, which shows no fields.
    if (over.adsAvailable && over.multipliers.empty())
        return Fail(source, "gameOver.multipliers", "needs at least one field in the multiplier layout", error);
    // Values are checked even when the multiplier layout is off.
    for (std::size_t i = 0; i < over.multipliers.size(); ++i)
        if (over.multipliers[i] < 1)
            return Fail(source, "gameOver.multipliers[" + std::to_string(i) + "]", "must be 1 or more", error);
    if (over.coinCount < 1 || over.coinCount > ScreensConfig::MaxCoins)
        return Fail(source, "gameOver.coinCount", "must be 1 to " + std::to_string(ScreensConfig::MaxCoins), error);
    return true;
}

bool LoadScreensConfig(const std::filesystem::path& file, ScreensConfig& config, std::string& error)
{
    ScreensConfig loaded;
    if (engine::JsonResult r = engine::JsonUtility::FromJsonFile(file, loaded); !r) {
        error = r.Error();
        return false;
    }
    if (!ValidateScreensConfig(loaded, file.string(), error)) return false;
    // Reached only after parsing and validation both succeeded, so a failed load leaves the
    // caller's config untouched.
    config = std::move(loaded);
    return true;
}

} // namespace Talvex::Screens

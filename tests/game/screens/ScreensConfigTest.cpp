// The screens' data: the shipped file loads, and bad data is refused naming the field.
#include "game/screens/ScreensConfig.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using Talvex::Screens::ScreensConfig;

namespace {

// Loads the shipped screen data once for its own checks and again as a good starting point for bad
// data. Each bad case spoils one thing in a fresh copy, and validation must then refuse it with an
// error that names the file and the field. The shipped file therefore has to stay valid, or the
// bad cases would prove nothing.
ScreensConfig Shipped()
{
    ScreensConfig config;
    std::string error;
    EXPECT_TRUE(Talvex::Screens::LoadScreensConfig(std::string(MR_SOURCE_DATA_DIR) + "/screens.json", config, error))
        << error;
    return config;
}

TEST(ScreensConfig, ShippedDataHasSpawnPointsWordsAndMultipliers)
{
    const ScreensConfig c = Shipped();
    // The bad-data cases write to spawn point 1, so at least two must exist.
    EXPECT_GE(c.statMessageSpawnPoints.size(), 2u);
    EXPECT_EQ(c.successWords.size(), 8u);
    EXPECT_FALSE(c.gameOver.multipliers.empty());
    EXPECT_NE(c.positiveColor, c.negativeColor);
}

// The expected field includes its quotes, so 'successWords' does not match an error about
// 'successWords[2]'.
struct BadCase
{
    const char* name;
    std::function<void(ScreensConfig&)> spoil;
    const char* field;
};

TEST(ScreensConfig, BadDataIsRefusedNamingTheField)
{
    const BadCase cases[] = {
        {"colour", [](ScreensConfig& c) { c.positiveColor = "green"; }, "'positiveColor'"},
        {"no spawn point", [](ScreensConfig& c) { c.statMessageSpawnPoints.clear(); }, "'statMessageSpawnPoints'"},
        {"spawn point off screen", [](ScreensConfig& c) { c.statMessageSpawnPoints[1].y = 1000.0f; },
         "'statMessageSpawnPoints[1]'"},
        {"empty word", [](ScreensConfig& c) { c.successWords[2].clear(); }, "'successWords[2]'"},
        {"no words", [](ScreensConfig& c) { c.successWords.clear(); }, "'successWords'"},
        {"multiplier 0", [](ScreensConfig& c) { c.gameOver.multipliers[0] = 0; }, "'gameOver.multipliers[0]'"},
        {"no fields in the multiplier layout",
         [](ScreensConfig& c) {
             // The multiplier layout is switched on here, so that the empty list is tested with
             // the layout that uses it.
             c.gameOver.adsAvailable = true;
             c.gameOver.multipliers.clear();
         },
         "'gameOver.multipliers'"},
        {"no coins", [](ScreensConfig& c) { c.gameOver.coinCount = 0; }, "'gameOver.coinCount'"},
        {"too many coins", [](ScreensConfig& c) { c.gameOver.coinCount = ScreensConfig::MaxCoins + 1; },
         "'gameOver.coinCount'"},
    };
    for (const BadCase& bad : cases) {
        // A fresh load for each case keeps one case's damage out of the next.
        ScreensConfig c = Shipped();
        bad.spoil(c);
        std::string error;
        EXPECT_FALSE(Talvex::Screens::ValidateScreensConfig(c, "screens.json", error)) << bad.name;
        EXPECT_NE(error.find(bad.field), std::string::npos) << bad.name << ": " << error;
        // rfind with position 0 can match only at the very start, so this checks that the error
        // begins with the file name passed in.
        EXPECT_EQ(error.rfind("screens.json: ", 0), 0u) << error;
    }
}

} // namespace

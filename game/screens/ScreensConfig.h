// Scene data of the screens (data/screens.json): the stat messages' colours and spawn points, the praise words, the
// game-over panel's layout choice, multipliers and coin burst, and the sprites of the toggles. Checked when loaded.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Talvex::Screens {

// A point in reference pixels (1080 x 1920) from the screen's centre.
struct ScreenPoint
{
    float x = 0.0f;
    float y = 0.0f;

    template <class V> void Fields(V& v)
    {
        v("x", x);
        v("y", y);
    }
};

struct GameOverConfig
{
    bool adsAvailable = false;                            // the multiplier layout instead of the plain one
    std::vector<std::int32_t> multipliers{2, 3, 5, 3, 2}; // fields left to right
    std::int32_t coinCount = 6;                           // coins in the burst that flies to the counter
    std::string victoryEmoji = "emoji_victory";
    std::string defeatEmoji = "emoji_defeat";

    template <class V> void Fields(V& v)
    {
        v("adsAvailable", adsAvailable);
        v("multipliers", multipliers);
        v("coinCount", coinCount);
        v("victoryEmoji", victoryEmoji);
        v("defeatEmoji", defeatEmoji);
    }
};

struct SettingsConfig
{
    std::string soundOnSprite = "sound_on";
    std::string soundOffSprite = "sound_off";
    std::string vibrationOnSprite = "vibration_on";
    std::string vibrationOffSprite = "vibration_off";

    template <class V> void Fields(V& v)
    {
        v("soundOnSprite", soundOnSprite);
        v("soundOffSprite", soundOffSprite);
        v("vibrationOnSprite", vibrationOnSprite);
        v("vibrationOffSprite", vibrationOffSprite);
    }
};

struct ScreensConfig
{
    static constexpr float HalfWidth = 540.0f;
    static constexpr float HalfHeight = 960.0f;
    static constexpr std::int32_t MaxCoins = 30;

    std::string positiveColor = "22C55EFF"; // RRGGBB or RRGGBBAA
    std::string negativeColor = "EF4444FF";
    std::vector<ScreenPoint> statMessageSpawnPoints;
    std::vector<std::string> successWords;
    GameOverConfig gameOver;
    SettingsConfig settings;

    template <class V> void Fields(V& v)
    {
        v("positiveColor", positiveColor);
        v("negativeColor", negativeColor);
        v("statMessageSpawnPoints", statMessageSpawnPoints);
        v("successWords", successWords);
        v("gameOver", gameOver);
        v("settings", settings);
    }
};

// False with "FILE: 'field' reason" in error; config is left as it was then.
bool ValidateScreensConfig(const ScreensConfig& config, const std::string& source, std::string& error);
bool LoadScreensConfig(const std::filesystem::path& file, ScreensConfig& config, std::string& error);

} // namespace Talvex::Screens

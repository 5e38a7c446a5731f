// The game's data: data/game.json (the scene configuration) and data/levels/Level_<name>.json (level templates).
// Everything is checked when loaded: bad data is a packaging error, reported once with the file and the field, and
// start-up stops there (exit code 2) instead of failing later in play.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Talvex::Content {

struct CrossfadeConfig
{
    float CrossfadeIn = 0.4f;
    float CrossfadeOut = 0.3f;
    std::string Color = "000000FF"; // RRGGBBAA of the covered screen

    template <class V>
    void Fields(V& v)
    {
        v("CrossfadeIn", CrossfadeIn);
        v("CrossfadeOut", CrossfadeOut);
        v("Color", Color);
    }
};

struct GameConfig
{
    // Position 0 is never loaded by its name: the first-level variants stand in for it.
    std::vector<std::string> Levels;
    CrossfadeConfig Crossfade;

    template <class V>
    void Fields(V& v)
    {
        v("Levels", Levels);
        v("Crossfade", Crossfade);
    }
};

// A level template; what a level holds grows with the game.
struct LevelTemplate
{
    std::string Name;

    template <class V>
    void Fields(V& v)
    {
        v("Name", Name);
    }
};

class GameData
{
public:
    static constexpr const char* FirstLevel = "Runner_1";
    static constexpr const char* FirstLevelWithoutTutorial = "Runner_1WithoutTutorial";

    // False with one line "FILE: reason" in error.
    bool Load(const std::filesystem::path& dataDir, std::string& error);

    const GameConfig& Config() const { return _config; }
    const std::map<std::string, LevelTemplate>& Levels() const { return _levels; }
    const std::filesystem::path& Directory() const { return _dir; }

    // The folder of the shipped data: --data, else the one installed beside the binary, else the source tree's.
    static std::filesystem::path DefaultDirectory(const char* argv0);

private:
    std::filesystem::path _dir;
    GameConfig _config;
    std::map<std::string, LevelTemplate> _levels;
};

} // namespace Talvex::Content

// The game's data: data/game.json (the scene configuration), data/levels/Level_<name>.json (level templates) and the
// subsystems' tables (runner.json, upgrades.json, merge.json, player.json, pools.json, wildlife.json,
// level_objects.json, run.json, screens.json) and the sound recipes (sounds.json). Everything is checked when loaded:
// bad data is a packaging error, reported once with the file and the field, and start-up stops there (exit code 2)
// instead of failing later in play.
#pragma once

#include "engine/audio/Synth.h"
#include "game/content/LevelTemplate.h"
#include "game/content/RunConfig.h"
#include "game/level/LevelObjectsConfig.h"
#include "game/merge/MergeConfig.h"
#include "game/merge/model/UpgradeConfig.h"
#include "game/player/PlayerConfig.h"
#include "game/runner/RunnerConfig.h"
#include "game/screens/ScreensConfig.h"
#include "game/shooting/PoolConfig.h"
#include "game/wildlife/WildlifeConfig.h"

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

    template <class V> void Fields(V& v)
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

    template <class V> void Fields(V& v)
    {
        v("Levels", Levels);
        v("Crossfade", Crossfade);
    }
};

class GameData
{
public:
    static constexpr const char* FirstLevel = "Runner_1";
    static constexpr const char* FirstLevelWithoutTutorial = "Runner_1WithoutTutorial";
    // Ranges of game.json: each crossfade duration, and the length of the level list.
    static constexpr float MaxCrossfadeSeconds = 10.0f;
    static constexpr std::size_t MaxLevelCount = 10'000;

    // False with one line "FILE: reason" in error.
    bool Load(const std::filesystem::path& dataDir, std::string& error);

    const GameConfig& Config() const { return _config; }
    const Runner::RunnerConfig& RunnerConfig() const { return _runner; }
    const Merge::UpgradeConfig& UpgradeConfig() const { return _upgrades; }
    const Merge::MergeConfig& MergeConfig() const { return _merge; }
    const Runner::PlayerConfig& PlayerConfig() const { return _player; }
    const Shooting::PoolConfig& PoolConfig() const { return _pools; }
    const Wildlife::WildlifeConfig& WildlifeConfig() const { return _wildlife; }
    const Content::RunConfig& RunConfig() const { return _run; }
    const Level::LevelObjectsConfig& LevelObjectsConfig() const { return _levelObjects; }
    const Screens::ScreensConfig& ScreensConfig() const { return _screens; }
    const std::map<std::string, LevelTemplate>& Levels() const { return _levels; }
    const engine::SoundRecipes& Sounds() const { return _sounds; }
    const std::filesystem::path& Directory() const { return _dir; }

    // The folder of the shipped data: --data, else the one installed beside the binary, else the source tree's.
    static std::filesystem::path DefaultDirectory(const char* argv0);

private:
    std::filesystem::path _dir;
    GameConfig _config;
    std::map<std::string, LevelTemplate> _levels;
    Runner::RunnerConfig _runner;
    Merge::UpgradeConfig _upgrades;
    Merge::MergeConfig _merge;
    Runner::PlayerConfig _player;
    Shooting::PoolConfig _pools;
    Wildlife::WildlifeConfig _wildlife;
    Content::RunConfig _run;
    Level::LevelObjectsConfig _levelObjects;
    engine::SoundRecipes _sounds;
    Screens::ScreensConfig _screens;
};

} // namespace Talvex::Content

#include "game/content/GameData.h"

#include "engine/core/Math.h"
#include "engine/json/JsonUtility.h"
#include "engine/json/JsonWriter.h"

#include <fstream>
#include <sstream>

#ifndef MR_SOURCE_DATA_DIR
#define MR_SOURCE_DATA_DIR "data"
#endif

namespace Talvex::Content {

namespace {
template <class T> bool ReadRecord(const std::filesystem::path& file, T& record, std::string& error)
{
    if (engine::JsonResult r = engine::JsonUtility::FromJsonFile(file, record); !r) {
        error = r.Error();
        return false;
    }
    return true;
}
} // namespace

std::filesystem::path GameData::DefaultDirectory(const char* argv0)
{
    std::error_code ec;
    if (argv0) {
        const std::filesystem::path exe = std::filesystem::weakly_canonical(argv0, ec);
        const std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "merge-runner" / "data";
        if (!ec && std::filesystem::exists(installed / "game.json", ec)) return installed;
    }
    return MR_SOURCE_DATA_DIR;
}

bool GameData::Load(const std::filesystem::path& dataDir, std::string& error)
{
    _dir = dataDir;
    const std::filesystem::path gameFile = dataDir / "game.json";
    GameConfig config;
    if (!ReadRecord(gameFile, config, error)) return false;
    if (config.Levels.empty()) {
        error = gameFile.string() + ": 'Levels' must name at least one level";
        return false;
    }
    const CrossfadeConfig& fade = config.Crossfade;
    if (!(fade.CrossfadeIn >= 0.0f) || !(fade.CrossfadeOut >= 0.0f)) {
        error = gameFile.string() + ": 'Crossfade' durations must be 0 or more seconds";
        return false;
    }
    engine::Color color;
    if (!engine::Color::FromHex(fade.Color.c_str(), color)) {
        error = gameFile.string() + ": 'Crossfade.Color' must be RRGGBB or RRGGBBAA";
        return false;
    }

    std::vector<std::string> names(config.Levels.begin() + 1, config.Levels.end());
    names.emplace_back(FirstLevel);
    names.emplace_back(FirstLevelWithoutTutorial);
    std::map<std::string, LevelTemplate> levels;
    for (const std::string& name : names) {
        if (levels.contains(name)) continue;
        if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos) {
            error = gameFile.string() + ": 'Levels' holds an invalid name " + engine::JsonWriter::QuoteForMessage(name);
            return false;
        }
        const std::filesystem::path file = dataDir / "levels" / ("Level_" + name + ".json");
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) {
            error = gameFile.string() + ": 'Levels' needs the level " + engine::JsonWriter::QuoteForMessage(name) +
                    ", but " + (dataDir / "levels").string() + " holds no file " +
                    engine::JsonWriter::QuoteForMessage(file.filename().string());
            return false;
        }
        LevelTemplate level;
        level.Name = name;
        if (!ReadRecord(file, level, error)) return false;
        levels.emplace(name, std::move(level));
    }
    Runner::RunnerConfig runner;
    if (!Runner::LoadRunnerConfig(dataDir / "runner.json", runner, error)) return false;
    Merge::UpgradeConfig upgrades;
    if (!Merge::LoadUpgradeConfig(dataDir / "upgrades.json", upgrades, error)) return false;
    Merge::MergeConfig merge;
    if (!Merge::LoadMergeConfig(dataDir / "merge.json", merge, error)) return false;
    Screens::ScreensConfig screens;
    if (!Screens::LoadScreensConfig(dataDir / "screens.json", screens, error)) return false;
    _config = std::move(config);
    _levels = std::move(levels);
    _runner = std::move(runner);
    _upgrades = std::move(upgrades);
    _merge = std::move(merge);
    _screens = std::move(screens);
    return true;
}

} // namespace Talvex::Content

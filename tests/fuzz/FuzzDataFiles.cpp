// The data-file loaders, each on a file holding the input: game.json and a level through GameData::Load (the rest of
// the data folder is the shipped one), runner.json, upgrades.json, merge.json and screens.json through their own
// loaders.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "engine/json/JsonUtility.h"
#include "game/content/GameData.h"
#include "game/merge/MergeConfig.h"
#include "game/merge/model/UpgradeConfig.h"
#include "game/runner/RunnerConfig.h"
#include "game/screens/ScreensConfig.h"

#include <string>

#ifndef MR_SOURCE_DATA_DIR
#error "MR_SOURCE_DATA_DIR names the shipped data folder"
#endif

namespace fuzz {

namespace {

// A copy of the shipped data whose game.json lists only the first level, so that a level input is read on its own.
const std::filesystem::path& DataCopy()
{
    static const std::filesystem::path dir = [] {
        const std::filesystem::path copy = Scratch() / "data";
        std::filesystem::copy(MR_SOURCE_DATA_DIR, copy, std::filesystem::copy_options::recursive);
        Talvex::Content::GameConfig config;
        const engine::JsonResult read = engine::JsonUtility::FromJsonFile(copy / "game.json", config);
        FUZZ_CHECK(read && !config.Levels.empty(), read.Error());
        config.Levels.resize(1);
        const std::string text = engine::JsonUtility::ToJson(config);
        WriteBytes(copy / "game.json", reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
        return copy;
    }();
    return dir;
}

// The one-line error names the file.
void CheckLoadError(const std::string& error, const std::filesystem::path& file)
{
    CheckMessage(error);
    FUZZ_CHECK(error.find(file.filename().string()) != std::string::npos, error);
}

template <class Config, class Load> int LoadOne(const std::uint8_t* data, std::size_t size, const char* name, Load load)
{
    const std::filesystem::path file = Scratch() / name;
    WriteBytes(file, data, size);
    Config config;
    std::string error;
    if (!load(file, config, error)) CheckLoadError(error, file);
    return 0;
}

int LoadGameData(const std::uint8_t* data, std::size_t size, const std::filesystem::path& file)
{
    const std::filesystem::path dir = DataCopy();
    std::string original;
    FUZZ_CHECK(engine::JsonUtility::ReadTextFile(file, original, engine::JsonLimits::MaxDataFileBytes), file.string());
    WriteBytes(file, data, size);
    Talvex::Content::GameData gameData;
    std::string error;
    if (!gameData.Load(dir, error)) CheckMessage(error);
    WriteBytes(file, reinterpret_cast<const std::uint8_t*>(original.data()), original.size());
    return 0;
}

} // namespace

int FuzzGameData(const std::uint8_t* data, std::size_t size)
{
    return LoadGameData(data, size, DataCopy() / "game.json");
}

int FuzzLevel(const std::uint8_t* data, std::size_t size)
{
    return LoadGameData(
        data, size, DataCopy() / "levels" / ("Level_" + std::string(Talvex::Content::GameData::FirstLevel) + ".json"));
}

int FuzzRunnerConfig(const std::uint8_t* data, std::size_t size)
{
    return LoadOne<Talvex::Runner::RunnerConfig>(data, size, "runner.json", Talvex::Runner::LoadRunnerConfig);
}

int FuzzUpgradeConfig(const std::uint8_t* data, std::size_t size)
{
    return LoadOne<Talvex::Merge::UpgradeConfig>(data, size, "upgrades.json", Talvex::Merge::LoadUpgradeConfig);
}

int FuzzMergeConfig(const std::uint8_t* data, std::size_t size)
{
    return LoadOne<Talvex::Merge::MergeConfig>(data, size, "merge.json", Talvex::Merge::LoadMergeConfig);
}

int FuzzScreensConfig(const std::uint8_t* data, std::size_t size)
{
    return LoadOne<Talvex::Screens::ScreensConfig>(data, size, "screens.json", Talvex::Screens::LoadScreensConfig);
}

} // namespace fuzz

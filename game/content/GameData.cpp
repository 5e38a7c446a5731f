/*
 * Loads the data folder and checks the files against each other. Load reads game.json first, then
 * the object tables, from which RulesFor works out the footprints that the level templates are
 * checked with, then the levels and the remaining tables. Each table goes into a local, and the
 * members are replaced together after the last check, so a failed load leaves the earlier tables
 * in place. The first failure ends the load with its message in error.
 */
#include "game/content/GameData.h"

#include "game/content/RunBuilders.h"

#include "engine/core/Math.h"
#include "engine/json/JsonUtility.h"
#include "engine/json/JsonWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#ifndef MR_SOURCE_DATA_DIR
// Used when the build defines no folder; being relative, it is looked up from the working
// directory.
#define MR_SOURCE_DATA_DIR "data"
#endif

namespace Talvex::Content {

namespace {
// On failure the reader's own message is passed on; on success error is left alone.
template <class T> bool ReadRecord(const std::filesystem::path& file, T& record, std::string& error)
{
    if (engine::JsonResult r = engine::JsonUtility::FromJsonFile(file, record); !r) {
        error = r.Error();
        return false;
    }
    return true;
}
// A list that does not hold exactly three numbers counts as 0, so it cannot raise the maxima taken
// below.
float Across(const std::vector<float>& size)
{
    return size.size() == 3 ? size[0] : 0.0f;
}
float Along(const std::vector<float>& size)
{
    return size.size() == 3 ? size[2] : 0.0f;
}

// The overlap check's footprints from the sizes the builders give the objects.
LevelRules RulesFor(const Wildlife::WildlifeConfig& wildlife, const Level::LevelObjectsConfig& objects)
{
    LevelRules rules;
    // Cleared so that the table alone decides: std::max would otherwise keep any larger default of
    // LevelRules. Each maximum is taken separately, so kinds of 2 by 1 and 1 by 3 give a footprint
    // of 2 by 3.
    rules.AnimalWidth = rules.AnimalDepth = 0.0f;
    for (const Wildlife::AnimalKindConfig& kind : wildlife.Animals) {
        rules.AnimalKinds.push_back(kind.Name);
        rules.AnimalWidth = std::max(rules.AnimalWidth, Across(kind.Size));
        rules.AnimalDepth = std::max(rules.AnimalDepth, Along(kind.Size));
    }
    // One number covers both directions, so the longer side is used; coins and blocks are treated
    // the same way.
    rules.BushSize = std::max(Across(wildlife.Bush.Size), Along(wildlife.Bush.Size));
    // The depth is centred on the gate and reaches past the lock on either side, whatever the sign
    // of OffsetZ. With an offset of -1, a gate 0.5 deep and a lock 0.4 deep, it is 2 * (1 + 0.25)
    // = 2.5.
    const std::vector<float>& gate = objects.StatGate.Gate.TriggerSize;
    const std::vector<float>& lock = objects.GateLock.Lock.TriggerSize;
    rules.GateWidth = std::max(Across(gate), Across(lock));
    // A locked gate's lock stands OffsetZ in front of it.
    rules.GateDepth = 2.0f * (std::fabs(objects.GateLock.OffsetZ) + 0.5f * std::max(Along(gate), Along(lock)));
    rules.SectionGateDepth = Along(objects.SectionGate.Gate.TriggerSize);
    const std::vector<float>& enemy = objects.Enemy.Look.TriggerSize;
    const std::vector<float>& hazard = objects.Hazard.TriggerSize;
    // Enemies and hazards share one size, the largest of their four sides.
    rules.EnemySize = std::max({Across(enemy), Along(enemy), Across(hazard), Along(hazard)});
    const std::vector<float>& coin = objects.Pickups.Coin.TriggerSize;
    rules.CoinSize = std::max(Across(coin), Along(coin));
    const std::vector<float>& block = objects.Pickups.Block.TriggerSize;
    rules.BlockSize = std::max(Across(block), Along(block));
    return rules;
}

} // namespace

// Goes up from the binary's folder to the install prefix: /opt/game/bin/run leads to
// /opt/game/share/merge-runner/data.
std::filesystem::path GameData::DefaultDirectory(const char* argv0)
{
    std::error_code ec;
    if (argv0) {
        const std::filesystem::path exe = std::filesystem::weakly_canonical(argv0, ec);
        const std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "merge-runner" / "data";
        // The folder counts as installed only if game.json is in it; a path that cannot be
        // resolved falls through to the default as well.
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
    // Has to come before the list of names is built, since begin() + 1 is not valid on an empty
    // vector.
    if (config.Levels.empty()) {
        error = gameFile.string() + ": 'Levels' must name at least one level";
        return false;
    }
    if (config.Levels.size() > MaxLevelCount) {
        error = gameFile.string() + ": 'Levels': must name at most " + std::to_string(MaxLevelCount) + " levels";
        return false;
    }
    const CrossfadeConfig& fade = config.Crossfade;
    // Each value travels with its field name so that the message can point to it. The range test
    // is negated as a whole so that NaN, which fails both comparisons, is refused too.
    for (const auto& [field, seconds] : {std::pair{"Crossfade.CrossfadeIn", fade.CrossfadeIn},
                                         std::pair{"Crossfade.CrossfadeOut", fade.CrossfadeOut}}) {
        // A level loads behind the fade: a longer one would keep the screen covered for good.
        if (!(seconds >= 0.0f && seconds <= MaxCrossfadeSeconds)) {
            error = gameFile.string() + ": '" + field + "': must be from 0 to " +
                    std::to_string(static_cast<int>(MaxCrossfadeSeconds)) + " seconds";
            return false;
        }
    }
    // Parsed only to check it; the configuration keeps the text.
    engine::Color color;
    if (!engine::Color::FromHex(fade.Color.c_str(), color)) {
        error = gameFile.string() + ": 'Crossfade.Color' must be RRGGBB or RRGGBBAA";
        return false;
    }

    // Position 0 is left out and both first-level variants are added, so {A, B, C} loads B, C,
    // Runner_1 and Runner_1WithoutTutorial.
    std::vector<std::string> names(config.Levels.begin() + 1, config.Levels.end());
    names.emplace_back(FirstLevel);
    names.emplace_back(FirstLevelWithoutTutorial);
    // The tables the levels refer to are read first.
    Wildlife::WildlifeConfig wildlife;
    if (!Wildlife::LoadWildlifeConfig(dataDir / "wildlife.json", wildlife, error)) return false;
    Level::LevelObjectsConfig levelObjects;
    if (!Level::LoadLevelObjectsConfig(dataDir / "level_objects.json", levelObjects, error)) return false;
    const LevelRules rules = RulesFor(wildlife, levelObjects);
    std::map<std::string, LevelTemplate> levels;
    for (const std::string& name : names) {
        // The list may repeat a level or name a first-level variant itself; its file is still read
        // once.
        if (levels.contains(name)) continue;
        // The name becomes part of a file name, so separators and ".." are refused to keep the
        // path inside the levels folder.
        if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos) {
            error = gameFile.string() + ": 'Levels' holds an invalid name " + engine::JsonWriter::QuoteForMessage(name);
            return false;
        }
        const std::filesystem::path file = dataDir / "levels" / ("Level_" + name + ".json");
        std::error_code ec;
        // Checked ahead of LoadLevelTemplate so that the message names game.json, where the entry
        // stands. With the error code, a failed lookup returns false instead of throwing and is
        // reported the same way.
        if (!std::filesystem::is_regular_file(file, ec)) {
            error = gameFile.string() + ": 'Levels' needs the level " + engine::JsonWriter::QuoteForMessage(name) +
                    ", but " + (dataDir / "levels").string() + " holds no file " +
                    engine::JsonWriter::QuoteForMessage(file.filename().string());
            return false;
        }
        LevelTemplate level;
        if (!LoadLevelTemplate(file, rules, level, error)) return false;
        levels.emplace(name, std::move(level));
    }
    Runner::RunnerConfig runner;
    if (!Runner::LoadRunnerConfig(dataDir / "runner.json", runner, error)) return false;
    Merge::UpgradeConfig upgrades;
    if (!Merge::LoadUpgradeConfig(dataDir / "upgrades.json", upgrades, error)) return false;
    Merge::MergeConfig merge;
    if (!Merge::LoadMergeConfig(dataDir / "merge.json", merge, error)) return false;
    Runner::PlayerConfig player;
    if (!Runner::LoadPlayerConfig(dataDir / "player.json", player, error)) return false;
    Shooting::PoolConfig pools;
    if (!Shooting::LoadPoolConfig(dataDir / "pools.json", pools, error)) return false;
    Content::RunConfig run;
    if (!LoadRunConfig(dataDir / "run.json", run, error)) return false;
    // The known templates come from both the run and merge tables, so the checks on template names
    // have to wait until those two are loaded.
    const std::set<std::string> templates = RunTemplateNames(run, merge);
    for (std::size_t i = 0; i < pools.Pools.size(); ++i)
        if (!templates.contains(pools.Pools[i].templateObject)) {
            // The index is the position in the file's list, counted from 0. An empty name gets no
            // exemption here, unlike the optional ones below.
            error = (dataDir / "pools.json").string() + ": 'Pools[" + std::to_string(i) +
                    "].templateObject': no template is named \"" + pools.Pools[i].templateObject + "\"";
            return false;
        }
    // Templates the objects' data names; empty names none.
    const auto known = [&](const char* file, const char* field, const std::string& name) {
        if (name.empty() || templates.contains(name)) return true;
        error = (dataDir / file).string() + ": '" + field + "': no template is named " +
                engine::JsonWriter::QuoteForMessage(name);
        return false;
    };
    // Evaluation stops at the first unknown name, so error holds the message for that one.
    if (!known("level_objects.json", "DamageNumberTemplate", levelObjects.DamageNumberTemplate) ||
        !known("wildlife.json", "Ui.DamageNumberTemplate", wildlife.Ui.DamageNumberTemplate) ||
        !known("wildlife.json", "Ui.WarningTemplate", wildlife.Ui.WarningTemplate))
        return false;
    engine::SoundRecipes sounds;
    if (!engine::Synth::Load(dataDir / "sounds.json", sounds, error)) return false;
    Screens::ScreensConfig screens;
    if (!Screens::LoadScreensConfig(dataDir / "screens.json", screens, error)) return false;
    // No check follows from here on. A new table that can fail to load belongs above this line, or
    // a failure would leave old and new data mixed.
    _config = std::move(config);
    _player = std::move(player);
    _pools = std::move(pools);
    _wildlife = std::move(wildlife);
    _run = std::move(run);
    _levelObjects = std::move(levelObjects);
    _levels = std::move(levels);
    _runner = std::move(runner);
    _upgrades = std::move(upgrades);
    _merge = std::move(merge);
    _sounds = std::move(sounds);
    _screens = std::move(screens);
    return true;
}

} // namespace Talvex::Content

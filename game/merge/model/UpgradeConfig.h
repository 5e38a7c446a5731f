// Scene data of the upgrade model (data/upgrades.json): the per-kind tables, checked when loaded, and the builder of
// the scene's UpgradeContainer from them.
#pragma once

#include "game/merge/model/UpgradeDictionary.h"

#include <filesystem>
#include <string>

namespace engine {
class Scene;
}

namespace Talvex::Merge {

class UpgradeContainer;

// Ranges of upgrades.json.
inline constexpr std::size_t MaxUpgradeRows = 10'000;
inline constexpr float MaxUpgradePrice = 1'000'000'000.0f;
inline constexpr float MaxUpgradeCoef = 1'000'000.0f;

struct UpgradeConfig
{
    // Every kind needs a table; Year needs more rows than WeaponLevelPerModel (its run-time rewrite drops one).
    UpgradeDictionary upgradeDictionary;

    template <class V> void Fields(V& v) { v("upgradeDictionary", upgradeDictionary); }
};

// False with one line "FILE: 'field': reason" in error; config is only replaced when the file is good.
bool LoadUpgradeConfig(const std::filesystem::path& file, UpgradeConfig& config, std::string& error);
// The checks of LoadUpgradeConfig on a table already read; source names it in the error.
bool ValidateUpgradeConfig(const UpgradeConfig& config, const std::string& source, std::string& error);

// A root object "UpgradeContainer" holding the container with the configured tables (set before it wakes).
UpgradeContainer& BuildUpgradeContainer(engine::Scene& scene, const UpgradeConfig& config);

} // namespace Talvex::Merge

/*
 * Reads the upgrade tables from JSON, checks them and hands them to a new UpgradeContainer.
 * Loading works on a local copy that passes through ValidateUpgradeConfig before it replaces the
 * caller's config. Validation stops at the first problem and names the field, so a file with
 * several mistakes reports them one run at a time. The limits checked here are what the
 * container's lookups and formulas build on.
 */
#include "game/merge/model/UpgradeConfig.h"

#include "engine/core/Scene.h"
#include "engine/json/FieldCheck.h"
#include "engine/json/JsonUtility.h"
#include "game/merge/model/Constants.h"
#include "game/merge/model/UpgradeContainer.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace Talvex::Merge {

namespace {

// An UpgradeType can hold a number that no enumerator has, so the value is looked up in the list
// of kinds.
bool IsKnown(UpgradeType type)
{
    for (UpgradeType known : AllUpgradeTypes)
        if (known == type) return true;
    return false;
}

} // namespace

bool ValidateUpgradeConfig(const UpgradeConfig& config, const std::string& source, std::string& error)
{
    engine::FieldCheck check(error, source);
    const UpgradeDictionary& tables = config.upgradeDictionary;
    // Unknown kinds are looked for first, since the loop below walks the known kinds and would
    // pass over an extra table.
    for (const auto& [type, rows] : tables) {
        if (!IsKnown(type))
            return check.Fail("upgradeDictionary",
                              "unknown upgrade kind " + std::to_string(static_cast<std::int32_t>(type)));
    }
    for (UpgradeType type : AllUpgradeTypes) {
        const std::string name(UpgradeTypeName(type));
        const std::vector<UpgradeStat>* rows = tables.Find(type);
        if (!rows)
            return check.Fail("upgradeDictionary",
                              "no table for " + name + " (" + std::to_string(static_cast<std::int32_t>(type)) + ")");
        if (rows->empty()) return check.Fail("upgradeDictionary." + name, "needs at least one level");
        if (rows->size() > MaxUpgradeRows)
            return check.Fail("upgradeDictionary." + name, "holds " + std::to_string(rows->size()) +
                                                               " levels, more than " + std::to_string(MaxUpgradeRows));
        // The container's SetUpgradeCoefficients throws at 8 rows or fewer and removes one row
        // from a longer table. With 8 rows per model, 9 is therefore the smallest Year table
        // accepted.
        if (type == UpgradeType::Year && rows->size() <= static_cast<std::size_t>(Constants::WeaponLevelPerModel))
            return check.Fail("upgradeDictionary." + name, "needs more than " +
                                                               std::to_string(Constants::WeaponLevelPerModel) +
                                                               " levels, has " + std::to_string(rows->size()));
        for (std::size_t i = 0; i < rows->size(); ++i) {
            const UpgradeStat& row = (*rows)[i];
            const std::string field = "upgradeDictionary." + name + "[" + std::to_string(i) + "]";
            // Prices are paid in 32-bit coins through float formulas: far below 2^31 keeps every step in range.
            if (!(row.Price >= 0.0f && row.Price <= MaxUpgradePrice))
                return check.Fail(field + ".Price", "must be a number from 0 to 1000000000");
            // Negated like the price test so that NaN is refused: comparisons with NaN are false,
            // and a plain "greater than the limit" would let it through.
            if (!(std::fabs(row.Coef) <= MaxUpgradeCoef))
                return check.Fail(field + ".Coef", "must be a number from -1000000 to 1000000");
            if (type == UpgradeType::Slot && row.Coef < 0.0f)
                return check.Fail(field + ".Coef", "a number of slots must be 0 or more");
        }
    }
    return true;
}

bool LoadUpgradeConfig(const std::filesystem::path& file, UpgradeConfig& config, std::string& error)
{
    const std::string source = file.string();
    UpgradeConfig loaded;
    if (engine::JsonResult result = engine::JsonUtility::FromJsonFile(file, loaded); !result) {
        error = result.Error();
        return false;
    }
    // The caller's config has not been touched up to here, so a failed load leaves its earlier
    // tables in place.
    if (!ValidateUpgradeConfig(loaded, source, error)) return false;
    config = std::move(loaded);
    return true;
}

UpgradeContainer& BuildUpgradeContainer(engine::Scene& scene, const UpgradeConfig& config)
{
    // The scope has to be open before the container is created, so that its tables are set before
    // it wakes.
    engine::Scene::BuildScope scope(scene);
    auto& container = scene.CreateGameObject("UpgradeContainer").AddComponent<UpgradeContainer>();
    container.SetUpgradeDictionary(config.upgradeDictionary);
    return container;
}

} // namespace Talvex::Merge

/*
 * Loads the pool settings from JSON and checks them before the caller sees any of them. The check
 * walks the entries in order and goes no further than the first bad one.
 */
#include "game/shooting/PoolConfig.h"

#include "engine/json/FieldCheck.h"
#include "engine/json/JsonUtility.h"

#include <set>

namespace Talvex::Shooting {

bool ValidatePoolConfig(const PoolConfig& config, std::string& error)
{
    engine::FieldCheck check(error);
    std::set<std::string, std::less<>> tags;
    for (std::size_t i = 0; check.Ok() && i < config.Pools.size(); ++i) {
        const Pool& pool = config.Pools[i];
        const std::string at = "Pools[" + std::to_string(i) + "].";
        // An empty tag is caught before the insert, so two empty tags are not reported as
        // duplicates.
        if (pool.tag.empty())
            check.Fail(at + "tag", "must not be empty");
        else if (!tags.insert(pool.tag).second)
            check.Fail(at + "tag", "\"" + pool.tag + "\" is configured twice");
        if (pool.templateObject.empty()) check.Fail(at + "templateObject", "must name a template");
        // Zero is valid: such a pool starts without copies and makes them when spawns ask.
        if (pool.size < 0) check.Fail(at + "size", "must be 0 or more");
    }
    return check.Ok();
}

bool LoadPoolConfig(const std::filesystem::path& file, PoolConfig& config, std::string& error)
{
    // Filled apart from config, which is assigned only after both steps succeed.
    PoolConfig loaded;
    if (engine::JsonResult r = engine::JsonUtility::FromJsonFile(file, loaded); !r) {
        error = r.Error();
        return false;
    }
    std::string reason;
    if (!ValidatePoolConfig(loaded, reason)) {
        error = file.string() + ": " + reason;
        return false;
    }
    config = std::move(loaded);
    return true;
}

} // namespace Talvex::Shooting

#include "game/shooting/PoolConfig.h"

#include "engine/json/JsonUtility.h"

#include <set>

namespace Talvex::Shooting {

bool ValidatePoolConfig(const PoolConfig& config, std::string& error)
{
    std::set<std::string, std::less<>> tags;
    for (std::size_t i = 0; i < config.Pools.size(); ++i) {
        const Pool& pool = config.Pools[i];
        const std::string at = "Pools[" + std::to_string(i) + "].";
        if (pool.tag.empty()) {
            error = "'" + at + "tag': must not be empty";
            return false;
        }
        if (!tags.insert(pool.tag).second) {
            error = "'" + at + "tag': \"" + pool.tag + "\" is configured twice";
            return false;
        }
        if (pool.templateObject.empty()) {
            error = "'" + at + "templateObject': must name a template";
            return false;
        }
        if (pool.size < 0) {
            error = "'" + at + "size': must be 0 or more";
            return false;
        }
    }
    return true;
}

bool LoadPoolConfig(const std::filesystem::path& file, PoolConfig& config, std::string& error)
{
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

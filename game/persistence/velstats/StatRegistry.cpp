/*
 * Resolves a key to its stat; a null registry, an absent key and a null entry all throw alike.
 */
#include "game/persistence/velstats/StatRegistry.h"

namespace VelStats::detail {

BaseStat& StatIn(StatRegistry* registry, std::string_view key)
{
    if (registry) {
        if (std::shared_ptr<BaseStat>* entry = registry->Find(std::string(key)); entry && *entry) return **entry;
    }
    throw StatKeyNotFoundException(key);
}

} // namespace VelStats::detail

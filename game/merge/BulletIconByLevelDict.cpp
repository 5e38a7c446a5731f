/*
 * Looks up the icon template for a bullet level and answers a missing one with an error line and
 * an empty name.
 */
#include "game/merge/BulletIconByLevelDict.h"

#include "engine/core/Log.h"

namespace Talvex::Merge {

std::string BulletIconByLevelDict::GetBulletIconByLevel(std::int32_t level) const
{
    if (const std::string* found = _bulletIconByLevel.Find(level)) return *found;
    engine::Log::Error("BulletIconByLevelDict: no icon for bullet level " + std::to_string(level));
    return {};
}

} // namespace Talvex::Merge

/*
 * Maps a bullet level to its model template by position in the list, after a range check.
 */
#include "game/merge/BulletLibrary.h"

#include "engine/core/Log.h"

namespace Talvex::Merge {

std::string BulletLibrary::GetBulletGO(std::int32_t level) const
{
    if (level < 1 || level > MaxLevel()) {
        engine::Log::Error("BulletLibrary: no bullet model for level " + std::to_string(level) + " (levels 1.." +
                           std::to_string(MaxLevel()) + ")");
        return {};
    }
    return _bullets[static_cast<std::size_t>(level - 1)];
}

// Levels above the highest count as max too, as does every level from 0 up while the library is
// empty.
bool BulletLibrary::IsLevelMax(std::int32_t level) const
{
    return level >= MaxLevel();
}

} // namespace Talvex::Merge

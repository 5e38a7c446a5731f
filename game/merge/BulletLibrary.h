// The bullet model templates of the board, one per level in order: entry level - 1 is the model of that level, so
// the highest level equals the number of entries. A scene singleton found, never created, by Instance().
#pragma once

#include "game/utilities/Singleton.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Talvex::Merge {

class BulletLibrary : public ZephonUtils::SingletonBehaviour<BulletLibrary>
{
public:
    // Template names, lowest level first.
    void SetBullets(std::vector<std::string> bullets) { _bullets = std::move(bullets); }
    const std::vector<std::string>& Bullets() const { return _bullets; }

    // Empty, with an error line, for a level outside 1..count (a stored level the library no longer has).
    std::string GetBulletGO(std::int32_t level) const;
    bool IsLevelMax(std::int32_t level) const;
    std::int32_t MaxLevel() const { return static_cast<std::int32_t>(_bullets.size()); }

private:
    std::vector<std::string> _bullets;
};

} // namespace Talvex::Merge

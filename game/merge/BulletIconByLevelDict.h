// The bullet icon template of each bullet level (the section gates show it). A scene singleton found by Instance().
#pragma once

#include "game/merge/model/WeaponPropertyByLevel.h"
#include "game/utilities/Singleton.h"

#include <cstdint>
#include <string>

namespace Talvex::Merge {

class BulletIconByLevelDict : public ZephonUtils::SingletonBehaviour<BulletIconByLevelDict>
{
public:
    void Configure(TemplateByLevelDictionary bulletIconByLevel) { _bulletIconByLevel = std::move(bulletIconByLevel); }

    // Empty (with an error line) for a level without an icon.
    std::string GetBulletIconByLevel(std::int32_t level) const;

private:
    TemplateByLevelDictionary _bulletIconByLevel;
};

} // namespace Talvex::Merge

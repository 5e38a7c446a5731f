// The weapon models by weapon level, for the runner's hands and for the finish podium. A level past the last key
// uses the last entry (key = number of entries - 1); the keys are 0..count-1. A scene singleton found by Instance().
#pragma once

#include "game/merge/model/WeaponProperties.h"
#include "game/persistence/SerializableDictionary.h"
#include "game/utilities/Singleton.h"

#include <cstdint>
#include <string>

namespace Talvex::Merge {

using WeaponPropertiesDictionary = ZephonUtils::SerializableDictionary<std::int32_t, WeaponProperties>;
using TemplateByLevelDictionary = ZephonUtils::SerializableDictionary<std::int32_t, std::string>;

class WeaponPropertyByLevel : public ZephonUtils::SingletonBehaviour<WeaponPropertyByLevel>
{
public:
    void Configure(WeaponPropertiesDictionary weaponPropertiesByLevel,
                   TemplateByLevelDictionary weaponPropertiesByLevelForPodium);

    // Template names; empty (with an error line) when the table has no entry for the clamped key.
    std::string GetWeaponOfLevel(std::int32_t level) const;
    std::string GetIconOfLevel(std::int32_t level) const;
    std::string GetPodiumWeaponOfLevel(std::int32_t level) const;

private:
    const WeaponProperties* PropertiesOf(std::int32_t level) const;

    WeaponPropertiesDictionary _weaponPropertiesByLevel;
    TemplateByLevelDictionary _weaponPropertiesByLevelForPodium;
};

} // namespace Talvex::Merge

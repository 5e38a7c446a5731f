// What one weapon level shows: the weapon model's template and its icon's template.
#pragma once

#include <string>

namespace Talvex::Merge {

struct WeaponProperties
{
    std::string weaponTemplate;
    std::string weaponIcon;

    bool operator==(const WeaponProperties&) const = default;

    template <class V> void Fields(V& v)
    {
        v("weaponTemplate", weaponTemplate);
        v("weaponIcon", weaponIcon);
    }
};

} // namespace Talvex::Merge

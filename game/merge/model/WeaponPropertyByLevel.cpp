/*
 * Turns a weapon level into a template name by clamping the level to the last key of a table and
 * looking that key up. Weapon and icon names come from one shared lookup, while podium names have
 * a table of their own, which is clamped by its own length. Configure has to fill both tables
 * before a lookup can find anything.
 */
#include "game/merge/model/WeaponPropertyByLevel.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Talvex::Merge {

namespace {

// With 10 entries, level 14 gives key 9 and level 3 stays 3. An empty table gives -1 for levels
// from 0 up, and a negative level passes through unchanged, so callers must handle a key that is
// not found.
std::int32_t ClampedKey(std::int32_t level, std::size_t count)
{
    return std::min<std::int32_t>(level, static_cast<std::int32_t>(count) - 1);
}

void ReportMissing(const char* table, std::int32_t level, std::int32_t key)
{
    engine::Log::Error(std::string("WeaponPropertyByLevel: ") + table + " has no entry under key " +
                       std::to_string(key) + " (level " + std::to_string(level) + ")");
}

} // namespace

void WeaponPropertyByLevel::Configure(WeaponPropertiesDictionary weaponPropertiesByLevel,
                                      TemplateByLevelDictionary weaponPropertiesByLevelForPodium)
{
    _weaponPropertiesByLevel = std::move(weaponPropertiesByLevel);
    _weaponPropertiesByLevelForPodium = std::move(weaponPropertiesByLevelForPodium);
}

const WeaponProperties* WeaponPropertyByLevel::PropertiesOf(std::int32_t level) const
{
    const std::int32_t key = ClampedKey(level, _weaponPropertiesByLevel.Count());
    const WeaponProperties* found = _weaponPropertiesByLevel.Find(key);
    if (!found) ReportMissing("_weaponPropertiesByLevel", level, key);
    return found;
}

std::string WeaponPropertyByLevel::GetWeaponOfLevel(std::int32_t level) const
{
    const WeaponProperties* properties = PropertiesOf(level);
    return properties ? properties->weaponTemplate : std::string();
}

std::string WeaponPropertyByLevel::GetIconOfLevel(std::int32_t level) const
{
    const WeaponProperties* properties = PropertiesOf(level);
    return properties ? properties->weaponIcon : std::string();
}

std::string WeaponPropertyByLevel::GetPodiumWeaponOfLevel(std::int32_t level) const
{
    const std::int32_t key = ClampedKey(level, _weaponPropertiesByLevelForPodium.Count());
    if (const std::string* found = _weaponPropertiesByLevelForPodium.Find(key)) return *found;
    ReportMissing("_weaponPropertiesByLevelForPodium", level, key);
    return {};
}

} // namespace Talvex::Merge

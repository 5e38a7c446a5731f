// The five permanent upgrades sold between runs. The numbers are stored (save data, tables, event logs read them
// back), so members are never renumbered.
#pragma once

#include <cstdint>
#include <string_view>

namespace Talvex::Merge {

enum class UpgradeType : std::int32_t
{
    AttackSpeed = 0,
    AttackRange = 1,
    Year = 2,
    AddBullet = 3,
    Slot = 4,
};

inline constexpr UpgradeType AllUpgradeTypes[] = {UpgradeType::AttackSpeed, UpgradeType::AttackRange, UpgradeType::Year,
                                                  UpgradeType::AddBullet, UpgradeType::Slot};

// The member's name; "Unknown" for a value outside the enumeration (a damaged table key).
constexpr std::string_view UpgradeTypeName(UpgradeType type)
{
    switch (type) {
    case UpgradeType::AttackSpeed:
        return "AttackSpeed";
    case UpgradeType::AttackRange:
        return "AttackRange";
    case UpgradeType::Year:
        return "Year";
    case UpgradeType::AddBullet:
        return "AddBullet";
    case UpgradeType::Slot:
        return "Slot";
    }
    return "Unknown";
}

} // namespace Talvex::Merge

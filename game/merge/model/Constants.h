// Tuning values shared by the upgrade model, the shooter queue and the finish line.
#pragma once

#include <cstdint>

namespace Talvex::Merge {

struct Constants
{
    // Year levels per weapon model: the Year table ramps between weapon thresholds in blocks of this size, the Year
    // element shows one circle per level of a block, and the finish line writes whole blocks back.
    static constexpr std::int32_t WeaponLevelPerModel = 8;
    // Kept for the tables' designers; nothing reads it.
    static constexpr float AttackSpeedEffectMultiplier = 0.01f;
    static constexpr float WeaponLevelMultiplier = 0.055f;
    static constexpr float AttackSpeedFromSlotMultiplier = 0.05f;
};

} // namespace Talvex::Merge

// The compact number text of coins and scores: grouped digits up to 9999 ("1.234"), then one truncated decimal
// with K, M, B (and T for 64-bit values): 12345 -> "12.3K". '.' is both the group and the decimal mark.
#pragma once

#include <cstdint>
#include <string>

namespace Talvex::Screens {

class KiloFormatter
{
public:
    KiloFormatter() = delete;

    // Any value, the most negative ones included (formatted from their magnitude).
    static std::string KiloFormat(std::int32_t num);
    static std::string KiloFormat(std::int64_t num);
};

} // namespace Talvex::Screens

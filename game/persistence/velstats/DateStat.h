// A date stat holding ticks (100 ns since 0001-01-01) between the smallest and the largest representable date, kept
// in the preference store as a 64-bit tick count. Get yields a date of unspecified kind; Set keeps only the ticks.
#pragma once

#include "game/persistence/velstats/BaseStat.h"
#include "game/persistence/velstats/DateTime.h"

#include <cstdint>

namespace VelStats {

class DateStat final : public BaseStat
{
public:
    std::int64_t Min = DateTime::MinTicks;
    std::int64_t Max = DateTime::MaxTicks;
    std::int64_t Current;

    DateStat() : Current(DateTime::MinTicks) {}
    explicit DateStat(std::int64_t currentTicks) : Current(currentTicks) {}

    HeldType GetStatType() const override { return HeldTypeOf<DateTime>(); }

protected:
    // Throws std::out_of_range when Current was constructed outside the representable range.
    StatValue GetValue() const override { return DateTime(Current); }
    bool SetValue(const StatValue& value) override;
};

} // namespace VelStats

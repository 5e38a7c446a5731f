// The typed accessors over a stat registry, written once for PlayerStats and TempStats. Owner supplies
// `static StatRegistry* Registry()` and `static void LogMissingStat(std::string_view)` (private, with this class as
// a friend). A failed Set logs and propagates; a failed Get does too when ReadFailure::Log is chosen.
#pragma once

#include "game/persistence/velstats/StatExceptions.h"
#include "game/persistence/velstats/StatRegistry.h"
#include "game/persistence/velstats/StatValue.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace VelStats {

// Whether a failed Get (absent key, wrong type) logs before it propagates.
enum class ReadFailure : std::uint8_t
{
    Propagate,
    Log
};

template <class Owner, ReadFailure OnReadFailure> class StatAccess
{
public:
    // An absent key throws StatKeyNotFoundException, a wrong type InvalidCastException.
    template <StatValueType T> static T Get(std::string_view statKey)
    {
        if constexpr (OnReadFailure == ReadFailure::Log) {
            try {
                return detail::StatIn(Owner::Registry(), statKey).template Get<T>();
            } catch (...) {
                Owner::LogMissingStat(statKey);
                throw;
            }
        } else {
            return detail::StatIn(Owner::Registry(), statKey).template Get<T>();
        }
    }
    // Marks the stat dirty when its value changed.
    template <StatValueType T> static void Set(std::string_view statKey, const T& value)
    {
        try {
            (void)detail::StatIn(Owner::Registry(), statKey).Set(value);
        } catch (...) {
            Owner::LogMissingStat(statKey);
            throw;
        }
    }
    static void Set(std::string_view statKey, const char* value) { Set(statKey, std::string(value)); }

    // T selects the kind: int32 an IntStat, float a FloatStat, int64 a LongStat (another kind throws
    // InvalidCastException); bool, string and DateTime throw CustomStatException. No log.
    template <StatValueType T> static T GetMin(std::string_view statKey)
    {
        if constexpr (NumericStatValueType<T>)
            return detail::AsNumericStat<T>(detail::StatIn(Owner::Registry(), statKey)).Min;
        else
            throw CustomStatException(HeldTypeOf<T>());
    }
    template <StatValueType T> static T GetMax(std::string_view statKey)
    {
        if constexpr (NumericStatValueType<T>)
            return detail::AsNumericStat<T>(detail::StatIn(Owner::Registry(), statKey)).Max;
        else
            throw CustomStatException(HeldTypeOf<T>());
    }

protected:
    StatAccess() = default;
};

} // namespace VelStats

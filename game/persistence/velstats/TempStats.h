// A registry with the access of PlayerStats and no persistence: nothing is loaded, saved or started. Class-wide;
// a new engine starts it empty. Get propagates failures without a log; Set logs them as PlayerStats does.
#pragma once

#include "game/persistence/velstats/StatRegistry.h"
#include "game/persistence/velstats/StatValue.h"
#include "game/utilities/ZepLog.h"

#include <string>
#include <string_view>

namespace VelStats {

class TempStats
{
public:
    TempStats() = delete;

    // Component "PlayerStats", threshold Info.
    static ZephonLog::ZepLog& Log();

    // Keeps `stats` itself.
    static void Initialize(StatRegistry& stats);

    template <StatValueType T> static T Get(std::string_view statKey)
    {
        return detail::StatIn(Registry(), statKey).Get<T>();
    }
    template <StatValueType T> static void Set(std::string_view statKey, const T& value)
    {
        try {
            (void)detail::StatIn(Registry(), statKey).Set(value);
        } catch (...) {
            LogMissingStat(statKey);
            throw;
        }
    }
    static void Set(std::string_view statKey, const char* value) { Set(statKey, std::string(value)); }

    template <StatValueType T> static T GetMin(std::string_view statKey)
    {
        if constexpr (NumericStatValueType<T>)
            return detail::AsNumericStat<T>(detail::StatIn(Registry(), statKey)).Min;
        else
            throw CustomStatException(HeldTypeOf<T>());
    }
    template <StatValueType T> static T GetMax(std::string_view statKey)
    {
        if constexpr (NumericStatValueType<T>)
            return detail::AsNumericStat<T>(detail::StatIn(Registry(), statKey)).Max;
        else
            throw CustomStatException(HeldTypeOf<T>());
    }

    static void Reset();

private:
    static StatRegistry* Registry();
    static void LogMissingStat(std::string_view statKey);
};

} // namespace VelStats

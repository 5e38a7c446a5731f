// A registry with the access of PlayerStats and no persistence: nothing is loaded, saved or started. It belongs to
// the current engine, so a new engine starts without one. Get propagates failures without a log; Set logs them as
// PlayerStats does.
#pragma once

#include "game/persistence/velstats/StatAccess.h"
#include "game/persistence/velstats/StatRegistry.h"
#include "game/utilities/ZepLog.h"

#include <string_view>

namespace VelStats {

class TempStats : public StatAccess<TempStats, ReadFailure::Propagate>
{
public:
    TempStats() = delete;

    // Component "PlayerStats", threshold Info.
    static ZephonLog::ZepLog& Log();

    // Keeps `stats` itself.
    static void Initialize(StatRegistry& stats);

private:
    friend class StatAccess<TempStats, ReadFailure::Propagate>;
    static StatRegistry* Registry();
    static void LogMissingStat(std::string_view statKey);
};

} // namespace VelStats

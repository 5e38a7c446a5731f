/*
 * Keeps one registry pointer and one log per engine, which the header's accessors reach through
 * Registry and Log.
 */
#include "game/persistence/velstats/TempStats.h"

#include "engine/core/EngineLocal.h"

#include <string>

namespace VelStats {

namespace {

struct State
{
    // Null until Initialize, and until then a typed access throws StatKeyNotFoundException, just
    // as for an absent key.
    StatRegistry* stats = nullptr;
    ZephonLog::ZepLog log{"PlayerStats", ZephonLog::DebugLevels::Info};
};

State& CurrentState()
{
    return engine::EngineLocal<State>::Get();
}

} // namespace

ZephonLog::ZepLog& TempStats::Log()
{
    return CurrentState().log;
}

void TempStats::Initialize(StatRegistry& stats)
{
    CurrentState().stats = &stats;
}

StatRegistry* TempStats::Registry()
{
    return CurrentState().stats;
}

void TempStats::LogMissingStat(std::string_view statKey)
{
    Log().Error(std::string(statKey) + " does NOT exist in DefaultPlayerStats.");
}

} // namespace VelStats

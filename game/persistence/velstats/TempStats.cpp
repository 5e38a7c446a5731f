#include "game/persistence/velstats/TempStats.h"

#include "engine/core/Engine.h"

namespace VelStats {

namespace {

struct State
{
    StatRegistry* stats = nullptr;
    ZephonLog::ZepLog log{"PlayerStats", ZephonLog::DebugLevels::Info};
    std::uint64_t engineId = 0;
};

State& CurrentState()
{
    static State s;
    if (engine::Engine::HasCurrent()) {
        const std::uint64_t id = engine::Engine::Current().Id();
        if (s.engineId != id) {
            s = State{};
            s.engineId = id;
        }
    }
    return s;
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

void TempStats::Reset()
{
    CurrentState().stats = nullptr;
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

// What a start costs when the save records are damaged or huge: the stats loaded from a store holding the record,
// then the board and tutorial records read as the game reads them at its first level. A record of the board with
// 200,000 members or 100,000 levels of nesting must start in well under a second (the record is refused and
// replaced); the normal board is the reference.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/StatKeys.h"
#include "game/persistence/velstats/PlayerStats.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using Talvex::Persistence::PlayerData;
using Talvex::Persistence::StatKeys;

std::string Members(int count)
{
    std::string text = "{\"ItemLevelsInSlots\":{";
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        text += '"' + std::to_string(i) + "\":" + std::to_string(i % 5);
    }
    return text + "}}";
}

std::string Nested(int depth)
{
    return "{\"ItemLevelsInSlots\":" + std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']') + "}";
}

void StartWithRecords(benchmark::State& state, const std::string& board, const std::string& tutorial)
{
    const engine::ScopedLogSink quiet([](engine::LogChannel, std::string_view) {});
    for (auto _ : state) {
        engine::PreferenceStore store;
        store.SetString(StatKeys::NodeSaveData, board);
        store.SetString(StatKeys::TutorialSaveData, tutorial);
        store.Flush();
        engine::Engine engine;
        VelStats::PlayerStats::SetPreferenceStore(engine, &store);
        VelStats::PlayerStats::Initialize(PlayerData::Stats());
        benchmark::DoNotOptimize(PlayerData::Instance().NodeSaveData().ItemLevelsInSlots.Count());
        benchmark::DoNotOptimize(PlayerData::Instance().TutorialSaveData().Sequences.size());
    }
}

void BM_StartWithNormalBoard(benchmark::State& state)
{
    StartWithRecords(state, Members(12), R"({"Sequences":[{"Id":1,"IsCompleted":true}]})");
}
void BM_StartWithBoardOf200000Members(benchmark::State& state)
{
    StartWithRecords(state, Members(200'000), "");
}
void BM_StartWithBoard100000Deep(benchmark::State& state)
{
    StartWithRecords(state, Nested(100'000), "");
}
void BM_StartWithTutorialOf200000Sequences(benchmark::State& state)
{
    std::string text = "{\"Sequences\":[";
    for (int i = 0; i < 200'000; ++i)
        text += std::string(i > 0 ? "," : "") + "{\"Id\":" + std::to_string(i % 3 + 1) + ",\"IsCompleted\":true}";
    StartWithRecords(state, "", text + "]}");
}

BENCHMARK(BM_StartWithNormalBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartWithBoardOf200000Members)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartWithBoard100000Deep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartWithTutorialOf200000Sequences)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// What saving costs the frame thread: a 60 Hz frame loop over the real SQLite store on a file in a temporary
// directory, with the game's twenty stats and its two JSON records, saving at a fixed period. Reports the longest
// frame, the longest frame that saved, and the frame-thread cost of one save on its own.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class ScratchDirectory
{
public:
    ScratchDirectory()
        : _path(fs::temp_directory_path() / ("mr-prefs-bench-" + std::to_string(getpid()) + "-" +
                                             std::to_string(Clock::now().time_since_epoch().count())))
    {
        fs::create_directories(_path);
    }
    ~ScratchDirectory()
    {
        std::error_code error;
        fs::remove_all(_path, error);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    fs::path File() const { return _path / "prefs.sqlite3"; }

private:
    fs::path _path;
};

// Stands in for the scene's per-frame work so that an ordinary frame is not empty.
class Spinner final : public engine::Behaviour
{
public:
    float angle = 0.0f;

private:
    void Update() override { angle += 0.5f; }
};

// The board record grows with the number of filled slots, as NodeSaveData does.
std::string BoardRecord(int save)
{
    std::string text = "{\"ItemLevelsInSlots\":{";
    for (int slot = 0; slot < 24; ++slot) {
        if (slot > 0) text += ",";
        text += '"';
        text += std::to_string(slot);
        text += "\":";
        text += std::to_string(1 + (slot + save) % 7);
    }
    return text + "}}";
}

constexpr const char* IntStats[] = {"CurrencyAmount",
                                    "GemAmount",
                                    "PlayerLevel",
                                    "LeaderboardPosition",
                                    "LeaderboardScore",
                                    "AddBulletLevel",
                                    "SlotLevel",
                                    "AttackSpeedLevel",
                                    "AttackRangeLevel",
                                    "YearLevel",
                                    "PodiumLevel",
                                    "HighScore",
                                    "LeaderboardLeagueTypeIndex"};
constexpr const char* BoolStats[] = {"StarterGemProvided", "FirstLevelCompleted", "IsStartCurrencyAdded",
                                     "VibrationEnabled", "SoundEnabled"};

void WriteEveryStat(engine::PreferenceStore& store, int save)
{
    for (const char* key : IntStats)
        store.SetInt(key, save);
    for (const char* key : BoolStats)
        store.SetBool(key, save % 2 == 0);
    store.SetString("NodeSaveData", BoardRecord(save));
    store.SetString("TutorialSaveData", "{\"Sequences\":[{\"Id\":3,\"IsCompleted\":true,\"ActiveStepIndex\":-1}]}");
}

// What a periodic save changes: the coins and the board always, now and then a level.
void WriteDirtyStats(engine::PreferenceStore& store, int save)
{
    store.SetInt("CurrencyAmount", 100 + save);
    store.SetInt("LeaderboardScore", 10 * save);
    store.SetString("NodeSaveData", BoardRecord(save));
    if (save % 3 == 0) store.SetInt("PlayerLevel", 1 + save / 3);
}

double Microseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}

// The game saves every 15 s; the period is shortened here (the disk's work per save does not depend on it, and
// each save still finds the previous one long finished) so that a run covers many saves in a few seconds.
void BM_FrameLoopSavingPeriodically(benchmark::State& state)
{
    const int saves = int(state.range(0));
    const int framesPerSave = int(state.range(1));
    constexpr auto FramePeriod = std::chrono::microseconds(16667);

    double longestFrame = 0.0;
    double longestSaveFrame = 0.0;
    double longestOtherFrame = 0.0;
    std::vector<double> saveFrames;
    for (auto _ : state) {
        ScratchDirectory directory;
        auto store = engine::PreferenceStore::Open(directory.File());
        WriteEveryStat(*store, 0);
        store->Flush();

        engine::Engine engine;
        for (int i = 0; i < 500; ++i)
            engine.GetScene().CreateGameObject("o").AddComponent<Spinner>();
        engine.Frame(1.0 / 60.0);

        auto nextFrame = Clock::now();
        for (int frame = 1; frame <= saves * framesPerSave; ++frame) {
            nextFrame += FramePeriod;
            std::this_thread::sleep_until(nextFrame);
            const bool isSaveFrame = frame % framesPerSave == 0;
            const auto start = Clock::now();
            engine.Frame(1.0 / 60.0);
            if (isSaveFrame) {
                WriteDirtyStats(*store, frame / framesPerSave);
                store->Flush();
            }
            const double took = Microseconds(Clock::now() - start);
            longestFrame = std::max(longestFrame, took);
            if (isSaveFrame) {
                longestSaveFrame = std::max(longestSaveFrame, took);
                saveFrames.push_back(took);
            } else {
                longestOtherFrame = std::max(longestOtherFrame, took);
            }
        }
    }
    std::sort(saveFrames.begin(), saveFrames.end());
    state.counters["longest_frame_us"] = longestFrame;
    state.counters["longest_save_frame_us"] = longestSaveFrame;
    state.counters["median_save_frame_us"] = saveFrames.empty() ? 0.0 : saveFrames[saveFrames.size() / 2];
    state.counters["longest_other_frame_us"] = longestOtherFrame;
    state.counters["saves"] = double(saveFrames.size());
}
BENCHMARK(BM_FrameLoopSavingPeriodically)->Args({40, 15})->Iterations(1)->Unit(benchmark::kMillisecond);

// The frame thread's share of one save of the dirty stats, back to back (the writer may still be busy with the
// previous one, so this also covers handing a save to a writer that has not finished).
void BM_SaveDirtyStats(benchmark::State& state)
{
    ScratchDirectory directory;
    auto store = engine::PreferenceStore::Open(directory.File());
    WriteEveryStat(*store, 0);
    store->Flush();
    int save = 0;
    for (auto _ : state) {
        WriteDirtyStats(*store, ++save);
        store->Flush();
    }
}
BENCHMARK(BM_SaveDirtyStats)->Unit(benchmark::kMicrosecond);

// A save that waits until it is on disk, as pause and quit do.
void BM_SaveDirtyStatsAndWait(benchmark::State& state)
{
    ScratchDirectory directory;
    auto store = engine::PreferenceStore::Open(directory.File());
    WriteEveryStat(*store, 0);
    store->FlushAndWait();
    int save = 0;
    for (auto _ : state) {
        WriteDirtyStats(*store, ++save);
        store->FlushAndWait();
    }
}
BENCHMARK(BM_SaveDirtyStatsAndWait)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

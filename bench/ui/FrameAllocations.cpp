// Heap allocations per frame of a headless game that buys and merges through the pointer path: the game scene from
// the shipped data, taps on the buy button and finger drags between board nodes queued as pointer samples (the debug
// actions a script would run). Counts every operator new of each frame and reports them after a warm-up.
#include "engine/core/Engine.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Screen.h"
#include "engine/runtime/StandardSystems.h"
#include "game/content/GameData.h"
#include "game/content/GameScene.h"
#include "game/debug/DebugActions.h"
#include "game/merge/DragNode.h"
#include "game/merge/GridController.h"
#include "game/merge/PlaceableItem.h"
#include "game/merge/PlaceableNode.h"
#include "game/persistence/velstats/PlayerStats.h"
#include "tests/support/AllocationCounter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Two board nodes holding items of the same level, or false.
bool FindPair(int& from, int& to)
{
    const Talvex::Merge::GridController* grid = Talvex::Merge::GridController::Instance();
    if (!grid) return false;
    const int count = grid->AssemblySlotCount() + grid->ExtraSlotCount();
    std::vector<int> levels(std::size_t(count), 0);
    for (int id = 0; id < count; ++id) {
        Talvex::Merge::PlaceableItem* item = nullptr;
        if (const auto* node = grid->GetNodeByID(id); node && node->TryGetPlaceableItem(item))
            levels[std::size_t(id)] = item->PartLevel();
    }
    for (int a = count - 1; a >= 0; --a)
        for (int b = a - 1; b >= 0; --b)
            if (levels[std::size_t(a)] > 0 && levels[std::size_t(a)] == levels[std::size_t(b)]) {
                from = a;
                to = b;
                return true;
            }
    return false;
}

void CountEvents(const std::string& log, std::size_t& purchases, std::size_t& merged)
{
    for (std::size_t p = 0; (p = log.find("\"type\":\"purchase\"", p)) != std::string::npos; ++p)
        ++purchases;
    for (std::size_t p = 0; (p = log.find("\"type\":\"merge\"", p)) != std::string::npos; ++p)
        ++merged;
}

} // namespace

int main()
{
    engine::Screen::SetSize(540, 960);
    engine::PreferenceStore store;
    // Player level 2, the merge tutorial done, coins for many purchases.
    store.SetInt("PlayerLevel", 2);
    store.SetInt("CurrencyAmount", 1000000);
    store.SetString("TutorialSaveData", R"({"Sequences":[{"Id":3,"IsCompleted":true,"ActiveStepIndex":-1}]})");
    Talvex::Content::GameData data;
    std::string error;
    if (!data.Load(MR_SOURCE_DATA_DIR, error)) {
        std::fprintf(stderr, "bench_frame_allocations: %s\n", error.c_str());
        return 1;
    }
    long buys = 0, merges = 0;
    std::size_t purchases = 0, merged = 0;
    struct FrameRecord
    {
        long allocations = 0;
        bool pointer = false; // a pointer sample was delivered
        bool logged = false;  // the game logged an event (a purchase, a merge, a save ...)
    };
    std::vector<FrameRecord> perFrame;
    {
        engine::Engine engine;
        engine::StandardSystems systems{engine};
        engine::EventLog::CaptureInMemory(true);
        VelStats::PlayerStats::SetPreferenceStore(engine, &store);
        Talvex::Content::GameScene::Build(engine, data);
        bool pointerThisFrame = false;
        engine::Subscription pointer = engine.GetSystem<engine::InputSystem>().PointerEvents.Subscribe(
            [&pointerThisFrame](const engine::PointerSample&) { pointerThisFrame = true; });
        constexpr int kWarmUpFrames = 600;
        constexpr int kFrames = 3600;
        // Every 3 s: two taps on the buy button, then a drag merging two equal items.
        for (int f = 0; f < kWarmUpFrames + kFrames; ++f) {
            const int t = f % 180;
            if (f >= 120 && (t == 0 || t == 30)) buys += Talvex::Debug::DebugActions::ClickButton("AddBullet") ? 1 : 0;
            if (f >= 120 && t == 60) {
                int from = 0, to = 0;
                if (FindPair(from, to)) merges += Talvex::Merge::DragNode(from, to) ? 1 : 0;
            }
            if (engine::EventLog::Captured().size() > (1u << 20)) {
                CountEvents(engine::EventLog::Captured(), purchases, merged);
                engine::EventLog::CaptureInMemory(true);
            }
            const std::size_t logBefore = engine::EventLog::Captured().size();
            pointerThisFrame = false;
            if (f >= kWarmUpFrames) mr::ResetAllocationCount();
            engine.Frame(1.0 / 60.0);
            if (f >= kWarmUpFrames)
                perFrame.push_back(
                    {mr::AllocationCount(), pointerThisFrame, engine::EventLog::Captured().size() != logBefore});
        }
        CountEvents(engine::EventLog::Captured(), purchases, merged);
        engine.Shutdown();
    }
    std::printf("frames measured %zu (after 600 of warm-up), buy taps %ld, merge drags %ld\n", perFrame.size(), buys,
                merges);
    const auto report = [&perFrame](const char* what, auto select) {
        long frames = 0, total = 0, worst = 0, framesWithAny = 0;
        for (const FrameRecord& r : perFrame) {
            if (!select(r)) continue;
            ++frames;
            total += r.allocations;
            worst = std::max(worst, r.allocations);
            framesWithAny += r.allocations > 0 ? 1 : 0;
        }
        std::printf("%-44s %5ld frames, %6ld allocations, %.3f per frame, at most %ld, %ld frames with any\n", what,
                    frames, total, frames ? double(total) / double(frames) : 0.0, worst, framesWithAny);
    };
    report("all frames", [](const FrameRecord&) { return true; });
    report("frames with pointer samples, no game event", [](const FrameRecord& r) { return r.pointer && !r.logged; });
    report("frames without pointer samples or events", [](const FrameRecord& r) { return !r.pointer && !r.logged; });
    report("frames with a game event", [](const FrameRecord& r) { return r.logged; });
    std::printf("events logged: purchase %zu, merge %zu\n", purchases, merged);
    return 0;
}

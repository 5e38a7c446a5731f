// Two whole games one after the other in one process, each on its own engine: the second starts from fresh state
// (clocks, generator, event log, stats, player data, navigation, routines, input) with no reset call anywhere.
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/runtime/StandardSystems.h"
#include "game/content/GameData.h"
#include "game/content/GameScene.h"
#include "game/flow/CrossfadeBehaviour.h"
#include "game/flow/LevelController.h"
#include "game/navigation/Nav.h"
#include "game/navigation/PanelManager.h"
#include "game/navigation/PopupManager.h"
#include "game/persistence/NodeSaveData.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/StatKeys.h"
#include "game/persistence/velstats/PlayerStats.h"
#include "game/utilities/CoroutineController.h"
#include "game/utilities/CoroutineWorker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using Talvex::Persistence::PlayerData;
using ZephonCoroutine::CoroutineController;

namespace {

engine::Routine WaitForever()
{
    co_await engine::WaitUntil{[] { return false; }};
}

// What a freshly built game shows, taken the same way in both games.
struct Snapshot
{
    engine::Random::State random;
    std::string eventLog;
    std::vector<std::string> routineKeys;
    std::vector<std::string> workerKeys;
    std::int32_t coins = 0;
    std::int32_t level = 0;
    std::int32_t maxItemLevel = 0;

    static Snapshot Take()
    {
        Snapshot s;
        s.random = engine::Random::GetState();
        s.eventLog = engine::EventLog::Captured();
        for (const auto& entry : CoroutineController::Coroutines())
            s.routineKeys.push_back(entry.first);
        std::sort(s.routineKeys.begin(), s.routineKeys.end());
        s.workerKeys = ZephonCoroutine::CoroutineWorker::Instance()->ActiveCoroutines;
        s.coins = PlayerData::Instance().CurrencyAmount();
        s.level = PlayerData::Instance().PlayerLevel();
        s.maxItemLevel = Talvex::Persistence::NodeSaveData::MaxItemLevel();
        return s;
    }
};

// One game as the binary runs it, on a store of its own (a first start each time).
struct Game
{
    explicit Game(const Talvex::Content::GameData& data)
    {
        engine::EventLog::CaptureInMemory(true);
        VelStats::PlayerStats::SetPreferenceStore(engine, &store);
        Talvex::Content::GameScene::Build(engine, data);
    }
    void Seconds(double s)
    {
        for (int i = 0, n = int(s * 60.0 + 0.5); i < n; ++i)
            engine.Frame(1.0 / 60.0);
    }

    engine::PreferenceStore store;
    engine::Engine engine;
    engine::StandardSystems systems{engine};
};

void ExpectFreshClocks()
{
    EXPECT_EQ(engine::Time::FrameCount(), 0);
    EXPECT_EQ(engine::Time::GameTime(), 0.0);
    EXPECT_EQ(engine::Time::RealtimeSinceStartup(), 0.0);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST(TwoGames, TheSecondGameStartsFromFreshStateWithNoResetAnywhere)
{
    Talvex::Content::GameData data;
    std::string error;
    ASSERT_TRUE(data.Load(MR_SOURCE_DATA_DIR, error)) << error;

    std::optional<Game> first(std::in_place, data);
    ExpectFreshClocks();
    const Snapshot built = Snapshot::Take();
    ASSERT_FALSE(built.eventLog.empty());
    EXPECT_FALSE(built.routineKeys.empty()); // the periodic save at least
    const engine::Ref<ZephonNavigation::PanelManager> firstPanels(ZephonNavigation::Nav::Panel());
    ASSERT_TRUE(firstPanels);

    // The first game changes everything it can reach, saves nothing on purpose, and ends.
    first->Seconds(1.0);
    PlayerData::Instance().EarnCurrency(500);
    Talvex::Game::LevelController::instance()->ChangeLevelTo(4);
    first->Seconds(1.0);
    ASSERT_EQ(PlayerData::Instance().PlayerLevel(), 4);
    engine::Time::SetTimeScale(0.25f);
    engine::Input::SetMultiTouchEnabled(!engine::Input::MultiTouchEnabled());
    (void)engine::Random::NextUInt();
    Talvex::Persistence::NodeSaveData::SetMaxItemLevel(2);
    ASSERT_NE(CoroutineController::StartCoroutine(WaitForever(), "first game"), nullptr);
    engine::EventLog::Write("first_game_only");
    first->Seconds(0.5);
    const bool multiTouchOfFirst = engine::Input::MultiTouchEnabled();
    first.reset();

    Game second(data);
    ExpectFreshClocks();
    const Snapshot rebuilt = Snapshot::Take();
    // Same seed, same data, same build: the same generator state and the same log, so nothing of the first run.
    EXPECT_EQ(rebuilt.random.x, built.random.x);
    EXPECT_EQ(rebuilt.random.w, built.random.w);
    EXPECT_EQ(rebuilt.eventLog, built.eventLog);
    EXPECT_EQ(rebuilt.routineKeys, built.routineKeys);
    EXPECT_EQ(rebuilt.workerKeys, built.workerKeys);
    EXPECT_FALSE(CoroutineController::IsCoroutineRunning("first game"));
    EXPECT_EQ(rebuilt.coins, built.coins);
    EXPECT_EQ(rebuilt.level, 1);
    EXPECT_EQ(rebuilt.maxItemLevel, built.maxItemLevel);
    EXPECT_EQ(VelStats::PlayerStats::GetPreferenceStore(), &second.store);
    EXPECT_NE(engine::Input::MultiTouchEnabled(), multiTouchOfFirst);

    // The managers, the fade and the worker are the second scene's own.
    EXPECT_FALSE(firstPanels);
    ZephonNavigation::PanelManager* panels = ZephonNavigation::Nav::Panel();
    ASSERT_NE(panels, nullptr);
    EXPECT_EQ(&panels->GetGameObject().GetScene(), &second.engine.GetScene());
    ASSERT_NE(ZephonNavigation::Nav::Popup(), nullptr);
    EXPECT_EQ(&ZephonNavigation::Nav::Popup()->GetGameObject().GetScene(), &second.engine.GetScene());
    ASSERT_NE(Talvex::Game::CrossfadeBehaviour::Instance(), nullptr);
    EXPECT_EQ(&Talvex::Game::CrossfadeBehaviour::Instance()->GetGameObject().GetScene(), &second.engine.GetScene());

    // And it plays: a second of the second game runs like a second of the first.
    second.Seconds(1.0);
    EXPECT_EQ(engine::Time::FrameCount(), 60);
    EXPECT_EQ(PlayerData::Instance().PlayerLevel(), 1);
}

} // namespace

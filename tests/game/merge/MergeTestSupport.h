// A small merge scene for the board's tests: the engine systems, the stat store on memory, the merge data from the
// source tree, and a level holding the board, its camera and input, with the run controller and the game state.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/runtime/UiPointerBridge.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "game/flow/GameController.h"
#include "game/flow/InLevelController.h"
#include "game/flow/LevelBehaviour.h"
#include "game/flow/StateController.h"
#include "game/merge/GridController.h"
#include "game/merge/MergeAnimator.h"
#include "game/merge/MergeBuilders.h"
#include "game/merge/MergeConfig.h"
#include "game/merge/MergePanel.h"
#include "game/merge/MouseController.h"
#include "game/merge/PlaceableItem.h"
#include "game/merge/PlaceableNode.h"
#include "game/merge/model/UpgradeConfig.h"
#include "game/merge/model/UpgradeContainer.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/StatKeys.h"
#include "game/persistence/velstats/PlayerStats.h"
#include "game/runner/InputController.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace MergeTest {

using Talvex::Merge::GridController;
using Talvex::Merge::MergeConfig;
using Talvex::Merge::MouseController;
using Talvex::Merge::PlaceableItem;
using Talvex::Merge::PlaceableNode;
using Talvex::Persistence::PlayerData;

inline const MergeConfig& Config()
{
    static const MergeConfig config = [] {
        MergeConfig c;
        std::string error;
        if (!Talvex::Merge::LoadMergeConfig(std::string(MR_SOURCE_DATA_DIR) + "/merge.json", c, error))
            ADD_FAILURE() << error;
        return c;
    }();
    return config;
}

struct SceneOptions
{
    // Slot coefficient at Slot level 1, 2, ...
    std::vector<float> slotCoefs{3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f};
    // The saved board to start from; empty keeps what the store holds (nothing on a fresh store: the starting board).
    std::string boardText;
    int playerLevel = 2;
    bool mergeTutorialDone = true;
    bool withGameController = true;
    bool withPanel = false;
    // The panel's hook to a tutorial system; empty: the scene has none.
    std::function<engine::Subscription(Talvex::Merge::MergePanel::SequenceHandler)> subscribeSequenceCompleted;
    // The saved tutorial record when the merge tutorial is not done; empty: none.
    std::string tutorialRecord;
    // Runs after the scene's controllers are built, before the level is: for systems the level's start needs.
    std::function<void()> beforeLevel;
};

class MergeFixture : public ::testing::Test
{
protected:
    void SetUp() override { StartEngine(); }
    void TearDown() override { StopEngine(); }

    void StartEngine()
    {
        engine = std::make_unique<engine::Engine>();
        engine->GetSystem<engine::InputSystem>();
        engine->GetSystem<engine::EventSystem>();
        engine->GetSystem<engine::PhysicsWorld>();
        engine->GetSystem<engine::RoutineRunner>();
        engine->GetSystem<engine::TweenManager>();
        bridge = std::make_unique<engine::UiPointerBridge>(*engine);
        engine::EventLog::CaptureInMemory(true);
        VelStats::PlayerStats::SetPreferenceStore(*engine, &store);
        Talvex::Merge::RegisterMergeTemplates(engine->Prefabs(), Config());
    }
    void StopEngine()
    {
        if (!engine) return;
        engine->Shutdown();
        bridge.reset();
        engine.reset();
    }
    // The process ends (pending routines and tweens die with it) and a new one starts on the same store.
    void Relaunch()
    {
        StopEngine();
        StartEngine();
    }

    // The process is killed: what its shutdown would still save of the board never reaches the store.
    void Kill()
    {
        const std::string key(Talvex::Persistence::StatKeys::NodeSaveData);
        const bool had = store.HasKey(key);
        const std::string kept = store.GetString(key);
        StopEngine();
        if (had)
            store.SetString(key, kept);
        else
            store.DeleteKey(key);
        StartEngine();
    }

    engine::Scene& Scene() { return engine->GetScene(); }

    // Builds the scene and runs one frame, so the board has started (and built itself from the record).
    GridController& BuildScene(const SceneOptions& options = {})
    {
        using namespace Talvex;
        if (!options.boardText.empty()) store.SetString(Persistence::StatKeys::NodeSaveData, options.boardText);
        store.SetInt(Persistence::StatKeys::PlayerLevel, options.playerLevel);
        if (options.mergeTutorialDone)
            store.SetString(Persistence::StatKeys::TutorialSaveData,
                            R"({"Sequences":[{"Id":3,"IsCompleted":true,"ActiveStepIndex":0}]})");
        else if (!options.tutorialRecord.empty())
            store.SetString(Persistence::StatKeys::TutorialSaveData, options.tutorialRecord);
        else
            store.DeleteKey(Persistence::StatKeys::TutorialSaveData);
        VelStats::PlayerStats::Initialize(PlayerData::Stats());
        {
            engine::Scene::BuildScope scope(Scene());
            Scene().CreateGameObject("StateController").AddComponent<Game::StateController>();
            if (options.withGameController)
                Scene().CreateGameObject("GameController").AddComponent<Game::GameController>();
            Scene().CreateGameObject("InLevelController").AddComponent<Game::InLevelController>();
            Runner::InputController::CreateCatcher(Scene());
            // The shipped upgrade tables, with the Slot coefficients of the case.
            Merge::UpgradeConfig upgradeConfig;
            std::string error;
            EXPECT_TRUE(
                Merge::LoadUpgradeConfig(std::string(MR_SOURCE_DATA_DIR) + "/upgrades.json", upgradeConfig, error))
                << error;
            std::vector<Merge::UpgradeStat> rows;
            for (float coef : options.slotCoefs)
                rows.push_back({100.0f, coef});
            upgradeConfig.upgradeDictionary.Set(Merge::UpgradeType::Slot, rows);
            Merge::BuildUpgradeContainer(Scene(), upgradeConfig);
            Talvex::Merge::BuildWeaponData(Scene(), Config());
            if (options.withPanel) {
                panel = &Talvex::Merge::BuildMergePanel(Scene(), Config());
                panel->subscribeSequenceCompleted = options.subscribeSequenceCompleted;
            }
        }
        if (options.beforeLevel) options.beforeLevel();
        engine::GameObject* level = nullptr;
        {
            engine::Scene::BuildScope scope(Scene());
            level = &Scene().CreateGameObject("Level");
            levelBehaviour = &level->AddComponent<Game::LevelBehaviour>();
            GridController& grid = Talvex::Merge::BuildMergeBoard(*level, Config());
            Talvex::Merge::BuildMergeCamera(grid.GetGameObject(), Config());
        }
        levelRoot = level;
        levelBehaviour->Initialize();
        Frames(1);
        GridController* grid = GridController::Instance();
        EXPECT_NE(grid, nullptr);
        return *grid;
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            engine->Frame(1.0 / 60.0);
    }
    void Seconds(double s) { Frames(int(s * 60.0 + 0.5)); }

    GridController& Grid() { return *GridController::Instance(); }
    MouseController& Mouse() { return *MouseController::Instance(); }
    PlaceableNode& Node(int id) { return *Grid().GetNodeByID(id); }
    // The level of the item on the node, 0 when empty.
    int LevelAt(int id)
    {
        PlaceableItem* item = Node(id).GetPlaceableItem();
        return item ? item->PartLevel() : 0;
    }
    // Node id -> level, for every node holding an item.
    std::map<int, int> Board()
    {
        std::map<int, int> out;
        for (int id = 0; id < Grid().AssemblySlotCount() + Grid().ExtraSlotCount(); ++id)
            if (int level = LevelAt(id)) out[id] = level;
        return out;
    }
    // The record as saved in the stat store.
    std::map<int, int> SavedBoard()
    {
        std::map<int, int> out;
        for (const auto& [id, level] : PlayerData::Instance().NodeSaveData().ItemLevelsInSlots)
            out[id] = level;
        return out;
    }
    // The record's text in the stat registry (what the next save writes).
    std::string SavedStat() const
    {
        return VelStats::PlayerStats::Get<std::string>(Talvex::Persistence::StatKeys::NodeSaveData);
    }
    // The record's text in the preference store (what survives the process).
    std::string StoredBoardText() const { return store.GetString(Talvex::Persistence::StatKeys::NodeSaveData); }

    engine::Vector3 ScreenOf(int id)
    {
        const engine::Vector3 p = engine::Camera::Main()->WorldToScreenPoint(Node(id).GetTransform().Position());
        return {p.x, p.y, 0.0f};
    }
    // A drop lands at the finger plus the drag offset.
    engine::Vector3 FingerFor(int id) { return ScreenOf(id) - Mouse().DragOffset(); }

    // The board operations straight through the controller's handlers (no pointer path).
    void DropDrag(int from, int to)
    {
        Mouse().OnDragBegin(ScreenOf(from));
        Mouse().OnDragging(FingerFor(to));
        Mouse().OnDragEnd(FingerFor(to));
    }

    int CountEvents(const std::string& type) const
    {
        const std::string& log = engine::EventLog::Captured();
        const std::string needle = "\"type\":\"" + type + "\"";
        int n = 0;
        for (std::size_t pos = log.find(needle); pos != std::string::npos; pos = log.find(needle, pos + 1))
            ++n;
        return n;
    }

    engine::PreferenceStore store;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::UiPointerBridge> bridge;
    engine::GameObject* levelRoot = nullptr;
    Talvex::Game::LevelBehaviour* levelBehaviour = nullptr;
    Talvex::Merge::MergePanel* panel = nullptr;
};

} // namespace MergeTest

// Shared fixture of the player tests: an engine with routines, tweens, physics and UI events, the stat store in
// memory, the shipped runner, player, merge and upgrade data, and a level as the game builds it: the merge board,
// the runner at z = 10 on a floor with its column (element templates of levels 0 to 5 in the pool), its weapon and
// the level camera. Frames are 1/60 s.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Screen.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "game/flow/LevelBehaviour.h"
#include "game/flow/StateController.h"
#include "game/merge/GridController.h"
#include "game/merge/MergeBuilders.h"
#include "game/merge/MergeConfig.h"
#include "game/merge/model/UpgradeConfig.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/velstats/PlayerStats.h"
#include "game/player/CameraTransitionController.h"
#include "game/player/PlayerBuilders.h"
#include "game/player/PlayerConfig.h"
#include "game/player/PlayerController.h"
#include "game/runner/InputController.h"
#include "game/runner/PlayerMovementController.h"
#include "game/runner/RunnerBuilders.h"
#include "game/runner/RunnerConfig.h"
#include "game/shooting/ManualAttackController.h"
#include "game/shooting/ManualQueueController.h"
#include "game/shooting/ObjectPool.h"
#include "game/shooting/ShootingBuilders.h"
#include "game/signals/RunEvents.h"
#include "game/utilities/SoundController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace playertest {

using Talvex::Runner::PlayerController;

// Gives the player tests a running engine and a complete level to act on. The constructor prepares
// the engine and loads the data, SetUp stops the test if loading failed, and BuildLevel creates
// the scene and fills the pointers that the other helpers read. A test therefore calls BuildLevel
// first, then StartRun, and moves time on with Frames or Seconds, since nothing advances by
// itself. Results are read back from the components or from the event log captured in memory.
inline constexpr float RunnerStartZ = 10.0f;

class PlayerTest : public ::testing::Test
{
protected:
    static constexpr double FrameTime = 1.0 / 60.0;

    // The outcome of loading is only stored here, because a fatal GoogleTest assertion cannot be
    // used in a constructor; SetUp reports it.
    PlayerTest()
    {
        // The screen size is static state, so the destructor resets it for the tests that follow.
        // It also fixes the 9:16 aspect that viewport checks depend on.
        engine::Screen::SetSize(540, 960);
        eng.GetSystem<engine::RoutineRunner>();
        eng.GetSystem<engine::TweenManager>();
        eng.GetSystem<engine::PhysicsWorld>();
        eng.GetSystem<engine::EventSystem>();
        engine::EventLog::CaptureInMemory(true);
        VelStats::PlayerStats::SetPreferenceStore(eng, &store);
        const std::string data = MR_SOURCE_DATA_DIR;
        std::string error;
        // The && chain stops at the first file that fails, so `error` still holds that file's
        // message.
        loaded = Talvex::Runner::LoadRunnerConfig(data + "/runner.json", runnerConfig, error) &&
                 Talvex::Runner::LoadPlayerConfig(data + "/player.json", playerConfig, error) &&
                 Talvex::Merge::LoadMergeConfig(data + "/merge.json", mergeConfig, error) &&
                 Talvex::Merge::LoadUpgradeConfig(data + "/upgrades.json", upgradeConfig, error);
        loadError = error;
    }
    ~PlayerTest() override
    {
        // Shut down in the destructor body, while the store and the configs are still alive;
        // members are destroyed only after it.
        eng.Shutdown();
        engine::Screen::ResetSize();
    }
    void SetUp() override { ASSERT_TRUE(loaded) << loadError; }

    engine::Scene& GetScene() { return eng.GetScene(); }
    Talvex::Persistence::PlayerData& Data() { return Talvex::Persistence::PlayerData::Instance(); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            eng.Frame(FrameTime);
    }
    // Adding 0.5 rounds to the nearest whole frame, so 0.3 s gives 18 frames even if the division
    // lands just under 18. Spans below half a frame, such as 0.005 s, run no frame.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / FrameTime + 0.5)); }

    // The level, started. hook: the player's tutorial hook (empty: no tutorial system in the scene).
    void BuildLevel(std::function<engine::Subscription(PlayerController::SequenceHandler)> hook = {})
    {
        using namespace Talvex;
        // Happens here and not in the constructor, so what a test wrote to `store` beforehand,
        // such as a tutorial record, is already in place.
        VelStats::PlayerStats::Initialize(Persistence::PlayerData::Stats());
        engine::Scene& scene = GetScene();
        Merge::RegisterMergeTemplates(eng.Prefabs(), mergeConfig);
        std::vector<Shooting::Pool> pools;
        for (int bulletLevel = 0; bulletLevel <= 5; ++bulletLevel) {
            const std::string name = Shooting::QueueElementTemplateName(bulletLevel);
            // The level is captured by value because the template function can be run after this
            // loop iteration has ended.
            eng.Prefabs().Register(name, [bulletLevel](engine::GameObject& root) {
                Shooting::QueueElementSetup setup;
                setup.level = bulletLevel;
                setup.offsets.downOffset = 0.5f;
                Shooting::FillQueueElement(root, setup);
            });
            // Queue element pools go by their template's own name, unlike the bullet pool below,
            // whose name and template differ.
            pools.push_back({name, name, 12});
        }
        eng.Prefabs().Register("PlayerBulletTemplate", [](engine::GameObject& root) {
            Shooting::FillProjectile(root, {Shooting::ProjectileKind::Player, 0.15f});
        });
        pools.push_back({"PlayerBullet", "PlayerBulletTemplate", 8});
        {
            // Objects made within a BuildScope wake when it closes, so they can be configured
            // first. This scope closes before the next one opens, which has the shared services
            // awake before the level's objects are created.
            engine::Scene::BuildScope scope(scene);
            scene.CreateGameObject("StateController").AddComponent<Game::StateController>();
            engine::GameObject& sound = scene.CreateGameObject("SoundController");
            sounds = &sound.AddComponent<Utilities::SoundController>();
            Merge::BuildUpgradeContainer(scene, upgradeConfig);
            Merge::BuildWeaponData(scene, mergeConfig);
            Runner::BuildMovementTuning(scene, runnerConfig);
            Runner::BuildLevelExperienceController(scene, runnerConfig);
            Runner::InputController::CreateCatcher(scene);
            // The pool list is handed over before the pool wakes; `pools` must not be used after
            // this move.
            scene.CreateGameObject("ObjectPool").AddComponent<Shooting::ObjectPool>().pools = std::move(pools);
            engine::GameObject& ground = scene.CreateGameObject("Ground");
            // With a height of 1 centred at -0.5, the top of the floor lies at y = 0, where the
            // runner is placed. Along z it reaches from -100 to 300, so it also lies under the
            // board behind the start.
            ground.GetTransform().SetPosition({0.0f, -0.5f, 100.0f});
            ground.AddComponent<engine::BoxCollider>().SetSize({40.0f, 1.0f, 400.0f});
        }
        {
            engine::Scene::BuildScope scope(scene);
            level = &scene.CreateGameObject("Level");
            levelBehaviour = &level->AddComponent<Game::LevelBehaviour>();
            board = &Merge::BuildMergeBoard(*level, mergeConfig);
            runner = &Runner::BuildRunner(scene, runnerConfig, &level->GetTransform(), {0.0f, 0.0f, RunnerStartZ});
            // A child of the runner, so the column hanging from it travels along.
            engine::GameObject& anchor = scene.CreateGameObject("QueueAnchor", &runner->GetTransform());
            anchor.GetTransform().SetLocalPosition({0.0f, 1.2f, 0.6f});
            // The queue comes before the weapon and the player, as both are given a pointer to it.
            queue = &runner->AddComponent<Shooting::ManualQueueController>();
            queue->SetParentTransform(&anchor.GetTransform());
            engine::GameObject& end = scene.CreateGameObject("AnimationEnd", &runner->GetTransform());
            engine::GameObject& spawn = scene.CreateGameObject("BulletSpawn", &runner->GetTransform());
            weapon = &runner->AddComponent<Shooting::ManualAttackController>();
            weapon->SetQueueController(queue);
            weapon->Configure(&end.GetTransform(), &spawn.GetTransform(), &runner->GetTransform(), nullptr,
                              engine::Ease::OutQuad);
            player = &Runner::FillPlayer(*runner, playerConfig, queue, {weapon});
            // Set while the scope is still open, so the player has its hook, or an empty one, by
            // the time it wakes.
            player->subscribeSequenceCompleted = std::move(hook);
            cameras = &Runner::BuildRunnerCameras(*level, runner->GetTransform(), playerConfig);
        }
        // Called once the scope has closed and the components are awake. The two frames after it
        // let the level settle, with the run still not started.
        levelBehaviour->Initialize();
        Frames(2);
    }
    // Needs a built level to have an effect. Without a tutorial hook the runner still stands for
    // about 1 s after this, so tests that need it moving wait a little longer.
    void StartRun() { Talvex::Signals::RunEvents::GameStarted.Invoke(); }
    // A trigger box tagged `tag` across the lane at z, one unit deep.
    engine::GameObject& TriggerAt(const char* name, const char* tag, float z)
    {
        // The scope ends on return, so the box is tagged and sized before it wakes, but the
        // returned object is already awake. A caller whose added component needs configuring first
        // opens its own scope, as GateAt does.
        engine::Scene::BuildScope scope(GetScene());
        engine::GameObject& object = GetScene().CreateGameObject(name, &level->GetTransform());
        object.SetTag(tag);
        object.GetTransform().SetPosition({0.0f, 1.0f, z});
        auto& box = object.AddComponent<engine::BoxCollider>();
        // Full sizes: the box covers x from -5 to 5, y from 0 to 2 and half a unit either side of
        // z. Placed at RunnerZ() + 2, its near face is 1.5 ahead of the runner's position.
        box.SetSize({10.0f, 2.0f, 1.0f});
        box.SetIsTrigger(true);
        return object;
    }
    float RunnerZ() const { return runner->GetTransform().Position().z; }
    bool IsMoving() const
    {
        return runner->GetComponent<Talvex::Runner::PlayerMovementController>()->IsMovementActive();
    }
    static int CountEvents(const std::string& type)
    {
        const std::string& log = engine::EventLog::Captured();
        // The closing quote is part of the needle, so a type that merely begins with `type` is not
        // counted.
        const std::string needle = "\"type\":\"" + type + "\"";
        int n = 0;
        // Counts over the whole captured log, not from the last check, so an expected count covers
        // everything logged so far.
        for (std::size_t pos = log.find(needle); pos != std::string::npos; pos = log.find(needle, pos + 1))
            ++n;
        return n;
    }

    engine::PreferenceStore store; // outlives the engine that saves into it
    // Declared before the configs, so it is destroyed after them; the explicit Shutdown is what
    // ends its work while they still exist.
    engine::Engine eng;
    Talvex::Runner::RunnerConfig runnerConfig;
    Talvex::Runner::PlayerConfig playerConfig;
    Talvex::Merge::MergeConfig mergeConfig;
    Talvex::Merge::UpgradeConfig upgradeConfig;
    bool loaded = false;
    std::string loadError;

    // These pointers are borrowed from the scene and null until BuildLevel has run, so RunnerZ,
    // IsMoving and TriggerAt must not be called earlier.
    engine::GameObject* level = nullptr;
    Talvex::Game::LevelBehaviour* levelBehaviour = nullptr;
    Talvex::Merge::GridController* board = nullptr;
    engine::GameObject* runner = nullptr;
    Talvex::Shooting::ManualQueueController* queue = nullptr;
    Talvex::Shooting::ManualAttackController* weapon = nullptr;
    PlayerController* player = nullptr;
    Talvex::Runner::CameraTransitionController* cameras = nullptr;
    Talvex::Utilities::SoundController* sounds = nullptr;
};

} // namespace playertest

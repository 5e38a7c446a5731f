// Shared fixture of the runner tests: an engine with routines, physics and UI events, the stat store in memory,
// the shipped runner data, and helpers to run frames of 1/60 s.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Screen.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/velstats/PlayerStats.h"
#include "game/runner/RunnerConfig.h"

#include <gtest/gtest.h>

#include <string>

namespace runnertest {

class RunnerTest : public ::testing::Test
{
protected:
    static constexpr double FrameTime = 1.0 / 60.0;

    RunnerTest()
    {
        engine::Screen::SetSize(540, 960);
        eng.GetSystem<engine::RoutineRunner>();
        eng.GetSystem<engine::TweenManager>();
        eng.GetSystem<engine::PhysicsWorld>();
        eng.GetSystem<engine::EventSystem>();
        VelStats::PlayerStats::SetPreferenceStore(eng, &store);
        VelStats::PlayerStats::Initialize(Talvex::Persistence::PlayerData::Stats());
        std::string error;
        loaded = Talvex::Runner::LoadRunnerConfig(std::string(MR_SOURCE_DATA_DIR) + "/runner.json", config, error);
        loadError = error;
    }
    ~RunnerTest() override
    {
        eng.Shutdown();
        engine::Screen::ResetSize();
    }
    void SetUp() override { ASSERT_TRUE(loaded) << loadError; }

    engine::Scene& GetScene() { return eng.GetScene(); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            eng.Frame(FrameTime);
    }
    // A wide flat floor whose top is at y = 0.
    engine::GameObject& Ground()
    {
        engine::GameObject& ground = GetScene().CreateGameObject("Ground");
        ground.GetTransform().SetPosition({0.0f, -0.5f, 100.0f});
        ground.AddComponent<engine::BoxCollider>().SetSize({40.0f, 1.0f, 400.0f});
        return ground;
    }

    // Declared before the engine: the stat store must outlive everything that saves into it.
    engine::PreferenceStore store;
    engine::Engine eng;
    Talvex::Runner::RunnerConfig config;
    bool loaded = false;
    std::string loadError;
};

} // namespace runnertest

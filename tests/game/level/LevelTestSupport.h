// Shared fixture of the level obstacle tests: an engine with routines, tweens and physics, the stat store in memory,
// the event log captured, and frames of 1/60 s.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/tween/TweenManager.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/velstats/PlayerStats.h"

#include <gtest/gtest.h>

#include <string>

namespace leveltest {

class LevelTest : public ::testing::Test
{
protected:
    static constexpr double FrameTime = 1.0 / 60.0;

    LevelTest()
    {
        eng.GetSystem<engine::RoutineRunner>();
        eng.GetSystem<engine::TweenManager>();
        eng.GetSystem<engine::PhysicsWorld>();
        VelStats::PlayerStats::SetPreferenceStore(eng, &store);
        VelStats::PlayerStats::Initialize(Talvex::Persistence::PlayerData::Stats());
        engine::EventLog::CaptureInMemory(true);
    }
    ~LevelTest() override { eng.Shutdown(); }

    engine::Scene& GetScene() { return eng.GetScene(); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            eng.Frame(FrameTime);
    }
    engine::GameObject& Object(const std::string& name, engine::Vector3 position = {})
    {
        engine::GameObject& o = GetScene().CreateGameObject(name);
        o.GetTransform().SetPosition(position);
        return o;
    }
    static std::string Log() { return engine::EventLog::Captured(); }

    // Declared before the engine: the stat store must outlive everything that saves into it.
    engine::PreferenceStore store;
    engine::Engine eng;
};

} // namespace leveltest

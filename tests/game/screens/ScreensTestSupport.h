// A scene with routines, tweens and the stat store on memory, for the currency display pieces.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/tween/TweenManager.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/velstats/PlayerStats.h"

#include <gtest/gtest.h>

namespace screens_test {

using Talvex::Persistence::PlayerData;

class ScreensFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        eng.GetSystem<engine::RoutineRunner>();
        eng.GetSystem<engine::TweenManager>();
        VelStats::PlayerStats::SetPreferenceStore(eng, &store);
    }
    void TearDown() override { eng.Shutdown(); }

    void Initialize() { VelStats::PlayerStats::Initialize(PlayerData::Stats()); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            eng.Frame(1.0 / 60.0);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    static PlayerData& Player() { return PlayerData::Instance(); }

    engine::PreferenceStore store; // outlives the engine that saves into it
    engine::Engine eng;
};

} // namespace screens_test

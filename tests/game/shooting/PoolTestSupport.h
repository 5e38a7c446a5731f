// Shared fixture of the pool and effect tests: an engine with routines and tweens, two plain templates and a pool
// object configured with them, and frames of 1/60 s.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/tween/TweenManager.h"
#include "game/shooting/ObjectPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pooltest {

// Counts how often a copy was switched on, to tell a reused copy from a new one.
class Enables final : public engine::Behaviour
{
public:
    int count = 0;

private:
    void OnEnable() override { ++count; }
};

class PoolTest : public ::testing::Test
{
protected:
    static constexpr double FrameTime = 1.0 / 60.0;

    PoolTest()
    {
        eng.GetSystem<engine::RoutineRunner>();
        eng.GetSystem<engine::TweenManager>();
        eng.Prefabs().Register("BulletTemplate", [](engine::GameObject& root) {
            root.AddComponent<Enables>();
            GetSceneOf(root).CreateGameObject("Model", &root.GetTransform());
        });
        eng.Prefabs().Register("EffectTemplate", [](engine::GameObject& root) { root.AddComponent<Enables>(); });
    }
    ~PoolTest() override { eng.Shutdown(); }

    static engine::Scene& GetSceneOf(engine::GameObject& o) { return o.GetScene(); }
    engine::Scene& GetScene() { return eng.GetScene(); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            eng.Frame(FrameTime);
    }
    // The pool object with the given pools, started.
    Talvex::Shooting::ObjectPool& MakePool(std::vector<Talvex::Shooting::Pool> pools)
    {
        engine::GameObject& object = GetScene().CreateGameObject("ObjectPool");
        auto& pool = object.AddComponent<Talvex::Shooting::ObjectPool>();
        pool.pools = std::move(pools);
        Frames(1);
        return pool;
    }
    Talvex::Shooting::ObjectPool& BulletPool(int size)
    {
        return MakePool({{"Bullet", "BulletTemplate", size}, {"Effect", "EffectTemplate", 2}});
    }
    int ActiveCopies(Talvex::Shooting::ObjectPool& pool, const std::string& tag)
    {
        int n = 0;
        for (engine::GameObject* copy : pool.RingOf(tag))
            if (copy->ActiveSelf()) ++n;
        return n;
    }

    engine::Engine eng;
};

} // namespace pooltest

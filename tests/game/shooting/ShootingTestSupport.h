// Shared fixture of the column and attack tests: an engine with physics, the templates of column elements of
// levels 0 to 5 (all 0.5 apart downwards; fired by the weapon unless a test picks self-firing ones), the two
// projectiles and a pool object holding them, a runner with the column's anchor, and frames of 1/60 s.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/EventLog.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/tween/TweenManager.h"
#include "game/shooting/ObjectPool.h"
#include "game/shooting/ShootingBuilders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shootingtest {

inline constexpr float DownOffset = 0.5f;
inline constexpr int MaxTemplateLevel = 5;

class ShootingTest : public ::testing::Test
{
protected:
    static constexpr double FrameTime = 1.0 / 60.0;

    explicit ShootingTest(Talvex::Shooting::QueueElementKind kind = Talvex::Shooting::QueueElementKind::Manual)
    {
        eng.GetSystem<engine::RoutineRunner>();
        eng.GetSystem<engine::TweenManager>();
        eng.GetSystem<engine::PhysicsWorld>();
        engine::EventLog::CaptureInMemory(true);
        std::vector<Talvex::Shooting::Pool> pools;
        for (int level = 0; level <= MaxTemplateLevel; ++level) {
            const std::string name = Talvex::Shooting::QueueElementTemplateName(level);
            eng.Prefabs().Register(name, [level, kind](engine::GameObject& root) {
                Talvex::Shooting::QueueElementSetup setup;
                setup.level = level;
                setup.kind = kind;
                setup.offsets.downOffset = DownOffset;
                Talvex::Shooting::FillQueueElement(root, setup);
            });
            pools.push_back({name, name, 4});
        }
        eng.Prefabs().Register("PlayerBulletTemplate", [](engine::GameObject& root) {
            Talvex::Shooting::FillProjectile(root, {Talvex::Shooting::ProjectileKind::Player, 0.15f});
        });
        eng.Prefabs().Register("EnemyBulletTemplate", [](engine::GameObject& root) {
            Talvex::Shooting::FillProjectile(root, {Talvex::Shooting::ProjectileKind::Enemy, 0.15f});
        });
        pools.push_back({"PlayerBullet", "PlayerBulletTemplate", 8});
        pools.push_back({"EnemyBullet", "EnemyBulletTemplate", 2});
        engine::GameObject& poolObject = GetScene().CreateGameObject("ObjectPool");
        pool = &poolObject.AddComponent<Talvex::Shooting::ObjectPool>();
        pool->pools = std::move(pools);
        runner = &GetScene().CreateGameObject("Runner");
        anchor = &GetScene().CreateGameObject("QueueAnchor", &runner->GetTransform());
        Frames(1);
    }
    ~ShootingTest() override { eng.Shutdown(); }

    engine::Scene& GetScene() { return eng.GetScene(); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            eng.Frame(FrameTime);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / FrameTime + 0.5)); }
    // The column controller of type Q on the runner, fed with the anchor.
    template <class Q> Q& MakeQueue()
    {
        Q& queue = runner->AddComponent<Q>();
        queue.SetParentTransform(&anchor->GetTransform());
        return queue;
    }

    engine::Engine eng;
    Talvex::Shooting::ObjectPool* pool = nullptr;
    engine::GameObject* runner = nullptr;
    engine::GameObject* anchor = nullptr;
};

} // namespace shootingtest

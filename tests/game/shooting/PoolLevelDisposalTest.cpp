// A level disposed while pooled copies ride a tween under it, show an effect on it or fly over it: flow's disposal
// stops the tweens, the pool takes every copy back, and the level object goes without taking a copy with it.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/flow/LevelController.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/velstats/PlayerStats.h"
#include "game/shooting/ObjectPool.h"
#include "game/shooting/VFXSpawner.h"

#include <gtest/gtest.h>

namespace {

using Talvex::Shooting::ObjectPool;

class PoolLevelDisposalTest : public ::testing::Test
{
protected:
    PoolLevelDisposalTest()
    {
        eng.GetSystem<engine::RoutineRunner>();
        eng.GetSystem<engine::TweenManager>();
        VelStats::PlayerStats::SetPreferenceStore(eng, &store);
        VelStats::PlayerStats::Initialize(Talvex::Persistence::PlayerData::Stats());
        eng.Prefabs().Register("CollectableTemplate", [](engine::GameObject&) {});
        eng.Prefabs().Register("EffectTemplate", [](engine::GameObject&) {});
        // A level with a conveyor belt to ride on.
        eng.Prefabs().Register("Levels/Level_Runner_1", [](engine::GameObject& root) {
            root.GetScene().CreateGameObject("Belt", &root.GetTransform());
        });
        engine::GameObject& poolObject = eng.GetScene().CreateGameObject("ObjectPool");
        pool = &poolObject.AddComponent<ObjectPool>();
        pool->pools = {{"Collectable", "CollectableTemplate", 2}, {"GateHitVFX", "EffectTemplate", 1}};
        levels = &eng.GetScene().CreateGameObject("LevelController").AddComponent<Talvex::Game::LevelController>();
        levels->_levelList = {"Runner_1"};
        Frames(1);
    }
    ~PoolLevelDisposalTest() override { eng.Shutdown(); }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            eng.Frame(1.0 / 60.0);
    }
    int ActivePooledCopies()
    {
        int n = 0;
        for (const char* tag : {"Collectable", "GateHitVFX"})
            for (engine::GameObject* copy : pool->RingOf(tag))
                if (copy->ActiveSelf()) ++n;
        return n;
    }

    // Declared before the engine: the stat store must outlive everything that saves into it.
    engine::PreferenceStore store;
    engine::Engine eng;
    ObjectPool* pool = nullptr;
    Talvex::Game::LevelController* levels = nullptr;
};

TEST_F(PoolLevelDisposalTest, DisposeDuringABeltRideLeavesNoActivePooledCopy)
{
    ASSERT_NE(levels->CurrentLevel(), nullptr);
    engine::Transform* belt = levels->CurrentLevel()->GetTransform().Find("Belt");
    ASSERT_NE(belt, nullptr);
    engine::Ref<engine::GameObject> riding = pool->SpawnFromPool("Collectable", *belt);
    engine::Tweens::LocalMove(riding->GetTransform(), engine::Vector3{0, 0, 20}, 2.0f);
    engine::Ref<engine::GameObject> flying =
        pool->SpawnFromPool("Collectable", engine::Vector3{0, 1, 5}, engine::Quaternion::Identity());
    engine::Ref<engine::GameObject> effect =
        Talvex::Shooting::VFXSpawner::SpawnVFX("GateHitVFX", *belt, engine::Vector3{}, 1.0f);
    Frames(10);
    ASSERT_EQ(ActivePooledCopies(), 3);

    levels->Dispose();
    Frames(1);

    EXPECT_EQ(ActivePooledCopies(), 0);
    for (const auto& copy : {riding, flying, effect}) {
        ASSERT_TRUE(copy) << "a pooled copy went with the level";
        EXPECT_EQ(copy->GetTransform().Parent(), &pool->GetTransform());
    }
    EXPECT_FALSE(engine::Tweens::IsTweening(engine::Ref<engine::Object>(&riding->GetTransform())));

    // The next level gets the same copies back; nothing new is made.
    levels->LoadLevel(1);
    engine::Transform* nextBelt = levels->CurrentLevel()->GetTransform().Find("Belt");
    engine::GameObject* reused = pool->SpawnFromPool("Collectable", *nextBelt);
    EXPECT_TRUE(reused == riding.Get() || reused == flying.Get());
    EXPECT_EQ(pool->CopyCount("Collectable"), 2u);
}

} // namespace

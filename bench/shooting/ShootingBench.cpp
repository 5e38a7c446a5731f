// Cost of the run's shooting: frames of the runner's weapon firing steadily through its column, and frames with
// 1,000 and 2,000 projectiles in flight; each reports the heap allocations made while frames run (the steady state
// must make none) and how many copies the pools hold at the end.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/tween/TweenManager.h"
#include "game/shooting/BulletShooter.h"
#include "game/shooting/DamagingProjectileBehavior.h"
#include "game/shooting/ManualAttackController.h"
#include "game/shooting/ManualQueueController.h"
#include "game/shooting/ObjectPool.h"
#include "game/shooting/ShootingBuilders.h"
#include "game/shooting/ShotTally.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace engine;
using namespace Talvex::Shooting;

constexpr double kFrame = 1.0 / 60.0;

// An engine with the shooting's templates and a pool holding `bullets` projectiles and 8 copies per element level.
struct ShootingScene
{
    explicit ShootingScene(int bullets)
    {
        eng.GetSystem<RoutineRunner>();
        eng.GetSystem<TweenManager>();
        eng.GetSystem<PhysicsWorld>();
        std::vector<Pool> pools;
        for (int level = 1; level <= 3; ++level) {
            const std::string name = QueueElementTemplateName(level);
            eng.Prefabs().Register(name, [level](GameObject& root) {
                QueueElementSetup setup;
                setup.level = level;
                setup.offsets.downOffset = 0.5f;
                FillQueueElement(root, setup);
            });
            pools.push_back({name, name, 8});
        }
        eng.Prefabs().Register("PlayerBulletTemplate", [](GameObject& root) {
            FillProjectile(root, {ProjectileKind::Player, 0.15f});
        });
        pools.push_back({"PlayerBullet", "PlayerBulletTemplate", bullets});
        pool = &eng.GetScene().CreateGameObject("ObjectPool").AddComponent<ObjectPool>();
        pool->pools = std::move(pools);
        eng.Frame(kFrame);
    }
    ~ShootingScene() { eng.Shutdown(); }

    Engine eng;
    ObjectPool* pool = nullptr;
};

void Report(benchmark::State& state, long long allocations, const ShootingScene& scene)
{
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
    state.counters["bullet_copies"] = double(scene.pool->CopyCount("PlayerBullet"));
    state.counters["element_copies"] =
        double(scene.pool->CopyCount(QueueElementTemplateName(1)) + scene.pool->CopyCount(QueueElementTemplateName(2)) +
               scene.pool->CopyCount(QueueElementTemplateName(3)));
}

// The runner's weapon over a column of eight elements at the given fire rate, range 30. The column's elements stay
// busy in their rings all run while the weapon's copies come and go among them.
void BM_WeaponSteadyFire(benchmark::State& state)
{
    ShootingScene scene(64);
    Scene& s = scene.eng.GetScene();
    GameObject& runner = s.CreateGameObject("Runner");
    GameObject& anchor = s.CreateGameObject("Anchor", &runner.GetTransform());
    GameObject& end = s.CreateGameObject("AnimationEnd", &runner.GetTransform());
    end.GetTransform().SetLocalPosition({0.0f, 0.0f, 1.0f});
    GameObject& spawn = s.CreateGameObject("BulletSpawn", &runner.GetTransform());
    spawn.GetTransform().SetLocalPosition({0.0f, 1.0f, 2.0f});
    auto& queue = runner.AddComponent<ManualQueueController>();
    queue.SetParentTransform(&anchor.GetTransform());
    queue.SpawnElementsWithLevels({1, 2, 3, 1, 2, 3, 1, 2});
    auto& weapon = runner.AddComponent<ManualAttackController>();
    weapon.Configure(&end.GetTransform(), &spawn.GetTransform(), nullptr, nullptr, Ease::OutQuad);
    weapon.SetQueueController(&queue);
    weapon.SetAttackSpeed(static_cast<float>(state.range(0)));
    weapon.SetRange(30.0f);
    scene.eng.Frame(kFrame);
    weapon.SetAttackingActive(true);
    for (int i = 0; i < 600; ++i)
        scene.eng.Frame(kFrame); // ten seconds: the pools reach their working size
    const std::int64_t shotsBefore = scene.eng.GetSystem<ShotTally>().Total();
    const long long before = mr::AllocationCount();
    for (auto _ : state)
        scene.eng.Frame(kFrame);
    const long long allocations = mr::AllocationCount() - before;
    Report(state, allocations, scene);
    state.counters["shots_per_frame"] =
        double(scene.eng.GetSystem<ShotTally>().Total() - shotsBefore) / double(state.iterations());
}
BENCHMARK(BM_WeaponSteadyFire)->Arg(2)->Arg(10)->Unit(benchmark::kMicrosecond);

// `bullets` shooters in a row each firing a straight shot of range 1000 whenever its last one landed: that many
// projectiles always in flight.
void BM_ProjectilesInFlight(benchmark::State& state)
{
    const int bullets = static_cast<int>(state.range(0));
    ShootingScene scene(bullets + 16);
    Scene& s = scene.eng.GetScene();
    std::vector<BulletShooter> shooters;
    std::vector<Ref<DamagingProjectileBehavior>> inFlight(static_cast<std::size_t>(bullets));
    shooters.reserve(static_cast<std::size_t>(bullets));
    for (int i = 0; i < bullets; ++i) {
        GameObject& o = s.CreateGameObject("Shooter");
        o.GetTransform().SetPosition({float(i % 40) * 0.5f - 10.0f, 1.0f, float(i / 40) * 0.5f});
        shooters.emplace_back("PlayerBullet", 1.0f, 1000.0f, &o.GetTransform());
    }
    auto refill = [&] {
        for (std::size_t i = 0; i < shooters.size(); ++i) {
            DamagingProjectileBehavior* b = inFlight[i].Get();
            if (!b || !b->GetGameObject().ActiveSelf()) inFlight[i] = shooters[i].Shoot();
        }
    };
    refill();
    for (int i = 0; i < 10; ++i)
        scene.eng.Frame(kFrame);
    const long long before = mr::AllocationCount();
    for (auto _ : state) {
        refill();
        scene.eng.Frame(kFrame);
    }
    const long long allocations = mr::AllocationCount() - before;
    Report(state, allocations, scene);
    state.counters["per_projectile"] = benchmark::Counter(double(state.iterations()) * bullets,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ProjectilesInFlight)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

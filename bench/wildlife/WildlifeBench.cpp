// Cost of the wildlife per frame: 100 animals patrolling or fleeing in zig-zags (with a scare controller watching
// them), and collectables riding the belt. Each reports the heap allocations made while frames run; the steady
// state must make none.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/tween/TweenManager.h"
#include "game/shooting/ObjectPool.h"
#include "game/wildlife/AnimalScareController.h"
#include "game/wildlife/BaseAnimalController.h"
#include "game/wildlife/ConveyorBeltController.h"
#include "game/wildlife/WildlifeBuilders.h"
#include "game/wildlife/WildlifeConfig.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace engine;
using namespace Talvex::Wildlife;

constexpr double kFrame = 1.0 / 60.0;

struct WildlifeScene
{
    WildlifeScene()
    {
        eng.GetSystem<RoutineRunner>();
        eng.GetSystem<TweenManager>();
        eng.GetSystem<PhysicsWorld>();
        std::string error;
        if (!LoadWildlifeConfig(std::string(MR_SOURCE_DATA_DIR) + "/wildlife.json", config, error)) std::abort();
        RegisterWildlifeTemplates(eng.Prefabs(), config);
        pool = &eng.GetScene().CreateGameObject("ObjectPool").AddComponent<Talvex::Shooting::ObjectPool>();
        pool->pools = {{"Collectable", CollectableTemplate, 64}, {"VIPCollectable", VipCollectableTemplate, 8}};
        level = &eng.GetScene().CreateGameObject("Level");
        belt = &BuildConveyorBelt(eng.GetScene(), config, &level->GetTransform(), 0.0f, 400.0f);
        eng.Frame(kFrame);
    }
    ~WildlifeScene() { eng.Shutdown(); }

    Engine eng;
    WildlifeConfig config;
    Talvex::Shooting::ObjectPool* pool = nullptr;
    GameObject* level = nullptr;
    ConveyorBeltController* belt = nullptr;
};

// 100 animals along the track, half patrolling and half fleeing (their escape countdown far away), and the scare
// controller watching them from a player that never reaches them.
void BM_AnimalsPatrollingAndFleeing(benchmark::State& state)
{
    WildlifeScene scene;
    for (AnimalKindConfig& kind : scene.config.Animals)
        kind.RunAwayBeforeEscapeTime = 1e6f;
    std::vector<Ref<BaseAnimalController>> animals;
    for (int i = 0; i < 100; ++i) {
        const char* kind = i % 2 == 0 ? "Patrolling" : "Standing";
        BaseAnimalController& a = BuildAnimal(scene.eng.GetScene(), scene.config,
                                              {kind, {float(i % 7) - 3.0f, 0.0f, 40.0f + 4.0f * float(i)}, -4.0f, 4.0f},
                                              &scene.level->GetTransform());
        animals.push_back(&a);
    }
    GameObject& player = scene.eng.GetScene().CreateGameObject("Player");
    BuildAnimalScareController(scene.eng.GetScene(), &scene.level->GetTransform(), animals, &player.GetTransform());
    scene.eng.Frame(kFrame);
    for (std::size_t i = 1; i < animals.size(); i += 2)
        animals[i]->ScareAnimal();
    for (int i = 0; i < 120; ++i)
        scene.eng.Frame(kFrame);
    const long long before = mr::AllocationCount();
    for (auto _ : state)
        scene.eng.Frame(kFrame);
    state.counters["allocs_per_frame"] = double(mr::AllocationCount() - before) / double(state.iterations());
}
BENCHMARK(BM_AnimalsPatrollingAndFleeing)->Unit(benchmark::kMicrosecond);

// Collectables riding the belt: `riders` items on their way, slowed so that no ride ends while frames are measured.
void BM_CollectablesRidingTheBelt(benchmark::State& state)
{
    WildlifeScene scene;
    const int riders = static_cast<int>(state.range(0));
    scene.belt->_itemZSpeed = 0.01f;
    std::vector<Ref<GameObject>> items;
    for (int i = 0; i < riders; ++i) {
        GameObject* item =
            scene.pool->SpawnFromPool("Collectable", Vector3{2.0f, 0.0f, float(i)}, Quaternion::Identity());
        scene.belt->MoveItemForward(item->GetTransform());
        items.push_back(item);
    }
    for (int i = 0; i < 10; ++i)
        scene.eng.Frame(kFrame);
    const long long before = mr::AllocationCount();
    for (auto _ : state)
        scene.eng.Frame(kFrame);
    state.counters["allocs_per_frame"] = double(mr::AllocationCount() - before) / double(state.iterations());
    int riding = 0;
    for (const Ref<GameObject>& item : items)
        riding += item && item->ActiveSelf() ? 1 : 0;
    state.counters["riding"] = riding;
}
BENCHMARK(BM_CollectablesRidingTheBelt)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

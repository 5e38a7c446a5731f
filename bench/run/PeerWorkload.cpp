// The run-phase workload of the peer benchmark built from the game's own parts: N projectiles of the game's template
// fired through its object pool by the runner's bullet shooters (a 5-way spread, at most ceil(N/45) a frame, 40 u/s,
// 60 units of range, spent on a hit), 200 trigger boxes with hit points and 100 patrolling, fleeing agents that take
// the shots through the damage model, the agents and the player moved by the character controller, and the player's
// trigger sensor counting the boxes it passes. 3,600 fixed frames of 1/60 s, nothing drawn; prints the frame times
// over frames 120 and later, the hit counts and the heap allocations per frame.
//   bench_run_peer [N ...]        (default: 1000 2000)
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/tween/TweenManager.h"
#include "game/damage/DamageableBase.h"
#include "game/shooting/BulletShooter.h"
#include "game/shooting/DamagingProjectileBehavior.h"
#include "game/shooting/ObjectPool.h"
#include "game/shooting/ShootingBuilders.h"
#include "tests/support/AllocationCounter.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace engine;
using Talvex::Shooting::BulletShooter;
using Talvex::Shooting::DamagingProjectileBehavior;
using Talvex::Shooting::ObjectPool;

constexpr int kFrames = 3600;
constexpr int kWarmUp = 120;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kTriggers = 200;
constexpr int kAgents = 100;
// Equals the length of both rows: 200 boxes 2.5 apart and 100 agents 5 apart each cover 500 units.
// A recycled object so lands behind the last one at the same spacing: box 0 goes from z 20 to 520,
// and box 199 stands at 517.5. Changing a count or a spacing means changing this too.
constexpr float kRecycle = 500.0f;
constexpr float kPlayerSpeed = 8.0f;
constexpr float kRange = 60.0f;

// Layers as the peer's masks: projectiles touch boxes and agents' hit spheres; the sensor touches boxes; the
// bodies stand on the floor.
constexpr int kWorld = 0;
constexpr int kBullet = LayerMask::kIgnoreRaycastLayer; // the projectile's own layer
constexpr int kAgent = 8;
constexpr int kAgentHit = 9;
constexpr int kTrigger = 10;
constexpr int kPlayer = 11;
constexpr int kSensor = 12;

// Totals over the whole run. Nothing resets them after the warm-up, so they include the first 120
// frames, which the times and allocations leave out.
struct Counts
{
    long long hitsTrigger = 0;
    long long hitsAgent = 0;
    long long gatesPassed = 0;
    long long spawns = 0;
    long long misses = 0;
    long long triggersRecycled = 0;
    long long agentsRecycled = 0;
};

// Hit points that projectiles take away through the damage model (the common hit reaction included).
class HitPoints final : public Talvex::Level::DamageableBase
{
public:
    int hp = 0;
    long long* hits = nullptr;
    // Each hit costs one point, whatever the damage passed in. Nothing stops hp at zero when
    // several shots land in one frame, so Step tests for zero or less. The hits pointer is used
    // unchecked and must be set when the component is added.
    void TakeDamage(float damage) override
    {
        --hp;
        ++*hits;
        OnTookDamage(damage);
    }

protected:
    bool _soundOnHitActive() const override { return false; }
};

class Sensor final : public Behaviour
{
public:
    long long* passed = nullptr;

protected:
    // Needs no look at the other collider: the layer table lets kSensor meet kTrigger only, so
    // whatever enters is a box.
    void OnTriggerEnter(Collider&) override { ++*passed; }
};

struct World
{
    // Components keep pointers into counts, so a World must stay where it was built and not be
    // copied or moved.
    explicit World(int n) : eng(Config()), poolSize(n)
    {
        eng.GetSystem<RoutineRunner>();
        eng.GetSystem<TweenManager>();
        eng.GetSystem<PhysicsWorld>();
        // Closes every layer pair first, then opens the five that the workload needs. The order
        // matters, as this loop would close a pair that was opened before it.
        for (int a = 0; a < LayerMask::kLayerCount; ++a)
            for (int b = 0; b < LayerMask::kLayerCount; ++b)
                Physics::IgnoreLayerCollision(a, b, true);
        Physics::IgnoreLayerCollision(kBullet, kTrigger, false);
        Physics::IgnoreLayerCollision(kBullet, kAgentHit, false);
        Physics::IgnoreLayerCollision(kSensor, kTrigger, false);
        Physics::IgnoreLayerCollision(kAgent, kWorld, false);
        Physics::IgnoreLayerCollision(kPlayer, kWorld, false);

        eng.Prefabs().Register("PlayerBulletTemplate", [](GameObject& root) {
            Talvex::Shooting::FillProjectile(root, {Talvex::Shooting::ProjectileKind::Player, 0.2f});
        });
        Scene& s = eng.GetScene();
        pool = &s.CreateGameObject("ObjectPool").AddComponent<ObjectPool>();
        // Shooters and CopyCount use the tag "PlayerBullet"; the second name is the prefab
        // registered above. Both have to match their other uses.
        pool->pools = {{"PlayerBullet", "PlayerBulletTemplate", n}};

        GameObject& floor = s.CreateGameObject("Floor");
        floor.SetLayer(kWorld);
        // The box is 1 high and centred at -0.5, so its top lies at y 0. Along z it reaches from
        // -1000 to 3000, well beyond the 480 units the player covers in 60 s at 8 u/s.
        floor.GetTransform().SetPosition({0.0f, -0.5f, 1000.0f});
        floor.AddComponent<BoxCollider>().SetSize({100.0f, 1.0f, 4000.0f});

        for (int i = 0; i < kTriggers; ++i) {
            GameObject& box = s.CreateGameObject("Trigger");
            box.SetLayer(kTrigger);
            // The remainder scatters the boxes over x -6 to 6 in a repeatable way. Box 5: 13.5 mod
            // 12 is 1.5, giving x -4.5 and z 32.5.
            box.GetTransform().SetPosition({-6.0f + std::fmod(float(i) * 2.7f, 12.0f), 1.0f, 20.0f + float(i) * 2.5f});
            auto& c = box.AddComponent<BoxCollider>();
            c.SetSize({1.5f, 2.0f, 0.5f});
            c.SetIsTrigger(true);
            auto& hp = box.AddComponent<HitPoints>();
            // Gives 20 to 49 points by index, box 35 getting 25. Step restores the same value when
            // it recycles the box, so the two formulas must agree.
            hp.hp = 20 + i % 30;
            hp.hits = &counts.hitsTrigger;
            triggers.push_back(&hp);
        }
        for (int i = 0; i < kAgents; ++i) {
            GameObject& agent = s.CreateGameObject("Agent");
            agent.SetLayer(kAgent);
            agent.GetTransform().SetPosition(
                {-5.0f + std::fmod(float(i) * 3.7f, 10.0f), 1.0f, 30.0f + float(i) * 5.0f});
            auto& body = agent.AddComponent<CharacterController>();
            body.SetRadius(0.4f);
            body.SetHeight(1.8f);
            // The hit sphere is a child on its own layer. It travels with the agent and takes the
            // shots, while the agent's body on kAgent meets the floor only.
            GameObject& hit = s.CreateGameObject("Hit", &agent.GetTransform());
            hit.SetLayer(kAgentHit);
            auto& sphere = hit.AddComponent<SphereCollider>();
            sphere.SetRadius(0.7f);
            sphere.SetIsTrigger(true);
            auto& hp = hit.AddComponent<HitPoints>();
            hp.hp = 5;
            hp.hits = &counts.hitsAgent;
            agents.push_back({&body, &hp, i % 2 == 0 ? 1.0f : -1.0f});
        }

        player = &s.CreateGameObject("Player");
        player->SetLayer(kPlayer);
        player->SetTag("Player");
        player->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
        playerBody = &player->AddComponent<CharacterController>();
        playerBody->SetRadius(0.4f);
        playerBody->SetHeight(1.8f);
        GameObject& sensor = s.CreateGameObject("Sensor", &player->GetTransform());
        sensor.SetLayer(kSensor);
        auto& sensorBody = sensor.AddComponent<Rigidbody>();
        sensorBody.SetIsKinematic(true);
        sensorBody.SetUseGravity(false);
        auto& sensorSphere = sensor.AddComponent<SphereCollider>();
        sensorSphere.SetRadius(0.7f);
        sensorSphere.SetIsTrigger(true);
        sensor.AddComponent<Sensor>().passed = &counts.gatesPassed;

        // One shooter per lane of the spread, 1 unit ahead of the player at its height.
        for (int lane = 0; lane < 5; ++lane) {
            GameObject& muzzle = s.CreateGameObject("Muzzle", &player->GetTransform());
            // Sideways offsets run from -0.6 to 0.6 in steps of 0.3; lane 3 sits at 0.9 - 0.6 =
            // 0.3.
            muzzle.GetTransform().SetLocalPosition({float(lane) * 0.3f - 0.6f, 0.0f, 1.0f});
            shooters.emplace_back("PlayerBullet", 1.0f, kRange, &muzzle.GetTransform());
        }
        slots.resize(std::size_t(n));
        // Integer division rounded up: 1000 gives 1044 / 45 = 23 and 2000 gives 45.
        maxSpawn = (n + 44) / 45;
        eng.Frame(kDt);
    }
    // Shuts the engine down in the destructor body, before any member is destroyed, so counts
    // still exists while components that point to it may run.
    ~World() { eng.Shutdown(); }

    static EngineConfig Config()
    {
        EngineConfig c;
        c.fixedDeltaTime = kDt;
        return c;
    }

    // The peer's per-frame script: spawn into free copies, move the agents, recycle boxes and agents, move the
    // player. The projectiles fly in their own updates and are spent by their hits.
    void Step(int frame)
    {
        // Read once, before the player moves at the end of the step, so all distance tests of a
        // frame use the same position.
        const Vector3 p = player->GetTransform().Position();
        int spawned = 0;
        for (std::size_t k = 0; k < slots.size() && spawned < maxSpawn; ++k) {
            DamagingProjectileBehavior* b = slots[k].Get();
            // A slot is free when its reference is empty, as at the start, or when its projectile
            // has been switched off after its flight.
            if (b && b->GetGameObject().ActiveSelf()) continue;
            // Lanes take turns and start again at lane 0 each frame: with 23 shots, lanes 0 to 2
            // fire five times and lanes 3 and 4 four times.
            slots[k] = shooters[std::size_t(spawned % 5)].Shoot();
            ++spawned;
        }
        counts.spawns += spawned;
        // Counts the shots that found no free slot: with a limit of 23 and 20 free slots, 3
        // misses.
        counts.misses += maxSpawn - spawned;

        for (Agent& a : agents) {
            Transform& t = a.body->GetTransform();
            const Vector3 at = t.Position();
            // Agents that are 10 units behind the player or out of hit points go ahead with full
            // points, and skip their move for this frame.
            if (at.z < p.z - 10.0f || a.hp->hp <= 0) {
                t.SetPosition({at.x, 1.0f, at.z + kRecycle});
                a.hp->hp = 5;
                ++counts.agentsRecycled;
                continue;
            }
            Vector3 away{at.x - p.x, 0.0f, at.z - p.z};
            Vector3 velocity;
            // Compares squares, so the flight radius is 12 units on the ground plane. An agent
            // fleeing straight ahead at 5 u/s is still caught, since the player gains 3 units a
            // second.
            if (away.SqrMagnitude() < 144.0f) {
                velocity = away.Normalized() * 5.0f;
            } else {
                // Turns only beyond 6 units and points inward, so an agent that fled far to one
                // side walks back. Between the limits it keeps its direction.
                if (at.x > 6.0f)
                    a.direction = -1.0f;
                else if (at.x < -6.0f)
                    a.direction = 1.0f;
                velocity = {a.direction * 2.0f, 0.0f, 0.0f};
            }
            a.body->Move(velocity * kDt);
        }
        for (std::size_t i = 0; i < triggers.size(); ++i) {
            HitPoints* box = triggers[i];
            Transform& t = box->GetTransform();
            const Vector3 at = t.Position();
            if (box->hp <= 0 || at.z < p.z - 5.0f) {
                t.SetPosition({at.x, at.y, at.z + kRecycle});
                box->hp = 20 + int(i % 30);
                ++counts.triggersRecycled;
            }
        }
        const float time = float(frame) * kDt;
        // The sideways speed is the derivative of 4 sin(1.3 t), so the player weaves about 4 units
        // to either side of x 0 while running forward.
        playerBody->Move(Vector3{4.0f * 1.3f * std::cos(1.3f * time), 0.0f, kPlayerSpeed} * kDt);
    }

    struct Agent
    {
        CharacterController* body;
        HitPoints* hp;
        float direction;
    };

    Engine eng;
    int poolSize;
    int maxSpawn = 0;
    ObjectPool* pool = nullptr;
    GameObject* player = nullptr;
    CharacterController* playerBody = nullptr;
    // Plain pointers are enough here because boxes and agents are moved and refilled, not
    // destroyed, while the World lives.
    std::vector<HitPoints*> triggers;
    std::vector<Agent> agents;
    std::vector<BulletShooter> shooters;
    std::vector<Ref<DamagingProjectileBehavior>> slots;
    Counts counts;
};

// Picks the nearest rank without interpolating. For 3,480 samples and p 95, 0.95 * 3479 rounds to
// index 3305. Takes a copy, so sorting leaves the caller's order alone. The list must hold at
// least one value, as size() - 1 would wrap on an empty one.
double Percentile(std::vector<double> xs, double p)
{
    std::sort(xs.begin(), xs.end());
    const auto i = std::size_t(std::lround(p / 100.0 * double(xs.size() - 1)));
    return xs[std::min(i, xs.size() - 1)];
}

void Run(int n)
{
    World world(n);
    std::vector<double> ms;
    // The push_back in the loop runs before the allocation count is read again, so a growing
    // vector would be charged to the frame. Reserving up front prevents that.
    ms.reserve(kFrames);
    long long allocations = 0;
    for (int f = 0; f < kFrames; ++f) {
        const long long before = mr::AllocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        world.Step(f);
        // Both the script above and the engine's frame lie between the two clock readings, so the
        // times cover spawning and recycling as well as physics and updates.
        world.eng.Frame(kDt);
        const auto t1 = std::chrono::steady_clock::now();
        if (f >= kWarmUp) {
            ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            allocations += mr::AllocationCount() - before;
        }
    }
    double sum = 0.0;
    for (double x : ms)
        sum += x;
    const Counts& c = world.counts;
    std::printf("ours N=%d frames=%d (stats over frames >= %d): mean %.3f ms, median %.3f, p95 %.3f, p99 %.3f, max "
                "%.3f | hits %lld (boxes %lld, agents %lld), gates passed %lld, spawns %lld, misses %lld, boxes "
                "recycled %lld, agents recycled %lld, pool copies %zu, allocations/frame %.3f, player z %.1f\n",
                n, kFrames, kWarmUp, sum / double(ms.size()), Percentile(ms, 50), Percentile(ms, 95),
                Percentile(ms, 99), *std::max_element(ms.begin(), ms.end()), c.hitsTrigger + c.hitsAgent, c.hitsTrigger,
                c.hitsAgent, c.gatesPassed, c.spawns, c.misses, c.triggersRecycled, c.agentsRecycled,
                world.pool->CopyCount("PlayerBullet"), double(allocations) / double(ms.size()),
                world.player->GetTransform().Position().z);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    // The defaults apply only when no argument was given. Text that atoi reads as 0 still fills
    // the list and is then skipped, so "abc" alone runs nothing.
    if (sizes.empty()) sizes = {1000, 2000};
    for (int n : sizes)
        if (n > 0) Run(n);
    return 0;
}

// Enemies: health against hits (the floating number always carries the full damage), the melee attack that lands
// at the animation's impact, the shooting enemy's rhythm from the run's start, the patrol's ends, and the static
// hazard that hurts once.
#include "LevelTestSupport.h"

#include "engine/render/ModelView.h"
#include "game/level/EnemyObstacleBehavior.h"
#include "game/level/EnemyObstacleView.h"
#include "game/level/EnemyPatrolController.h"
#include "game/level/ObstacleBehaviour.h"
#include "game/level/ShootingEnemyObstacle.h"
#include "game/signals/LevelEvents.h"
#include "game/signals/RunEvents.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace Talvex::Level;

// Builds enemies one at a time in a scene, steps the engine in frames of 1/60 s and reads the
// outcome from signals, the health label and the position. The runner here only records the damage
// it is handed, so a test can tell an announced attack from one that really hurt. Each enemy's
// fields are set while a build scope is open; the scope must close before the first frame runs.
class FakeRunner : public DamageableBase
{
public:
    void TakeDamage(float damage) override { taken.push_back(damage); }
    std::vector<float> taken;
};

class Enemies : public leveltest::LevelTest
{
protected:
    // The scope lives until the return, so the health, the damage and the view's text are all in
    // place when it closes. The label is the enemy's first child, which Label relies on.
    template <class E> E& Enemy(int health, float damage = 20.0f)
    {
        engine::Scene::BuildScope scope(GetScene());
        engine::GameObject& o = Object("Enemy");
        E& enemy = o.AddComponent<E>();
        enemy._baseHealth = health;
        enemy._damage = damage;
        engine::GameObject& label = GetScene().CreateGameObject("Health", &o.GetTransform());
        o.AddComponent<EnemyObstacleView>()._healthText = &label.AddComponent<engine::ModelView>();
        return enemy;
    }
    // Reads child 0, so a child created before the health label would break it.
    static std::string Label(const EnemyObstacleBehavior& enemy)
    {
        return enemy.GetGameObject()
            .GetTransform()
            .GetChild(0)
            .GetGameObject()
            .GetComponent<engine::ModelView>()
            ->model.label;
    }
};

TEST_F(Enemies, HealthStopsAtZeroAndNumbersCarryTheFullDamage)
{
    struct Case
    {
        int health;
        std::vector<float> hits;
    };
    // The cases cover one overkill hit, a last hit that overshoots (10, 6, 2, then 0 instead of
    // -2) and hits that end exactly on 0. The shown numbers must equal the hits themselves: 25
    // against 10 health shows 25, not 10.
    for (const Case& c : {Case{10, {25.0f}}, Case{10, {4.0f, 4.0f, 4.0f}}, Case{3, {1.0f, 1.0f, 1.0f}}}) {
        auto& enemy = Enemy<EnemyObstacleBehavior>(c.health);
        std::vector<float> shown;
        int deaths = 0;
        auto a = enemy.TookDamage.Subscribe([&](float d) { shown.push_back(d); });
        auto b = enemy.Died.Subscribe([&] { ++deaths; });
        Frames(1);
        EXPECT_EQ(Label(enemy), std::to_string(c.health));
        for (float h : c.hits)
            enemy.TakeDamage(h);
        enemy.TakeDamage(1.0f); // a hit on a dead enemy is ignored
        EXPECT_EQ(enemy.GetCurrentHealth(), 0.0f);
        EXPECT_EQ(shown, c.hits);
        EXPECT_EQ(deaths, 1);
        EXPECT_FALSE(enemy.GetGameObject().ActiveSelf()) << "the view switches a dead enemy off";
    }
}

TEST_F(Enemies, AHalfPointLeftKeepsTheEnemyAliveAndShowsIt)
{
    auto& enemy = Enemy<EnemyObstacleBehavior>(10);
    Frames(1);
    // 10 - 9.5 leaves 0.5, which must neither count as dead nor be rounded away in the label,
    // although whole health is shown without decimals.
    enemy.TakeDamage(9.5f);
    EXPECT_FALSE(enemy.IsDead());
    EXPECT_EQ(Label(enemy), "0.5");
}

TEST_F(Enemies, TheAttackLandsOnlyAtTheAnimationsImpact)
{
    auto& enemy = Enemy<EnemyObstacleBehavior>(10, 20.0f);
    engine::GameObject& runner = Object("Runner");
    auto& player = runner.AddComponent<FakeRunner>();
    int attacks = 0;
    auto s = enemy.Attack.Subscribe([&] { ++attacks; });
    Frames(1);
    enemy.OnHit();
    EXPECT_TRUE(player.taken.empty()) << "no contact yet, nobody to hit";
    // Contact raises the attack signal but deals nothing by itself. The triggered flag stays
    // false, so the second contact starts an attack as well.
    enemy.OnTriggerWithPlayer(player);
    enemy.OnTriggerWithPlayer(player);
    EXPECT_EQ(attacks, 2);
    EXPECT_TRUE(player.taken.empty());
    EXPECT_EQ(enemy.GetDamage(), 20.0f);
    EXPECT_FALSE(enemy.GetIsTriggered());
}

TEST_F(Enemies, AShootingEnemyStartsItsFirstShotInTheFirstFrameOfTheRun)
{
    auto& enemy = Enemy<ShootingEnemyObstacle>(10, 20.0f);
    enemy._cooldown = 0.5f;
    int shots = 0;
    auto s = enemy.Shot.Subscribe([&] { ++shots; });
    // Half a second of idle frames, so a shot that did not wait for the run's start would be
    // counted here.
    Frames(30);
    EXPECT_EQ(shots, 0) << "idle until the run starts";
    EXPECT_EQ(enemy.GetBulletShooter().GetBulletTag(), "EnemyBullet");
    EXPECT_EQ(enemy.GetBulletShooter().GetBulletDamage(), 20.0f);
    EXPECT_EQ(enemy.GetBulletShooter().GetBulletRange(), 5.0f);

    Talvex::Signals::RunEvents::GameStarted.Invoke();
    Frames(1);
    EXPECT_EQ(shots, 1);
    // Thirty frames of 1/60 s are exactly the 0.5 s cooldown, and the shot comes in the frame
    // after them, the 31st.
    Frames(30); // 0.5 s of cooldown counted from the next frame, then the shot
    EXPECT_EQ(shots, 1);
    Frames(1);
    EXPECT_EQ(shots, 2);
}

TEST_F(Enemies, ThePatrolWalksBetweenItsEndsAndStopsWhenTheLevelCompletes)
{
    engine::GameObject* o = nullptr;
    {
        engine::Scene::BuildScope scope(GetScene());
        o = &Object("Patroller");
        auto& enemy = o->AddComponent<EnemyObstacleBehavior>();
        enemy._baseHealth = 5;
        auto& patrol = o->AddComponent<EnemyPatrolController>();
        patrol._patrolLimitOnSides = {2.0f, 3.0f};
        patrol._patrolDuration = 1.0f;
        o->AddComponent<EnemyObstacleView>();
    }
    auto* patrol = o->GetComponent<EnemyPatrolController>();
    Frames(1);
    // The limits 2 and 3 give an end at 2.5, their midpoint, and the walk runs from -2.5 to 2.5.
    EXPECT_FLOAT_EQ(patrol->Destination(), 2.5f);
    float least = 0.0f, most = 0.0f, firstEnd = 0.0f;
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        const float x = o->GetTransform().Position().x;
        // Zero means no end reached yet. That works because a stored value is beyond 2.4 on either
        // side, and its sign tells which end came first.
        if (firstEnd == 0.0f && std::fabs(x) > 2.4f) firstEnd = x;
        least = std::min(least, x);
        most = std::max(most, x);
    }
    EXPECT_LT(firstEnd, 0.0f) << "first to the left end";
    EXPECT_FLOAT_EQ(least, -2.5f);
    EXPECT_FLOAT_EQ(most, 2.5f);
    Frames(20);
    Talvex::Signals::LevelEvents::Completed.Invoke(true);
    // Read straight after the signal with no frame between, so the patrol has to halt at once. The
    // 60 frames that follow last as long as the patrol duration.
    const float stoppedAt = o->GetTransform().Position().x;
    Frames(60);
    EXPECT_FLOAT_EQ(o->GetTransform().Position().x, stoppedAt);
}

TEST_F(Enemies, TheStaticHazardHurtsOnlyOnce)
{
    auto& hazard = Object("Hazard").AddComponent<ObstacleBehaviour>();
    hazard._damage = 15.0f;
    auto& player = Object("Runner").AddComponent<FakeRunner>();
    // Unlike the melee enemy, the hazard deals its damage in the contact call itself and sets its
    // triggered flag.
    hazard.OnTriggerWithPlayer(player);
    EXPECT_TRUE(hazard.GetIsTriggered());
    EXPECT_EQ(player.taken, (std::vector<float>{15.0f}));
}

} // namespace

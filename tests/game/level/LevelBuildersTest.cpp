// The run objects built from the shipped scene data: the data's checks, and what each builder hands the rest of the
// game (tags on the right objects, the lock in front of its gate, the wall's blocks keyed by position, the patrol's
// ends, the coin template the pool copies).
#include "LevelTestSupport.h"

#include "engine/core/PrefabRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/damage/IGate.h"
#include "game/level/BaseGateBehavior.h"
#include "game/level/BaseGateLockController.h"
#include "game/level/CollectableCoinController.h"
#include "game/level/EndGameBlockController.h"
#include "game/level/EnemyObstacleBehavior.h"
#include "game/level/EnemyPatrolController.h"
#include "game/level/FinishLineTrigger.h"
#include "game/level/LevelBuilders.h"
#include "game/level/PodiumView.h"
#include "game/level/SectionGate.h"
#include "game/level/SectionGateStatAdder.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace Talvex::Level;

// Runs the builders on the shipped level data and checks the objects they leave in the scene. The
// config is loaded anew for each test, and a failed load stops the test before its body. A test
// then fills in a small setup, calls one builder with the config, runs frames and looks the
// results up by component, tag or position. The validation test works on copies of the loaded
// config and needs no scene objects.
class LevelBuilders : public leveltest::LevelTest
{
protected:
    // A fatal assertion cannot be used in a constructor, so the result and its error text are
    // stored here and asserted in SetUp.
    LevelBuilders()
    {
        std::string error;
        loaded = LoadLevelObjectsConfig(std::string(MR_SOURCE_DATA_DIR) + "/level_objects.json", config, error);
        loadError = error;
    }
    void SetUp() override { ASSERT_TRUE(loaded) << loadError; }
    // Creates a new object on every call, so two calls in a test give two separate levels.
    engine::Transform& Level() { return Object("Level").GetTransform(); }

    LevelObjectsConfig config;
    bool loaded = false;
    std::string loadError;
};

TEST_F(LevelBuilders, DamagedDataNamesTheFieldAndKeepsTheConfig)
{
    struct Case
    {
        void (*damage)(LevelObjectsConfig&);
        const char* error;
    };
    const Case cases[] = {
        {[](LevelObjectsConfig& c) {
             c.StatGate.Gate.TriggerSize = {1.0f, 0.0f, 1.0f};
         },
         "'StatGate.Gate.TriggerSize': must be greater than 0 on every axis"},
        {[](LevelObjectsConfig& c) { c.StatGate.BadColor = "red"; }, "'StatGate.BadColor': must be RRGGBB or RRGGBBAA"},
        {[](LevelObjectsConfig& c) {
             c.Enemy.MuzzlePosition = {0.0f, 1.0f};
         },
         "'Enemy.MuzzlePosition': must hold 3 numbers"},
        {[](LevelObjectsConfig& c) { c.GateLock.BlockerMass = 0.0f; },
         "'GateLock.BlockerMass': must be greater than 0"},
        {[](LevelObjectsConfig& c) { c.Finish.PodiumWeaponScale = NAN; },
         "'Finish.PodiumWeaponScale': must be greater than 0"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one damaged field from hiding the next, as the exact
        // error text must name the field just changed.
        LevelObjectsConfig damaged = config;
        c.damage(damaged);
        std::string error;
        EXPECT_FALSE(ValidateLevelObjectsConfig(damaged, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(LevelBuilders, ALockedGateOpensWhenItsLockIsShotDown)
{
    StatGateSetup setup;
    setup.Stat = Talvex::Runner::StatType::Range;
    setup.InitialAmount = -15.0f;
    setup.MaxEffect = 5.0f;
    // The lock has a health of 6 and breaks into 4 pieces; both numbers come back in the checks
    // below.
    setup.Lock = GateLockSetup{6.0f, 4, 20.0f, GateChange::Damage};
    BaseGateBehavior& gate = BuildStatGate(Level(), {2.0f, 0.0f, 30.0f}, setup, config);
    Frames(1);

    EXPECT_TRUE(gate.GetGameObject().CompareTag("Gate"));
    ASSERT_NE(gate.GetComponent<engine::Collider>(), nullptr);
    // The gate must be reachable by its interface from the object that carries the collider. The
    // cast matters, because an interface base can sit at another address than the gate itself.
    EXPECT_EQ(gate.GetGameObject().GetComponentInParent<IGate>(), static_cast<IGate*>(&gate));
    EXPECT_EQ(gate.EffectingStatType(), Talvex::Runner::StatType::Range);
    EXPECT_EQ(gate.Quality(), GateQuality::Bad);
    EXPECT_TRUE(gate.IsGateLocked());

    auto locks = GetScene().FindObjectsOfType<BaseGateLockController>();
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_LT(locks[0]->GetTransform().Position().z, 30.0f) << "the lock stands in front of its gate";
    locks[0]->TakeDamage(6.0f);
    EXPECT_FALSE(gate.IsGateLocked());
    // The pieces are the only rigid bodies in the scene, so counting them shows that all four
    // outlive the lock.
    auto pieces = GetScene().FindObjectsOfType<engine::Rigidbody>();
    EXPECT_EQ(pieces.size(), 4u) << "the pieces stay in the scene when the lock goes";
    gate.TakeDamage(8.0f);
    // With the damage kind of change, a hit moves the amount by its own damage: -15 + 8 = -7,
    // still below the maximum of 5.
    EXPECT_EQ(gate.EffectAmount(), -7.0f);
}

TEST_F(LevelBuilders, TheWallKeysEachBlockByItsPositionAndServesThreeBlocksPerValue)
{
    // Podium level 1 leaves the base health unscaled, so the values 5 and 9 can be compared
    // directly.
    Talvex::Persistence::PlayerData::Instance().SetPodiumLevel(1);
    WallSetup setup;
    setup.Z = 80.0f;
    setup.BaseHealth = {5, 9};
    EndGameBlockController& wall = BuildEndGameWall(Level(), setup, config);
    Frames(1);
    ASSERT_EQ(wall._endGameBlocks.size(), 6u);
    std::vector<float> health;
    for (const auto& block : wall._endGameBlocks) {
        EXPECT_TRUE(block->CompareTag(EndGameBlockController::BlockTag));
        EXPECT_NE(block->GetComponent<engine::Collider>(), nullptr) << "the collider sits on the listed object";
        // The lookup result is used at once, so a block whose position is not a key would crash
        // here instead of failing a check.
        health.push_back(wall.BlockAt(block->GetTransform().Position())->CurrentHealth());
    }
    EXPECT_EQ(health, (std::vector<float>{5, 5, 5, 9, 9, 9}));
    // Block 3 is the first of the second row, one row spacing of 3 behind the wall's start at 80.
    EXPECT_FLOAT_EQ(wall._endGameBlocks[3]->GetTransform().Position().z, 83.0f);
}

TEST_F(LevelBuilders, APatrollingEnemyWalksToPlusAndMinusItsRange)
{
    EnemySetup setup;
    setup.Kind = EnemyKind::Patrolling;
    setup.Health = 30;
    setup.PatrolRange = 3.0f;
    setup.PatrolDuration = 1.0f;
    EnemyObstacleBehavior& enemy = BuildEnemy(Level(), {0.0f, 0.0f, 40.0f}, setup, config);
    float least = 0.0f, most = 0.0f;
    // Four seconds of frames against a patrol duration of one second leave time to reach both
    // ends. Exact extremes also show that the walk does not overshoot.
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        least = std::min(least, enemy.GetTransform().Position().x);
        most = std::max(most, enemy.GetTransform().Position().x);
    }
    EXPECT_FLOAT_EQ(least, -3.0f);
    EXPECT_FLOAT_EQ(most, 3.0f);
    EXPECT_EQ(enemy.GetCurrentHealth(), 30.0f);
}

TEST_F(LevelBuilders, TheSectionGateIsTaggedAndItsAdderFeedsIt)
{
    SectionGate& gate = BuildSectionGate(Level(), 60.0f, 50.0f, config);
    Frames(1);
    EXPECT_TRUE(gate.GetGameObject().CompareTag(SectionGate::Tag));
    auto adders = GetScene().FindObjectsOfType<SectionGateStatAdder>();
    ASSERT_EQ(adders.size(), 1u);
    // The adder must point at the very gate the builder returned, or stored bullet stats would end
    // up elsewhere.
    EXPECT_EQ(adders[0]->_sectionGate.Get(), &gate);
    EXPECT_FLOAT_EQ(adders[0]->GetTransform().Position().x, config.SectionGate.AdderX);
}

TEST_F(LevelBuilders, TheCoinTemplateGivesThePoolACollectableCoin)
{
    // The template must be registered before the scene can make a coin by its name.
    RegisterLevelTemplates(eng.Prefabs(), config);
    engine::GameObject* coin = GetScene().Instantiate(CoinTemplate);
    ASSERT_NE(coin, nullptr);
    EXPECT_NE(coin->GetComponent<CollectableCoinController>(), nullptr);
    ASSERT_NE(coin->GetComponent<engine::Collider>(), nullptr);
    // As a trigger, the coin reports contact without blocking the runner.
    EXPECT_TRUE(coin->GetComponent<engine::Collider>()->IsTrigger());

    FinishLineTrigger& finish = BuildFinishLine(Level(), 120.0f, {6.0f, 0.0f, 124.0f}, config);
    Frames(1);
    EXPECT_TRUE(finish.GetComponent<engine::Collider>()->IsTrigger());
    EXPECT_NE(finish._podiumView.Get(), nullptr);
}

} // namespace

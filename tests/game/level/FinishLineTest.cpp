// How a run ends and what lies along the way: the finish line (once per level, the podium frozen at the run's start,
// the Year level within its table), the end-game wall scaled by the podium level, the coins blocks drop and their
// end with the level, and the speed belt.
#include "LevelTestSupport.h"

#include "engine/core/PrefabRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/CollectableCoinController.h"
#include "game/level/EndGameBlockController.h"
#include "game/level/FinishLineTrigger.h"
#include "game/level/IPlayerActivity.h"
#include "game/merge/model/UpgradeContainer.h"
#include "game/runner/LevelExperienceController.h"
#include "game/shooting/ObjectPool.h"
#include "game/shooting/PlayerDamagingProjectile.h"
#include "game/signals/LevelEvents.h"
#include "game/signals/RunEvents.h"

#include <vector>

namespace {

using namespace Talvex::Level;
using Talvex::Persistence::PlayerData;

// Drives a tagged kinematic runner into trigger colliders and raises the projectile, experience
// and run signals by hand, then checks the saved player data, the event log and the coin pool. The
// fake player only records how it was switched on and off. Blocks are found by their position, so
// a hit is just a signal carrying a block's position and a damage. Coins come from a pool of two
// whose template must be registered before the pool is set up.
class FakePlayer : public engine::Behaviour, public IPlayerActivity
{
public:
    void SetPlayerActive(bool isActive) override { calls.push_back(isActive); }
    std::vector<bool> calls;
};

class RunEnd : public leveltest::LevelTest
{
protected:
    // The template is registered first and the pool's entry is filled in while the scope is still
    // open, so both are ready when the scope closes. Two copies are enough to show reuse later on.
    RunEnd()
    {
        eng.Prefabs().Register("Coin", [](engine::GameObject& root) {
            root.SetTag("Coin");
            root.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
            root.AddComponent<CollectableCoinController>();
        });
        engine::Scene::BuildScope scope(GetScene());
        pool = &Object("ObjectPool").AddComponent<Talvex::Shooting::ObjectPool>();
        pool->pools = {{"Coin", "Coin", 2}};
    }
    // A kinematic "Player" body placed far away; Walk moves it somewhere for the next fixed step.
    FakePlayer& Player()
    {
        engine::GameObject& o = Object("Runner", {0.0f, 0.0f, -100.0f});
        o.SetTag("Player");
        auto& body = o.AddComponent<engine::Rigidbody>();
        // Kinematic and without gravity, the body stays exactly where Walk puts it.
        body.SetIsKinematic(true);
        body.SetUseGravity(false);
        o.AddComponent<engine::BoxCollider>();
        return o.AddComponent<FakePlayer>();
    }
    // Sets the position directly and runs two frames, so physics can report the overlap before the
    // caller checks anything.
    void Walk(FakePlayer& player, engine::Vector3 to)
    {
        player.GetTransform().SetPosition(to);
        Frames(2);
    }
    FinishLineTrigger& FinishLine(engine::Vector3 at)
    {
        engine::GameObject& o = Object("FinishLine", at);
        o.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
        return o.AddComponent<FinishLineTrigger>();
    }
    // Lays the blocks out in rows of three at x -3, 0 and 3, with rows 3 apart from z 50. Block 4
    // has column 1 and row 1, so it stands at x 0, z 53. The positions must differ, because the
    // wall looks its blocks up by them. Three blocks are needed for each base health value.
    EndGameBlockController& Wall(std::vector<int> baseHealth, int blocks)
    {
        engine::Scene::BuildScope scope(GetScene());
        engine::GameObject& o = Object("EndGameBlocks", {0.0f, 0.0f, 50.0f});
        auto& wall = o.AddComponent<EndGameBlockController>();
        wall._environmentHealthLists.baseEnvironmentHealthList = std::move(baseHealth);
        for (int i = 0; i < blocks; ++i) {
            engine::GameObject& block = GetScene().CreateGameObject("Block", &o.GetTransform());
            block.SetTag(EndGameBlockController::BlockTag);
            block.GetTransform().SetLocalPosition(
                {3.0f * static_cast<float>(i % 3) - 3.0f, 0.5f, 3.0f * static_cast<float>(i / 3)});
            wall._endGameBlocks.emplace_back(block);
        }
        return wall;
    }
    // No projectile is spawned: the static signal is raised with the block's own position, which
    // is how the wall knows the block.
    static void Hit(const EndGameBlockController& wall, int block, float damage)
    {
        Talvex::Shooting::PlayerDamagingProjectile::CollidedWithBlock.Invoke(
            wall._endGameBlocks[block]->GetTransform().Position(), damage);
    }
    // A coin is out in the level when its pooled object is active; inactive copies are waiting to
    // be handed out.
    std::vector<engine::GameObject*> ActiveCoins() const
    {
        std::vector<engine::GameObject*> coins;
        for (engine::GameObject* c : pool->RingOf("Coin"))
            if (c->ActiveSelf()) coins.push_back(c);
        return coins;
    }

    Talvex::Shooting::ObjectPool* pool = nullptr;
};

TEST_F(RunEnd, TheFinishLineCountsOnceHoweverOftenTheRunnerWalksBackIn)
{
    FinishLineTrigger& line = FinishLine({0.0f, 0.0f, 20.0f});
    FakePlayer& player = Player();
    int successes = 0;
    auto s = FinishLineTrigger::Success.Subscribe([&] { ++successes; });
    Frames(1);
    // Read before the crossing, because finishing raises it by one and the check is relative to
    // the stored value.
    const int podium = PlayerData::Instance().PodiumLevel();

    Walk(player, {0.0f, 0.0f, 20.0f});
    // Walking out makes the next walk a fresh entry into the trigger; staying inside would not
    // test the guard against a second finish.
    Walk(player, {0.0f, 0.0f, -100.0f});
    Walk(player, {0.0f, 0.0f, 20.0f});
    EXPECT_TRUE(line.HasFinished());
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(PlayerData::Instance().PodiumLevel(), podium + 1);
    EXPECT_EQ(player.calls, (std::vector<bool>{false}));
}

TEST_F(RunEnd, ThePodiumFollowsExperienceOnlyUntilTheRunStarts)
{
    FinishLineTrigger& line = FinishLine({0.0f, 0.0f, 20.0f});
    Frames(1);
    EXPECT_EQ(line.WeaponLevel(), 2) << "no experience controller: level 1, weapon 2";
    Talvex::Runner::LevelExperienceController::LevelChanged.Invoke(3);
    Talvex::Signals::RunEvents::GameStarted.Invoke();
    Talvex::Runner::LevelExperienceController::LevelChanged.Invoke(4);
    EXPECT_EQ(line.WeaponLevel(), 2);
    FakePlayer& player = Player();
    Walk(player, {0.0f, 0.0f, 20.0f});
    EXPECT_EQ(PlayerData::Instance().YearLevel(), 8) << "8 x (weapon level - 1)";
}

TEST_F(RunEnd, TheYearLevelWrittenAtTheFinishStaysWithinTheYearTable)
{
    struct Case
    {
        int weaponLevel;
        int yearRows;
        int expected;
    };
    // Weapon 2 gives 8 x 1 = 8. Weapon 5 gives 32, cut to the 30 rows, and weapon 9 gives 64, cut
    // to 20. Weapon 1 gives 0, which is raised to the lowest level, 1.
    for (const Case& c : {Case{2, 30, 8}, Case{5, 30, 30}, Case{9, 20, 20}, Case{1, 30, 1}}) {
        engine::Scene::BuildScope scope(GetScene());
        engine::GameObject& o = Object("UpgradeContainer");
        auto& upgrades = o.AddComponent<Talvex::Merge::UpgradeContainer>();
        upgrades.SetUpgradeDictionary(Talvex::Merge::UpgradeDictionary{
            {Talvex::Merge::UpgradeType::Year, std::vector<Talvex::Merge::UpgradeStat>(c.yearRows)}});
        // The year level is computed by a static call that receives no container, so this one is
        // made the scene's known instance first. Only the number of its rows matters; the rows
        // themselves are left at their defaults.
        ZephonUtils::SceneInstance<Talvex::Merge::UpgradeContainer>::Remember(&upgrades);
        EXPECT_EQ(FinishLineTrigger::YearLevelOfWeapon(c.weaponLevel), c.expected)
            << "weapon " << c.weaponLevel << ", " << c.yearRows << " rows";
        // Removed at once, so that the next case does not run beside a container with another row
        // count.
        GetScene().DestroyImmediate(o);
    }
}

TEST_F(RunEnd, BlockHealthGrowsWithThePodiumLevel)
{
    struct Case
    {
        int podiumLevel;
        std::vector<int> expected;
    };
    // Each base value serves three blocks. Podium 1 leaves 10 and 21 as they are, podium 2 gives
    // 15 and 31 (31.5 rounded down), and podium 3 gives 30 and 63.
    for (const Case& c :
         {Case{1, {10, 10, 10, 21, 21, 21}}, Case{2, {15, 15, 15, 31, 31, 31}}, Case{3, {30, 30, 30, 63, 63, 63}}}) {
        EnvironmentHealthLists lists;
        lists.baseEnvironmentHealthList = {10, 21};
        EXPECT_EQ(lists.GetCurrentList(c.podiumLevel), c.expected) << "podium " << c.podiumLevel;
    }
    // An empty base list yields an empty result, and podium level 0 below leaves the values
    // unscaled.
    EXPECT_EQ(EnvironmentHealthLists{}.GetCurrentList(3), std::vector<int>{});
    EnvironmentHealthLists unscaled;
    unscaled.baseEnvironmentHealthList = {7};
    EXPECT_EQ(unscaled.GetCurrentList(0), (std::vector<int>{7, 7, 7}));

    // The level has to be set before the wall is built for its blocks to start with scaled health.
    // Block 4 lies in the second row and takes the second value: 20 x 3 = 60.
    PlayerData::Instance().SetPodiumLevel(3);
    EndGameBlockController& wall = Wall({10, 20}, 6);
    EXPECT_EQ(wall.CurrentLevelHealthList(), (std::vector<int>{30, 30, 30, 60, 60, 60}));
    EXPECT_EQ(wall.BlockAt(wall._endGameBlocks[4]->GetTransform().Position())->CurrentHealth(), 60.0f);
}

TEST_F(RunEnd, AWornDownBlockDropsACoinThatVanishesWhenTheLevelCompletes)
{
    EndGameBlockController& wall = Wall({10}, 3);
    Frames(1);
    // The reference stays usable after the last hit, since a worn down block is switched off and
    // not destroyed.
    EndGameBlockBehaviour& block = *wall.BlockAt(wall._endGameBlocks[1]->GetTransform().Position());
    std::vector<float> shown;
    for (int i = 0; i < 3; ++i) {
        Hit(wall, 1, 4.0f);
        shown.push_back(block.CurrentHealth());
    }
    // 10 - 4 - 4 leaves 2, and the third hit stops at 0 instead of going to -2.
    EXPECT_EQ(shown, (std::vector<float>{6, 2, 0}));
    EXPECT_FALSE(wall._endGameBlocks[1]->ActiveSelf());
    ASSERT_EQ(ActiveCoins().size(), 1u);
    const engine::Vector3 coinAt = ActiveCoins()[0]->GetTransform().Position();
    // Block 1 is the middle column, hence x 0. The coin lies at height 0 although the block's own
    // height is 0.5.
    EXPECT_EQ(coinAt.x, 0.0f);
    EXPECT_EQ(coinAt.y, 0.0f);
    EXPECT_NE(Log().find("\"block_destroyed\""), std::string::npos);

    Talvex::Shooting::PlayerDamagingProjectile::CollidedWithBlock.Invoke({99.0f, 0.0f, 0.0f}, 4.0f);
    EXPECT_EQ(ActiveCoins().size(), 1u) << "a position of no block is ignored";

    Frames(1);
    Talvex::Signals::LevelEvents::Completed.Invoke(true);
    EXPECT_TRUE(ActiveCoins().empty()) << "an uncollected dropped coin is inactive before the game-over panel";
}

TEST_F(RunEnd, ACoinHandedOutAgainStillVanishesAtCompletionAndPaysFortyWhenCollected)
{
    EndGameBlockController& wall = Wall({1}, 3);
    FakePlayer& player = Player();
    Frames(1);
    // Five damage against a health of 1 breaks the block in a single hit, so one coin drops.
    Hit(wall, 0, 5.0f);
    ASSERT_EQ(ActiveCoins().size(), 1u);
    const int before = PlayerData::Instance().CurrencyAmount();
    Walk(player, ActiveCoins()[0]->GetTransform().Position());
    EXPECT_EQ(PlayerData::Instance().CurrencyAmount(), before + CollectableCoinController::CoinValue);
    EXPECT_TRUE(ActiveCoins().empty());
    EXPECT_NE(Log().find("\"reason\":\"coin_pickup\""), std::string::npos);
    // The runner leaves before the next coins drop, and no frame runs between the drops and the
    // completion, so contact cannot be what clears them.
    Walk(player, {0.0f, 0.0f, -100.0f});

    Hit(wall, 1, 5.0f);
    Hit(wall, 2, 5.0f);
    // Two active coins from a pool of two mean that the copy collected above is out again. It must
    // still react to the completion.
    ASSERT_EQ(ActiveCoins().size(), 2u) << "the collected copy is reused";
    // Sent with false here and with true in the test before; the coins vanish either way.
    Talvex::Signals::LevelEvents::Completed.Invoke(false);
    EXPECT_TRUE(ActiveCoins().empty());
}

} // namespace

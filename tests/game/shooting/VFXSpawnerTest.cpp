// The effect spawner: where each variant puts the effect, when the pool switches it off again (game time, never while
// time stands still, never a later use of the same copy), and the dice roll's sure and impossible ends.
#include "game/shooting/VFXSpawner.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "tests/game/shooting/PoolTestSupport.h"

namespace {

using pooltest::PoolTest;
using Talvex::Shooting::ObjectPool;
using Talvex::Shooting::VFXSpawner;

// BulletPool's argument sizes only the bullet pool. The effect pool has two copies whatever is
// passed, and the reuse and destroy tests below count on that number.
class VFXTest : public PoolTest
{
protected:
    VFXTest() : pool(BulletPool(1)) {}
    // Adds a half before cutting off the fraction, so the frame count is rounded to the nearest:
    // 0.4 seconds are 24 frames and 0.1 seconds are 6.
    void Seconds(double s) { Frames(int(s * 60.0 + 0.5)); }
    static float Gap(engine::Vector3 a, engine::Vector3 b) { return engine::Vector3::Distance(a, b); }

    ObjectPool& pool;
};

TEST_F(VFXTest, EffectIsOffAndBackUnderThePoolAfterItsDuration)
{
    engine::GameObject& gate = GetScene().CreateGameObject("Gate");
    engine::GameObject* effect = VFXSpawner::SpawnVFX("Effect", gate.GetTransform(), engine::Vector3{0, 1, 0}, 0.5f);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetTransform().Parent(), &gate.GetTransform());

    Seconds(0.4);
    EXPECT_TRUE(effect->ActiveSelf());
    // 24 and 6 frames make 30, exactly the half second asked for, so the effect must be off on the
    // frame its time is reached.
    Seconds(0.1);
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_EQ(effect->GetTransform().Parent(), &pool.GetTransform());
}

TEST_F(VFXTest, EffectStaysOnWhileTimeStandsStill)
{
    engine::GameObject* effect =
        VFXSpawner::SpawnVFX("Effect", engine::Vector3{1, 0, 0}, engine::Quaternion::Identity(), 0.5f);
    engine::Time::SetTimeScale(0.0f);
    // 120 frames run at time scale 0 and none of them may count towards the half second.
    Seconds(2.0);
    EXPECT_TRUE(effect->ActiveSelf());
    engine::Time::SetTimeScale(1.0f);
    // The whole duration is still to run once time moves again; 0.6 leaves a few frames to spare.
    Seconds(0.6);
    EXPECT_FALSE(effect->ActiveSelf());
}

TEST_F(VFXTest, EffectWithoutDurationStaysOn)
{
    engine::GameObject& spot = GetScene().CreateGameObject("Spot");
    spot.GetTransform().SetPosition({3, 0, 0});
    engine::GameObject* effect = VFXSpawner::SpawnVFX("Effect", spot.GetTransform(), engine::Quaternion::Identity());
    Seconds(5.0);
    EXPECT_TRUE(effect->ActiveSelf());
    EXPECT_LT(Gap(effect->GetTransform().Position(), {3, 0, 0}), 1e-5f);
}

TEST_F(VFXTest, TimerOfAnEarlierUseLeavesTheNextUseAlone)
{
    engine::GameObject* first = VFXSpawner::SpawnVFX("Effect", engine::Vector3{}, engine::Quaternion::Identity(), 0.5f);
    Seconds(0.2);
    // Handed back after 0.2 of its 0.5 seconds, so the first timer still has 0.3 to go when the
    // copy is used again.
    pool.ReturnToPool("Effect", *first);
    // Both copies are free again; spawn until the same copy comes round.
    engine::GameObject* again = nullptr;
    // With two copies in the pool, two spawns are enough to meet the first one again; the loop
    // stops as soon as it does.
    for (int i = 0; i < 2 && again != first; ++i)
        again = VFXSpawner::SpawnVFX("Effect", engine::Vector3{}, engine::Quaternion::Identity(), 1.0f);
    ASSERT_EQ(again, first);

    Seconds(0.5); // the first use's timer is due now
    EXPECT_TRUE(again->ActiveSelf());
    // Now a full second has passed since the second spawn, so its own timer must still work
    // although the first one was ignored.
    Seconds(0.5);
    EXPECT_FALSE(again->ActiveSelf());
}

TEST_F(VFXTest, TimerOfADestroyedEffectDoesNothing)
{
    engine::GameObject* effect =
        VFXSpawner::SpawnVFX("Effect", engine::Vector3{}, engine::Quaternion::Identity(), 0.5f);
    // The effect is destroyed behind the pool's back with its timer pending. One of the two copies
    // is left, and the timer must cope with its target being gone.
    GetScene().Destroy(*effect);
    Seconds(1.0);
    EXPECT_EQ(pool.CopyCount("Effect"), 1u);
}

TEST_F(VFXTest, VariantsPlaceTheEffect)
{
    engine::GameObject& parent = GetScene().CreateGameObject("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    engine::GameObject& marker = GetScene().CreateGameObject("Marker");
    marker.GetTransform().SetLocalPosition({0, 2, 0});

    // The rotation is given as Euler angles in degrees here, so 90 around y has to read back as
    // 90.
    engine::GameObject* byEuler =
        VFXSpawner::SpawnVFX("Effect", engine::Vector3{1, 2, 3}, engine::Vector3{0, 90, 0}, 1);
    EXPECT_LT(Gap(byEuler->GetTransform().Position(), {1, 2, 3}), 1e-5f);
    EXPECT_NEAR(byEuler->GetTransform().EulerAngles().y, 90.0f, 1e-3f);

    engine::GameObject* atMarker = VFXSpawner::SpawnVFX("Effect", parent.GetTransform(), marker.GetTransform(), 1.0f);
    EXPECT_EQ(atMarker->GetTransform().Parent(), &parent.GetTransform());
    // The marker is not a child of the parent, yet its position is applied relative to it: (10, 0,
    // 0) plus (0, 2, 0) gives (10, 2, 0).
    EXPECT_LT(Gap(atMarker->GetTransform().Position(), {10, 2, 0}), 1e-5f);
}

TEST_F(VFXTest, WithoutAPoolOrATagNothingIsSpawned)
{
    EXPECT_EQ(VFXSpawner::SpawnVFX("Missing", engine::Vector3{}, engine::Quaternion::Identity(), 1.0f), nullptr);
    // Takes the pool away at once, without waiting for a frame. The fixture's pool reference must
    // not be used after this line.
    GetScene().DestroyImmediate(pool.GetGameObject());
    EXPECT_EQ(VFXSpawner::SpawnVFX("Effect", engine::Vector3{}, engine::Quaternion::Identity(), 1.0f), nullptr);
}

struct DiceCase
{
    // Out of 100, though values outside the range are accepted: 100 and 250 always succeed, while
    // 1, 0 and -5 never do. That a chance of 1 counts as impossible is easy to overlook.
    int chance;
    bool always;
};

class DiceTable : public PoolTest, public ::testing::WithParamInterface<DiceCase>
{};

TEST_P(DiceTable, SureAndImpossibleEnds)
{
    // A fixed seed makes the 500 draws the same on every run, so a failure can be repeated.
    engine::Random::InitState(7);
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(VFXSpawner::IsDiceRollSuccesfull(GetParam().chance), GetParam().always) << "draw " << i;
}

INSTANTIATE_TEST_SUITE_P(Chances, DiceTable,
                         ::testing::Values(DiceCase{100, true}, DiceCase{250, true}, DiceCase{1, false},
                                           DiceCase{0, false}, DiceCase{-5, false}));

TEST_F(VFXTest, FailedRollSpawnsNothing)
{
    engine::GameObject& spot = GetScene().CreateGameObject("Spot");
    // Uses the two ends of the dice table, 1 and 100, so the outcome does not depend on the random
    // state.
    EXPECT_EQ(
        VFXSpawner::SpawnCertainVFXRandomly("Effect", spot.GetTransform(), engine::Quaternion::Identity(), 1.0f, 1),
        nullptr);
    EXPECT_NE(VFXSpawner::SpawnCertainVFXRandomly("Effect", spot.GetTransform(), spot.GetTransform(), 1.0f, 100),
              nullptr);
}

} // namespace

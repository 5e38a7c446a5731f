// The weapon's cycle timing, straight and homing shots, what projectiles hit, and the aim clamp.
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/damage/IDamageable.h"
#include "game/shooting/BulletShooter.h"
#include "game/shooting/DamagingProjectileBehavior.h"
#include "game/shooting/ICollisionPointReceiver.h"
#include "game/shooting/IShootingTarget.h"
#include "game/shooting/ManualAttackController.h"
#include "game/shooting/ManualQueueController.h"
#include "game/shooting/PlayerDamagingProjectile.h"
#include "game/shooting/ShotTally.h"
#include "game/shooting/WeaponBehavior.h"
#include "tests/game/shooting/ShootingTestSupport.h"

#include <algorithm>
#include <vector>

namespace {

using engine::Vector3;
using shootingtest::ShootingTest;
using Talvex::Shooting::BulletShooter;
using Talvex::Shooting::DamagingProjectileBehavior;
using Talvex::Shooting::ManualAttackController;
using Talvex::Shooting::ManualQueueController;
using Talvex::Shooting::ShotTally;

// Something a projectile can hurt, remembering the hits and where a section gate was touched.
class Target final : public engine::Behaviour,
                     public Talvex::Level::IDamageable,
                     public Talvex::Shooting::ICollisionPointReceiver
{
public:
    // Every call adds an entry, so a test can tell one hit of 4 from two hits of 2, which a
    // running sum would hide.
    void TakeDamage(float damage) override { damages.push_back(damage); }
    bool CanTakeDamage() override { return true; }
    void SetCanTakeDamage(bool) override {}
    void RecieveCollisionPoint(Vector3 pos, float damageAmount) override
    {
        // The two lists grow together, so points[i] and pointDamages[i] belong to the same call.
        // They stay apart from damages because a gate can be hurt and told the point by the same
        // shot, and the tests check both.
        points.push_back(pos);
        pointDamages.push_back(damageAmount);
    }
    std::vector<float> damages;
    std::vector<Vector3> points;
    std::vector<float> pointDamages;
};

class AimPoint final : public engine::Behaviour, public Talvex::Shooting::IShootingTarget
{
public:
    engine::Transform* GetShootingTargetPos() const override { return aim.Get(); }
    engine::Ref<engine::Transform> aim;
};

class AttackTest : public ShootingTest
{
protected:
    // The position is the centre of the box. With the default depth of 1, a box placed at z = 6
    // has its front face at 5.5 and its back face at 6.5.
    engine::GameObject& Box(const char* name, const char* tag, Vector3 position, Vector3 size = {2.0f, 2.0f, 1.0f})
    {
        engine::GameObject& box = GetScene().CreateGameObject(name);
        box.SetTag(tag);
        box.GetTransform().SetPosition(position);
        box.AddComponent<engine::BoxCollider>().SetSize(size);
        return box;
    }
    // An animal whose aiming point floats 0.5 above its centre.
    engine::GameObject& Animal(Vector3 position)
    {
        engine::GameObject& animal = Box("Animal", "Animal", position);
        engine::GameObject& aim = GetScene().CreateGameObject("Aim", &animal.GetTransform());
        // The offset is local to the animal, so the aiming point follows it when a test moves it.
        // An animal at (0, 1, 8) is aimed at (0, 1.5, 8), which is why a homing shot fired from
        // height 1 has to climb.
        aim.GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
        animal.AddComponent<AimPoint>().aim = &aim.GetTransform();
        return animal;
    }
    engine::Transform& Shooter(Vector3 position)
    {
        engine::GameObject& shooter = GetScene().CreateGameObject("Shooter");
        shooter.GetTransform().SetPosition(position);
        return shooter.GetTransform();
    }
    // The tally is a running total, so a test that has already fired must compare it with an
    // earlier reading instead of expecting a fixed number.
    std::int64_t Shots() { return eng.GetSystem<ShotTally>().Total(); }
    // The runner's weapon over a column of three level-1 elements.
    ManualAttackController& Weapon(float fireRate, float range)
    {
        auto& queue = MakeQueue<ManualQueueController>();
        queue.SpawnElementsWithLevels({1, 1, 1});
        engine::GameObject& end = GetScene().CreateGameObject("AnimationEnd", &runner->GetTransform());
        end.GetTransform().SetLocalPosition({0.0f, 0.0f, 1.0f});
        engine::GameObject& spawn = GetScene().CreateGameObject("BulletSpawn", &runner->GetTransform());
        // This is only the starting place of the spawn point. With a weapon model set, the recoil
        // test expects to find it at the model's tip after a shot.
        spawn.GetTransform().SetLocalPosition({0.0f, 1.0f, 2.0f});
        auto& weapon = runner->AddComponent<ManualAttackController>();
        weapon.Configure(&end.GetTransform(), &spawn.GetTransform(), nullptr, nullptr, engine::Ease::OutQuad);
        weapon.SetQueueController(&queue);
        weapon.SetAttackSpeed(fireRate);
        weapon.SetRange(range);
        // One frame runs between building the weapon and handing it out, so callers that read the
        // game time and then switch attacking on measure from a weapon that is already set up.
        Frames(1);
        return weapon;
    }
    // Game times of the shots fired over the next `seconds`.
    std::vector<double> ShotTimes(double seconds)
    {
        std::vector<double> times;
        // Starting from the current total keeps shots fired before the call out of the result.
        std::int64_t seen = Shots();
        // The cast truncates, so adding 0.5 rounds to the nearest whole frame. Without it, a
        // quotient that lands just below a whole number would lose a frame.
        const int frames = static_cast<int>(seconds / FrameTime + 0.5);
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            // Catching up one shot at a time gives two shots from the same frame an entry each,
            // with equal times. The times are only as fine as one frame, so the checks on them
            // need a tolerance.
            for (; seen < Shots(); ++seen)
                times.push_back(engine::Time::GameTime());
        }
        return times;
    }
};

TEST_F(AttackTest, WeaponFiresEveryCycleAndEachShotLeavesAfterTheSlide)
{
    struct Case
    {
        float fireRate;
        double slide;
        double cycle;
    };
    // The expected times follow from the fire rate: a cycle lasts 1 / rate and the shot leaves
    // halfway through, at 0.5 / rate. For 1.5 that gives 1/3 s and 2/3 s.
    for (const Case& c : {Case{1.5f, 1.0 / 3.0, 2.0 / 3.0}, Case{1.0f, 0.5, 1.0}}) {
        ManualAttackController& weapon = Weapon(c.fireRate, 10.0f);
        const double start = engine::Time::GameTime();
        weapon.SetAttackingActive(true);
        const std::vector<double> times = ShotTimes(3.0);
        // At rate 1 the shots are due at 0.5, 1.5 and 2.5 s, so three seconds hold just three of
        // them. The assert also stops the test before times[0] is read from an empty list.
        ASSERT_GE(times.size(), 3u) << "fire rate " << c.fireRate;
        EXPECT_NEAR(times[0] - start, c.slide, 2.5 * FrameTime) << "fire rate " << c.fireRate;
        for (std::size_t i = 1; i < times.size(); ++i)
            EXPECT_NEAR(times[i] - times[i - 1], c.cycle, 1.5 * FrameTime) << "fire rate " << c.fireRate;
        weapon.SetAttackingActive(false);
        // The wait is longer than the longest cycle here, 1 s, so a shot that was already
        // scheduled is over before the runner is destroyed and cannot be counted in the next case.
        Seconds(2.0);
        GetScene().DestroyImmediate(*runner);
        // The anchor was a child of the destroyed runner and went with it, so both pointers have
        // to be replaced before the next call to Weapon(), which hangs its objects on the runner.
        runner = &GetScene().CreateGameObject("Runner");
        anchor = &GetScene().CreateGameObject("QueueAnchor", &runner->GetTransform());
    }
}

TEST_F(AttackTest, EachShotRecoilsTheWeaponModelAndLeavesFromItsTip)
{
    ManualAttackController& weapon = Weapon(2.0f, 10.0f);
    engine::GameObject& model = GetScene().CreateGameObject("WeaponModel", &runner->GetTransform());
    model.GetTransform().SetLocalPosition({0.0f, 0.5f, 1.0f});
    model.GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    engine::GameObject& tip = GetScene().CreateGameObject("Tip", &model.GetTransform());
    tip.GetTransform().SetLocalPosition({0.0f, 0.0f, -0.5f}); // turned round: half a unit ahead of the model
    model.AddComponent<Talvex::Shooting::WeaponBehavior>().SetWeaponTipTransform(&tip.GetTransform());
    weapon.SetModel(&model.GetTransform());
    ASSERT_EQ(weapon.GetBulletShooter().GetBulletTag(), "");
    // The resting rotation is taken before attacking starts, because both the widest swing and the
    // return to rest are measured against it.
    const engine::Quaternion rest = model.GetTransform().LocalRotation();

    weapon.SetAttackingActive(true);
    float lowestZ = 1.0f;
    float widestAngle = 0.0f;
    // The recoil is over by the end of the cycle, so its extremes can only be seen by sampling
    // each frame on the way.
    for (int i = 0; i < 30; ++i) { // one cycle at factor 2
        Frames(1);
        lowestZ = std::min(lowestZ, model.GetTransform().LocalPosition().z);
        widestAngle = std::max(widestAngle, engine::Quaternion::Angle(rest, model.GetTransform().LocalRotation()));
    }
    EXPECT_EQ(Shots(), 1);
    // The model rests at z = 1 and kicks back by 0.02. The peak may fall between two frames, hence
    // the tolerance.
    EXPECT_NEAR(lowestZ, 0.98f, 0.003f);
    EXPECT_NEAR(widestAngle, 2.0f, 0.3f);
    EXPECT_LT(engine::Quaternion::Angle(rest, model.GetTransform().LocalRotation()), 0.01f) << "back at rest";
    EXPECT_NEAR(model.GetTransform().LocalPosition().z, 1.0f, 1e-4f);
    EXPECT_EQ(weapon.GetBulletShooter().GetBulletTag(), "PlayerBullet");
    // Weapon() put the spawn point at (0, 1, 2) in the runner's space, while the tip sits at (0,
    // 0.5, 1.5). The distance can only be zero if the weapon has moved the spawn point to the tip.
    const engine::Vector3 spawn = runner->GetTransform().Find("BulletSpawn")->Position();
    EXPECT_NEAR(Vector3::Distance(spawn, tip.GetTransform().Position()), 0.0f, 1e-4f);
}

TEST_F(AttackTest, SwitchingAttackOnTwiceRunsOneCycleAndSwitchingItOffStopsAfterTheScheduledShot)
{
    ManualAttackController& weapon = Weapon(1.0f, 10.0f);
    weapon.SetAttackingActive(true);
    // A second cycle started by this call would double the number of shots counted below, giving
    // four instead of two.
    weapon.SetAttackingActive(true);
    EXPECT_EQ(ShotTimes(2.2).size(), 2u) << "shots at 0.5 and 1.5 s";
    weapon.SetAttackingActive(false);
    const std::int64_t before = Shots();
    // Attacking was switched off at about 2.2 s with the next shot due at 2.5 s, so that one may
    // still leave. Three more seconds would show further shots if the cycle went on.
    Seconds(3.0);
    EXPECT_LE(Shots() - before, 1) << "a scheduled cycle may finish its shot; none starts after it";
}

TEST_F(AttackTest, StraightShotFliesItsRangeAlongPlusZAndDisappears)
{
    engine::Transform& shooter = Shooter({1.0f, 1.0f, 0.0f});
    // The shooter faces +x, yet the shot must end at x = 1, z = 10. This shows that the default
    // direction ignores the shooter's rotation.
    shooter.SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    BulletShooter gun("PlayerBullet", 3.0f, 10.0f, &shooter);
    DamagingProjectileBehavior* bullet = gun.Shoot();
    ASSERT_NE(bullet, nullptr);
    EXPECT_FLOAT_EQ(bullet->GetDamage(), 3.0f);
    EXPECT_FALSE(bullet->IsHoming());
    // At 40 units per second a frame covers 2/3 of a unit, so 14 frames make about 9.33 units and
    // the 15th completes the 10.
    Frames(14);
    EXPECT_TRUE(bullet->GetGameObject().ActiveSelf()) << "10 units at 40 per second take 0.25 s";
    Frames(1);
    EXPECT_FALSE(bullet->GetGameObject().ActiveSelf());
    EXPECT_EQ(bullet->GetTransform().Position(), (Vector3{1.0f, 1.0f, 10.0f}));
}

TEST_F(AttackTest, AShooterFacingBackFiresAlongItsOwnForwardWhenAskedTo)
{
    engine::Transform& shooter = Shooter({0.0f, 1.0f, 20.0f});
    shooter.SetRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    BulletShooter gun("EnemyBullet", 1.0f, 5.0f, &shooter);
    // Turned by 180 degrees, the shooter's forward is -z, so a range of 5 from z = 20 ends at 15.
    // With the default direction the shot would end at 25.
    gun.SetShotDirection(Talvex::Shooting::ShotDirection::ShooterForward);
    DamagingProjectileBehavior* bullet = gun.Shoot();
    ASSERT_NE(bullet, nullptr);
    Seconds(0.5);
    EXPECT_FALSE(bullet->GetGameObject().ActiveSelf());
    EXPECT_NEAR(bullet->GetTransform().Position().z, 15.0f, 1e-4f);
}

TEST_F(AttackTest, ShotHomesOnAnAnimalInRangeAndDisappearsWhenItsAimingPointIsSwitchedOff)
{
    engine::GameObject& animal = Animal({0.0f, 1.0f, 8.0f});
    Frames(1);
    engine::Transform& shooter = Shooter({0.0f, 1.0f, 0.0f});
    BulletShooter gun("PlayerBullet", 1.0f, 10.0f, &shooter);
    DamagingProjectileBehavior* bullet = gun.Shoot();
    ASSERT_NE(bullet, nullptr);
    EXPECT_TRUE(bullet->IsHoming());
    Frames(3);
    EXPECT_GT(bullet->GetTransform().Position().y, 1.0f) << "it climbs towards the aiming point";
    // Child 0 is the aiming point made by Animal(). The animal itself stays active with its
    // collider, so only the loss of the aiming point can end the shot here, well before its range
    // is used up.
    animal.GetTransform().GetChild(0).GetGameObject().SetActive(false);
    Frames(1);
    EXPECT_FALSE(bullet->GetGameObject().ActiveSelf());
}

TEST_F(AttackTest, ABulletStillInFlightDoesNotHideTheAnimalBehindIt)
{
    Animal({0.0f, 1.0f, 8.0f});
    Frames(1);
    engine::Transform& shooter = Shooter({0.0f, 1.0f, 0.0f});
    BulletShooter gun("PlayerBullet", 1.0f, 10.0f, &shooter);
    DamagingProjectileBehavior* first = gun.Shoot();
    ASSERT_NE(first, nullptr);
    Frames(3); // the first shot is two units down the line of fire
    // The first bullet now lies between the gun and the animal. A target search that stopped at it
    // would find no animal and send this shot straight.
    DamagingProjectileBehavior* second = gun.Shoot();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsHoming());
}

TEST_F(AttackTest, HomingShotGivesUpBeyondOnePointTwoRangesFromTheShooter)
{
    engine::GameObject& animal = Animal({0.0f, 1.0f, 8.0f});
    Frames(1);
    engine::Transform& shooter = Shooter({0.0f, 1.0f, 0.0f});
    BulletShooter gun("PlayerBullet", 1.0f, 10.0f, &shooter);
    DamagingProjectileBehavior* bullet = gun.Shoot();
    ASSERT_NE(bullet, nullptr);
    ASSERT_TRUE(bullet->IsHoming());
    float farthest = 0.0f;
    // The frame limit, about 2 s, keeps the loop from running forever if the shot never gives up.
    for (int i = 0; i < 120 && bullet->GetGameObject().ActiveSelf(); ++i) {
        // The animal gains a third of a unit on the shot each frame, so the shot cannot end by
        // hitting it and only the distance limit is left.
        animal.GetTransform().Translate({0.0f, 0.0f, 1.0f}); // 60 units per second, faster than the shot
        Frames(1);
        if (bullet->GetGameObject().ActiveSelf())
            farthest = std::max(farthest, Vector3::Distance(bullet->GetTransform().Position(), shooter.Position()));
    }
    EXPECT_FALSE(bullet->GetGameObject().ActiveSelf());
    // The check comes before each step, so the last step may carry it one frame's flight past 12.
    EXPECT_LE(farthest, 12.0f + 40.0f * static_cast<float>(FrameTime));
    // The lower bound lies above the range of 10, so a homing shot that stopped at its plain range
    // would fail here.
    EXPECT_GT(farthest, 11.0f);
}

TEST_F(AttackTest, PlayerShotPassesTheRunnerAndReportsAnEndGameBlockOnce)
{
    Box("Runner", "Player", {0.0f, 1.0f, 3.0f});
    Box("Block", "EndGameBlock", {0.0f, 1.0f, 6.0f});
    Frames(1);
    std::vector<float> reported;
    std::vector<Vector3> positions;
    // The lambda writes to the two vectors by reference. The subscription is declared after them
    // and so goes out of scope before they do.
    auto sub = Talvex::Shooting::PlayerDamagingProjectile::CollidedWithBlock.Subscribe([&](Vector3 p, float d) {
        positions.push_back(p);
        reported.push_back(d);
    });
    engine::Transform& shooter = Shooter({0.0f, 1.0f, 0.0f});
    BulletShooter gun("PlayerBullet", 4.0f, 10.0f, &shooter);
    DamagingProjectileBehavior* bullet = gun.Shoot();
    ASSERT_NE(bullet, nullptr);
    Seconds(0.3);
    EXPECT_EQ(reported, (std::vector<float>{4.0f}));
    ASSERT_EQ(positions.size(), 1u);
    // The reported position is the centre of the block, not the point of impact, which would be
    // near its front face at z = 5.5.
    EXPECT_EQ(positions[0], (Vector3{0.0f, 1.0f, 6.0f}));
    EXPECT_FALSE(bullet->GetGameObject().ActiveSelf());
    EXPECT_GT(bullet->GetTransform().Position().z, 4.0f) << "it flew through the runner";
}

TEST_F(AttackTest, ShotsDamageWhatTheyHitAndTellASectionGateWhere)
{
    struct Case
    {
        const char* bulletTag;
        const char* targetTag;
        bool isHit;
        bool isPointReported;
    };
    const Case cases[] = {
        {"PlayerBullet", "SectionGate", true, true},
        {"PlayerBullet", "Gate", true, false},
        {"EnemyBullet", "Gate", false, false},
        {"EnemyBullet", "Player", true, false},
    };
    for (const Case& c : cases) {
        engine::GameObject& box = Box("Target", c.targetTag, {0.0f, 1.0f, 5.0f});
        Target& target = box.AddComponent<Target>();
        Frames(1);
        engine::Transform& shooter = Shooter({0.0f, 1.0f, 0.0f});
        BulletShooter gun(c.bulletTag, 2.0f, 10.0f, &shooter);
        DamagingProjectileBehavior* bullet = gun.Shoot();
        ASSERT_NE(bullet, nullptr);
        // A full range of 10 takes 0.25 s, so even a shot that hits nothing has ended by now. That
        // is why the bullet is expected to be inactive in every case, including the enemy shot
        // that leaves a gate unharmed.
        Seconds(0.3);
        const std::string what = std::string(c.bulletTag) + " on " + c.targetTag;
        EXPECT_EQ(target.damages, c.isHit ? std::vector<float>{2.0f} : std::vector<float>{}) << what;
        EXPECT_EQ(target.points.size(), c.isPointReported ? 1u : 0u) << what;
        if (c.isPointReported) {
            // The gate's closest point to the shot: on or inside its box.
            EXPECT_GE(target.points[0].z, 4.5f);
            EXPECT_LE(target.points[0].z, 5.5f);
            EXPECT_FLOAT_EQ(target.points[0].x, 0.0f);
            EXPECT_EQ(target.pointDamages, std::vector<float>{2.0f});
        }
        EXPECT_EQ(bullet->GetGameObject().ActiveSelf(), false) << what;
        // The box goes at once, because the next case puts its own in the same place and a
        // leftover one could take the shot.
        GetScene().DestroyImmediate(box);
        GetScene().DestroyImmediate(shooter.GetGameObject());
    }
}

TEST(AimClamp, NeverPitchesMoreThanThreeDegreesDownNorTurnsMoreThanTwoAndAHalf)
{
    struct Case
    {
        Vector3 euler;
        Vector3 clamped;
    };
    const Case cases[] = {
        {{10.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}}, {{-10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{2.0f, 30.0f, 0.0f}, {2.0f, 2.5f, 0.0f}}, {{1.0f, -30.0f, 5.0f}, {1.0f, -2.5f, 0.0f}},
        {{0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        // Pitch is held between 0 and 3 degrees, yaw between -2.5 and 2.5, and roll is dropped:
        // (1, -30, 5) becomes (1, -2.5, 0).
        const engine::Quaternion q = ManualAttackController::ClampAndReturnAngle(engine::Quaternion::Euler(c.euler));
        const engine::Quaternion expected = engine::Quaternion::Euler(c.clamped);
        // The angle between the rotations is compared, not their components, since different
        // numbers can describe the same rotation.
        EXPECT_LT(engine::Quaternion::Angle(q, expected), 0.01f) << c.euler.x << ", " << c.euler.y;
    }
}

} // namespace

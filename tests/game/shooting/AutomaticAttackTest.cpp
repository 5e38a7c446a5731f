// Columns whose elements fire by themselves, and the attack controller that fires its own bullet on a timer.
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/damage/IDamageable.h"
#include "game/shooting/AutoShootingQueueElement.h"
#include "game/shooting/AutomaticAttackController.h"
#include "game/shooting/AutomaticQueueController.h"
#include "game/shooting/PlayerAttackController.h"
#include "game/shooting/ShotTally.h"
#include "tests/game/shooting/ShootingTestSupport.h"

#include <vector>

namespace {

using shootingtest::ShootingTest;
using Talvex::Shooting::AutomaticAttackController;
using Talvex::Shooting::AutomaticQueueController;
using Talvex::Shooting::AutoShootingQueueElement;
using Talvex::Shooting::QueueElementKind;
using Talvex::Shooting::ShotTally;

class Target final : public engine::Behaviour, public Talvex::Level::IDamageable
{
public:
    // Hits are kept one by one, so the timer test can check how many bullets arrived as well as
    // what each one did.
    void TakeDamage(float damage) override { damages.push_back(damage); }
    bool CanTakeDamage() override { return true; }
    void SetCanTakeDamage(bool) override {}
    std::vector<float> damages;
};

struct Shot
{
    double time;
    int level;
};

class AutomaticColumnTest : public ShootingTest
{
protected:
    // The kind is passed to the base fixture, so columns made in these tests get elements that
    // fire by themselves.
    AutomaticColumnTest() : ShootingTest(QueueElementKind::Automatic) {}

    std::int64_t Shots() { return eng.GetSystem<ShotTally>().Total(); }
    // The shots of the column over the next seconds: when each left and the level of the element that fired it.
    std::vector<Shot> ColumnShots(const AutomaticQueueController& queue, double seconds)
    {
        std::vector<Shot> shots;
        // Only shots that leave after this point are recorded.
        std::int64_t seen = Shots();
        for (int i = 0; i < static_cast<int>(seconds / FrameTime + 0.5); ++i) {
            Frames(1);
            for (; seen < Shots(); ++seen) {
                // If the column is empty when a shot is counted, -1 stays in the record and cannot
                // be mistaken for one of the levels spawned.
                int level = -1;
                // The element that fired is the one at the back, still in its cycle or shrinking away.
                if (queue.ElementCount() > 0) level = queue.ElementAt(queue.ElementCount() - 1)->GetLevel();
                shots.push_back({engine::Time::GameTime(), level});
            }
        }
        return shots;
    }
};

TEST_F(AutomaticColumnTest, ElementsFireInTurnWithTheirOwnLevelsAndStopWithTheAttackMode)
{
    auto& queue = MakeQueue<AutomaticQueueController>();
    queue.SpawnElementsWithLevels({1, 2, 3});
    auto& attack = runner->AddComponent<AutomaticAttackController>();
    attack.SetQueueController(&queue);
    attack.SetAttackSpeed(1.0f);
    attack.SetRange(10.0f);
    Frames(1);
    const double start = engine::Time::GameTime();
    attack.SetAttackingActive(true);
    EXPECT_TRUE(queue.GetIsAttackModeActive());

    // With 1.2 s from shot to shot, the first three are due at about 0.25, 1.45 and 2.65 s, well
    // inside the four seconds.
    const std::vector<Shot> shots = ColumnShots(queue, 4.0);
    ASSERT_GE(shots.size(), 3u);
    EXPECT_EQ(shots[0].level, 1);
    EXPECT_EQ(shots[1].level, 2);
    EXPECT_EQ(shots[2].level, 3);
    // Fire 0.25 s in; the cycle ends at 0.5, the shrink takes 0.4 and the column's reveal 0.3 before the next.
    EXPECT_NEAR(shots[0].time - start, 0.25, 2.5 * FrameTime);
    // From one shot to the next: 0.25 s left of the cycle, 0.4 to shrink, 0.3 to reveal and 0.25
    // into the next cycle, 1.2 in total. Each stage may be rounded to a frame, so the tolerance is
    // wider than for the first shot.
    EXPECT_NEAR(shots[1].time - shots[0].time, 1.2, 3.5 * FrameTime);

    attack.SetAttackingActive(false);
    EXPECT_FALSE(queue.GetIsAttackModeActive());
    // A cycle already under way may still fire, so the baseline is read only after a wait longer
    // than a whole 1.2 s turn.
    Seconds(2.0);
    const std::int64_t after = Shots();
    Seconds(3.0);
    EXPECT_EQ(Shots(), after) << "no element starts a cycle once the mode is off";
}

TEST_F(ShootingTest, PlayerAttackControllerFiresItsOwnBulletOnItsTimer)
{
    engine::GameObject& box = GetScene().CreateGameObject("Target");
    // The front face is at z = 4.5, well within the range of 10 set below, so each bullet arrives
    // about 0.11 s after it leaves.
    box.GetTransform().SetPosition({0.0f, 1.0f, 5.0f});
    box.AddComponent<engine::BoxCollider>().SetSize({2.0f, 2.0f, 1.0f});
    Target& target = box.AddComponent<Target>();
    engine::GameObject& gun = GetScene().CreateGameObject("Gun");
    gun.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    auto& attack = gun.AddComponent<Talvex::Shooting::PlayerAttackController>();
    attack.SetDamage(5.0f);
    attack.SetRange(10.0f);
    attack.SetAttackSpeed(2.0f);
    EXPECT_EQ(attack.GetBulletTag(), "PlayerBullet");
    Frames(1);
    attack.SetAttackingActive(true);
    Seconds(0.45);
    EXPECT_TRUE(target.damages.empty()) << "the first shot leaves after 1 / fire rate";
    // This brings the total to 1.75 s. At rate 2 the shots leave at 0.5, 1.0 and 1.5 s, and the
    // third lands at about 1.61. The fourth is not due until 2.0, so exactly three hits are
    // expected.
    Seconds(1.3);
    EXPECT_EQ(target.damages, (std::vector<float>{5.0f, 5.0f, 5.0f}));
}

} // namespace

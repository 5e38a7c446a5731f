// The shooter column: its order and rotation, its layout, the attack-speed factor, growth by section gates and the
// animation after a shot.
#include "engine/core/Math.h"
#include "game/runner/LevelExperienceController.h"
#include "game/shooting/ManualQueueController.h"
#include "game/shooting/QueueElementBase.h"
#include "tests/game/shooting/ShootingTestSupport.h"

#include <vector>

namespace {

using shootingtest::DownOffset;
using shootingtest::ShootingTest;
using Talvex::Shooting::ManualQueueController;
using Talvex::Shooting::QueueControllerBase;
using Talvex::Shooting::QueueElementBase;

// Levels from the front of the column to the back, with -1 standing for a slot that holds no
// element, so one vector comparison checks order, length and gaps together.
std::vector<int> LevelsOf(const QueueControllerBase& queue)
{
    std::vector<int> levels;
    for (std::size_t i = 0; i < queue.ElementCount(); ++i)
        levels.push_back(queue.ElementAt(i) ? queue.ElementAt(i)->GetLevel() : -1);
    return levels;
}

using QueueTest = ShootingTest;

TEST_F(QueueTest, ColumnKeepsBoardOrderAndEachShotSendsTheFirstElementToTheBack)
{
    auto& queue = MakeQueue<ManualQueueController>();
    queue.SpawnElementsWithLevels({2, 1, 3});
    EXPECT_EQ(LevelsOf(queue), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(queue.GetElementCountToShow(), 3);

    QueueElementBase* copy = queue.TakeFirstElement();
    ASSERT_NE(copy, nullptr);
    // Level 2 stood at the front, so the copy carries level 2 and damage 2, while the column turns
    // from {2, 1, 3} to {1, 3, 2}.
    EXPECT_EQ(copy->GetLevel(), 2);
    EXPECT_FLOAT_EQ(copy->GetDamage(), 2.0f);
    EXPECT_EQ(LevelsOf(queue), (std::vector<int>{1, 3, 2}));
    // The copy is a separate object; the fired element stays in the column, hidden until it grows back in.
    EXPECT_NE(copy, queue.ElementAt(2));
}

TEST_F(QueueTest, AnEmptyAssemblySlotGivesALevelZeroElementThatFiresEveryThirdShotForNoDamage)
{
    auto& queue = MakeQueue<ManualQueueController>();
    queue.SpawnElementsWithLevels({2, 0, 3});
    std::vector<float> damages;
    // Six shots are two full rounds of three elements, so the list also shows that the column
    // returns to its starting order: 2, 0, 3 and again 2, 0, 3.
    for (int shot = 0; shot < 6; ++shot) {
        QueueElementBase* copy = queue.TakeFirstElement();
        ASSERT_NE(copy, nullptr);
        damages.push_back(copy->GetDamage());
        // Half a second of frames, so the animation of one shot moves on before the next shot is
        // taken.
        Frames(30);
    }
    EXPECT_EQ(damages, (std::vector<float>{2, 0, 3, 2, 0, 3}));
}

TEST_F(QueueTest, ElementsSitBelowTheAnchorBySideAndDownOffsets)
{
    auto& queue = MakeQueue<ManualQueueController>();
    queue.SpawnElementsWithLevels({1, 1, 1, 1});
    for (std::size_t i = 0; i < queue.ElementCount(); ++i) {
        const engine::Vector3 p = queue.ElementAt(i)->GetTransform().LocalPosition();
        // With 0.5 between elements the four sit at 0, -0.5, -1 and -1.5.
        EXPECT_FLOAT_EQ(p.y, -DownOffset * static_cast<float>(i)) << "element " << i;
        EXPECT_FLOAT_EQ(p.x, 0.0f);
        EXPECT_TRUE(queue.ElementAt(i)->GetIsModelActive());
    }
    // X counts the side offsets of elements 1..i, Y the down offsets of elements 0..i-1.
    struct Case
    {
        int index;
        float x;
        float y;
    };
    // The third number is the down offset, the fourth the side offset. For index 2 the side
    // offsets of elements 1 and 2 give 0.2 + 0.4 = 0.6, and the down offsets of elements 0 and 1
    // give 1 + 2 = 3. The last down offset, 4, and the first side offset, 0.1, enter none of the
    // sums.
    const std::vector<Talvex::Runner::Offsets> offsets = {{0, 0, 1.0f, 0.1f}, {0, 0, 2.0f, 0.2f}, {0, 0, 4.0f, 0.4f}};
    // A second controller on the same runner and anchor. The column above stays in place, but each
    // controller counts only its own elements.
    auto& other = MakeQueue<ManualQueueController>();
    other.SpawnElementsWithLevels({1, 2, 3});
    // Tag, level and model stay as they were spawned; only the offsets differ afterwards, which
    // makes each element's share of the sums recognisable.
    for (std::size_t i = 0; i < offsets.size(); ++i)
        other.ElementAt(i)->Configure(other.ElementAt(i)->GetElementTag(), "PlayerBullet", static_cast<int>(i + 1),
                                      other.ElementAt(i)->GetModel(), offsets[i]);
    for (const Case& c : {Case{0, 0.0f, 0.0f}, Case{1, 0.2f, 1.0f}, Case{2, 0.6f, 3.0f}}) {
        EXPECT_FLOAT_EQ(other.GetXOffsetsUntilIndex(c.index), c.x) << "index " << c.index;
        EXPECT_FLOAT_EQ(other.GetYOffsetsUntilIndex(c.index), c.y) << "index " << c.index;
        // The sums are positive distances and the slot lies on the negative side of both axes, so
        // index 2 is at (-0.6, -3, 0).
        EXPECT_EQ(other.GetSlotPosition(c.index), (engine::Vector3{-c.x, -c.y, 0.0f}));
    }
}

struct SpeedCase
{
    float fireRate;
    int weaponLevel;
    int elements;
    // The expected numbers fit a product: fire rate, times 1 plus 0.055 for each weapon level
    // above 1, times 1 plus 0.05 for each element above three. The last case gives 1.0 * 1.22 *
    // 1.20 = 1.464, the one before it 2.0 * 1.11 * 1 = 2.22.
    float factor;
};

TEST_F(QueueTest, AttackSpeedFactorFollowsFireRateWeaponLevelAndColumnLength)
{
    auto& experience =
        GetScene().CreateGameObject("Experience").AddComponent<Talvex::Runner::LevelExperienceController>();
    // Level n is entered with 10 * n experience, so 10 * (n - 1) collected points are what the
    // cases use to arrive at level n: 20 points for weapon level 3.
    for (int level = 1; level <= 8; ++level)
        experience._levels.push_back({level, 10.0f * static_cast<float>(level)});
    // Weapon levels only climb, so the cases go up.
    const SpeedCase cases[] = {
        {1.0f, 1, 3, 1.0f}, {1.0f, 1, 6, 1.15f}, {1.0f, 1, 2, 1.0f},
        {1.5f, 1, 3, 1.5f}, {2.0f, 3, 1, 2.22f}, {1.0f, 5, 7, 1.464f},
    };
    for (const SpeedCase& c : cases) {
        // The controller is shared by all cases and keeps its level between them. Going from level
        // 3 to 5 crosses two levels, so leveling is repeated until it reports nothing more to do.
        experience.SetCollectedExperience(10.0f * static_cast<float>(c.weaponLevel - 1));
        while (experience.HandleLeveling()) {
        }
        // Checked before the speed, so a wrong weapon level is not mistaken for a wrong factor.
        ASSERT_EQ(experience.GetLevel(), c.weaponLevel);
        auto& queue = MakeQueue<ManualQueueController>();
        // Every element has level 1, as only the number of elements matters to this factor.
        queue.SpawnElementsWithLevels(std::vector<int>(static_cast<std::size_t>(c.elements), 1));
        queue.SetAttackSpeed(c.fireRate);
        EXPECT_NEAR(queue.GetAttackSpeed(), c.factor, 1e-5f)
            << "fire rate " << c.fireRate << ", weapon level " << c.weaponLevel << ", " << c.elements << " elements";
        // The slot bonus has a floor of 1: a column of one or two elements is not slowed down for
        // being short.
        EXPECT_GE(queue.GetAttackSpeedBonusFromSlots(), 1.0f);
    }
}

TEST_F(QueueTest, SectionGateGrantGrowsTheColumnWithElementsOfTheGrantedLevel)
{
    auto& queue = MakeQueue<ManualQueueController>();
    queue.SpawnElementsWithLevels({2, 1, 3});
    // The count comes first, then the level: two elements of level 4, added behind the three
    // already there.
    queue.SpawnNewElementsOfLevel(2, 4);
    EXPECT_EQ(LevelsOf(queue), (std::vector<int>{2, 1, 3, 4, 4}));
    EXPECT_EQ(queue.GetElementCountToShow(), 5);
    for (std::size_t i = 3; i < 5; ++i) {
        EXPECT_TRUE(queue.ElementAt(i)->GetIsModelActive());
        // New elements have to hang under the anchor like the first ones, or their local positions
        // would be measured from somewhere else.
        EXPECT_EQ(queue.ElementAt(i)->GetTransform().Parent(), &anchor->GetTransform());
        EXPECT_FLOAT_EQ(queue.ElementAt(i)->GetTransform().LocalPosition().y, -DownOffset * static_cast<float>(i));
    }
    // The level-1 placeholders went back to the pool: no level-1 copy besides the column's own stays active.
    int activeLevelOne = 0;
    for (engine::GameObject* copy : pool->RingOf("QueueBulletLevel_1"))
        if (copy->ActiveSelf()) ++activeLevelOne;
    EXPECT_EQ(activeLevelOne, 1);
    // Compares a literal piece of the event, so renaming or reordering its fields fails here. The
    // fixture switches on the in-memory capture that this reads.
    EXPECT_NE(engine::EventLog::Captured().find(R"("type":"elements_added","count":2,"level":4)"), std::string::npos)
        << engine::EventLog::Captured();
}

TEST_F(QueueTest, ASmallerElementCountKeepsEveryElement)
{
    auto& queue = MakeQueue<ManualQueueController>();
    queue.SpawnElementsWithLevels({1, 2, 3, 4});
    // Lowers the count without trimming the column: four elements remain while the count says two.
    queue.SetElementCount(2);
    EXPECT_EQ(LevelsOf(queue), (std::vector<int>{1, 2, 3, 4}));
    // The count goes from 2 to 3, yet the four elements are kept and one of level 1 is appended,
    // giving five. The growth is measured against the count and not against the number of elements
    // present.
    queue.IncreaseElementCount(1);
    EXPECT_EQ(LevelsOf(queue), (std::vector<int>{1, 2, 3, 4, 1}))
        << "growing from the smaller count spawns from that count on";
}

TEST_F(QueueTest, WeakestElementIsTheFirstOfTheLowestLevel)
{
    auto& queue = MakeQueue<ManualQueueController>();
    // An empty column has no weakest element, so callers must expect null.
    EXPECT_EQ(queue.GetWeakestElement(), nullptr);
    queue.SpawnElementsWithLevels({3, 1, 1});
    // Elements 1 and 2 tie at level 1, and the one nearer the front wins.
    EXPECT_EQ(queue.GetWeakestElement(), queue.ElementAt(1));
}

TEST_F(QueueTest, AfterAShotTheColumnSettlesInItsSlotsWithTheFiredElementGrownBackAtTheEnd)
{
    auto& queue = MakeQueue<ManualQueueController>();
    queue.SpawnElementsWithLevels({1, 2, 3});
    QueueElementBase* copy = queue.TakeFirstElement();
    ASSERT_NE(copy, nullptr);
    // One shot turned the column, so the element that fired is now at index 2, the last slot.
    const QueueElementBase* fired = queue.ElementAt(2);
    EXPECT_TRUE(fired->GetIsModelActive()) << "the last slot shows the fired element growing back in";
    // No frame has run since the shot, so this is the scale the growing starts from.
    EXPECT_LT(fired->GetTransform().LocalScale().x, 0.5f);
    // 1.5 seconds are 90 frames, enough for both the move up into the slots and the growing to
    // end.
    Seconds(1.5);
    for (std::size_t i = 0; i < 3; ++i) {
        const engine::Vector3 p = queue.ElementAt(i)->GetTransform().LocalPosition();
        EXPECT_NEAR(p.y, -DownOffset * static_cast<float>(i), 1e-4f) << "element " << i;
        EXPECT_NEAR(p.z, 0.0f, 1e-4f);
        EXPECT_FLOAT_EQ(queue.ElementAt(i)->GetTransform().LocalScale().x, 1.0f);
        EXPECT_TRUE(queue.ElementAt(i)->GetIsModelActive());
    }
}

// The only element is first and last at once. Unlike in a longer column, it is not shown growing
// back after its shot: a full second later the model is still off.
TEST_F(QueueTest, ASingleElementStaysHiddenAfterItFired)
{
    auto& queue = MakeQueue<ManualQueueController>();
    queue.SpawnElementsWithLevels({3});
    ASSERT_NE(queue.TakeFirstElement(), nullptr);
    Seconds(1.0);
    EXPECT_FALSE(queue.ElementAt(0)->GetIsModelActive());
}

TEST_F(QueueTest, ACopyReusedFromAnEarlierColumnJoinsShownAtFullSize)
{
    auto& first = MakeQueue<ManualQueueController>();
    first.SpawnElementsWithLevels({1});
    ASSERT_NE(first.TakeFirstElement(), nullptr); // the only element stays hidden after it fired
    // Together with the hidden model this leaves a copy in the worst state it can be handed back
    // in. Whoever takes it next has to show the model and restore the scale.
    first.ElementAt(0)->GetTransform().SetLocalScale({0.2f, 0.2f, 0.2f});
    runner->SetActive(false); // the column goes back to the pool as it is

    engine::GameObject& next = GetScene().CreateGameObject("NextRunner");
    // Added by hand because MakeQueue puts the controller on the fixture's runner, which has just
    // been switched off.
    auto& queue = next.AddComponent<ManualQueueController>();
    queue.SpawnElementsWithLevels({1});
    // The pool starts with four copies of a level and this column wants 1 + 5 = 6, so the
    // shrunken, hidden copy cannot be passed over.
    queue.IncreaseElementCount(5); // more than the pool's free level-1 copies: every one is handed out
    ASSERT_EQ(queue.ElementCount(), 6u);
    for (std::size_t i = 0; i < queue.ElementCount(); ++i) {
        EXPECT_TRUE(queue.ElementAt(i)->GetIsModelActive()) << "element " << i;
        EXPECT_FLOAT_EQ(queue.ElementAt(i)->GetTransform().LocalScale().x, 1.0f) << "element " << i;
    }
}

TEST_F(QueueTest, DisablingTheColumnGivesEveryElementBackToThePool)
{
    auto& queue = MakeQueue<ManualQueueController>();
    queue.SpawnElementsWithLevels({1, 2});
    // Taken before the column is disabled, because afterwards it is empty and index 0 no longer
    // exists. The reference also tells whether the object is still alive.
    const engine::Ref<QueueElementBase> first = queue.ElementAt(0);
    runner->SetActive(false);
    EXPECT_EQ(queue.ElementCount(), 0u);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());
    // Being inactive is not enough: a copy still below the runner would be destroyed along with
    // it.
    EXPECT_FALSE(first->GetTransform().IsChildOf(runner->GetTransform()));
}

} // namespace

// The pool's ring: scripted spawns and returns on a small pool, checked by which copy each spawn handed out and by
// the ring from head to tail (copies are lettered in the order the pool first shows them); then the placement of
// spawns, returns, and what a return cannot do.
#include "engine/core/Math.h"
#include "engine/tween/Tweens.h"
#include "game/shooting/PooledObject.h"
#include "tests/game/shooting/PoolTestSupport.h"

#include <map>
#include <ostream>

namespace {

using pooltest::Enables;
using pooltest::PoolTest;
using Talvex::Shooting::Activation;
using Talvex::Shooting::ObjectPool;

enum class Op
{
    Spawn,            // at a world position
    SpawnUnderParent, // under the script's parent object
    Return,           // arg: which handed-out copy (0 = first)
    ReturnLast,       // the copy the last spawn handed out, as a shot that ended
    ReturnAll,        // every copy handed out since the last ReturnAll, as a level end gives its column back
    Destroy,          // arg: which handed-out copy
    DestroyHead,      // the copy at the head of the ring
    DeactivateParent,
};

struct Step
{
    Op op;
    int arg = 0;
};

struct RingCase
{
    const char* name;
    int size;
    std::vector<Step> steps;
    std::string handedOut; // letters of the copies the spawns returned, in order
    std::string ring;      // letters from head to tail at the end
};

void PrintTo(const RingCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<Step> TenLevelEndsWithAColumnOfThree()
{
    std::vector<Step> steps;
    for (int level = 0; level < 10; ++level) {
        steps.insert(steps.end(), {{Op::Spawn}, {Op::Spawn}, {Op::Spawn}, {Op::ReturnAll}});
    }
    return steps;
}

// An element held in the column for the whole run among shots taken from the same tag.
std::vector<Step> HeldElementAmongTenShots()
{
    std::vector<Step> steps{{Op::SpawnUnderParent}};
    for (int shot = 0; shot < 10; ++shot)
        steps.insert(steps.end(), {{Op::Spawn}, {Op::ReturnLast}});
    return steps;
}

std::string TenTimes(const std::string& s)
{
    std::string out;
    for (int i = 0; i < 10; ++i)
        out += s;
    return out;
}

class RingTable : public PoolTest, public ::testing::WithParamInterface<RingCase>
{
protected:
    char Letter(engine::GameObject* copy)
    {
        auto [it, added] = _letters.try_emplace(copy->Handle().Packed(), char('A' + _letters.size()));
        return it->second;
    }
    std::string RingLetters(ObjectPool& pool)
    {
        std::string out;
        for (engine::GameObject* copy : pool.RingOf("Bullet"))
            out += Letter(copy);
        return out;
    }

    std::map<std::uint64_t, char> _letters;
};

TEST_P(RingTable, SpawnsAndReturns)
{
    const RingCase& c = GetParam();
    ObjectPool& pool = BulletPool(c.size);
    RingLetters(pool); // letters the warmed copies in ring order
    engine::GameObject& parent = GetScene().CreateGameObject("Parent");
    std::vector<engine::Ref<engine::GameObject>> handed;
    std::size_t sinceLevelEnd = 0;
    std::string handedOut;

    for (const Step& step : c.steps) {
        switch (step.op) {
        case Op::Spawn:
        case Op::SpawnUnderParent: {
            engine::GameObject* copy = step.op == Op::Spawn ? pool.SpawnFromPool("Bullet", engine::Vector3{1, 2, 3},
                                                                                 engine::Quaternion::Identity())
                                                            : pool.SpawnFromPool("Bullet", parent.GetTransform());
            ASSERT_NE(copy, nullptr);
            handed.emplace_back(copy);
            handedOut += Letter(copy);
            break;
        }
        case Op::Return:
            pool.ReturnToPool("Bullet", *handed.at(std::size_t(step.arg)));
            break;
        case Op::ReturnLast:
            pool.ReturnToPool("Bullet", *handed.back());
            break;
        case Op::ReturnAll:
            for (; sinceLevelEnd < handed.size(); ++sinceLevelEnd)
                if (engine::GameObject* copy = handed[sinceLevelEnd].Get()) pool.ReturnToPool("Bullet", *copy);
            break;
        case Op::Destroy:
            GetScene().Destroy(*handed.at(std::size_t(step.arg)));
            Frames(1);
            break;
        case Op::DestroyHead:
            GetScene().Destroy(*pool.RingOf("Bullet").front());
            Frames(1);
            break;
        case Op::DeactivateParent:
            parent.SetActive(false);
            break;
        }
    }

    EXPECT_EQ(handedOut, c.handedOut);
    const std::string ring = RingLetters(pool);
    EXPECT_EQ(ring, c.ring);
    for (engine::GameObject* copy : pool.RingOf("Bullet"))
        EXPECT_TRUE(copy->GetComponent<Talvex::Shooting::PooledObject>()->IsQueued());
}

INSTANTIATE_TEST_SUITE_P(
    Ring, RingTable,
    ::testing::Values(
        // The busy head stays; a new copy joins the ring for good.
        RingCase{"ThreeSpawnsOnAPoolOfTwoMakeAThirdCopy", 2, {{Op::Spawn}, {Op::Spawn}, {Op::Spawn}}, "ABC", "ABC"},
        RingCase{"FreeCopiesAreReusedInRingOrder",
                 2,
                 {{Op::Spawn}, {Op::Spawn}, {Op::Spawn}, {Op::ReturnAll}, {Op::Spawn}, {Op::Spawn}, {Op::Spawn}},
                 "ABCABC",
                 "ABC"},
        // A second return of the same copy must not give it a second entry (which would hand it out twice).
        RingCase{
            "DoubleReturnOnAPoolOfTwo",
            2,
            {{Op::Spawn}, {Op::Return, 0}, {Op::Return, 0}, {Op::Spawn}, {Op::Return, 1}, {Op::Spawn}, {Op::Spawn}},
            "ABAB",
            "AB"},
        RingCase{"TenLevelEndsReturningAColumnOfThree", 2, TenLevelEndsWithAColumnOfThree(), TenTimes("ABC"), "ABC"},
        // Its own flag is on: it is still showing under a parent that was switched off.
        RingCase{"CopyUnderASwitchedOffParentIsNotHandedOut",
                 1,
                 {{Op::SpawnUnderParent}, {Op::DeactivateParent}, {Op::Spawn}},
                 "AB",
                 "AB"},
        // A copy that stays busy goes to the back with its one entry; otherwise, once it reached the head, every
        // later spawn of the tag would make a new copy for as long as it is held.
        RingCase{"CopyHeldAllRunDoesNotGrowThePool", 3, HeldElementAmongTenShots(), "ABCBCBCBCBC", "ABC"},
        RingCase{"DestroyedHeadIsDropped", 2, {{Op::DestroyHead}, {Op::Spawn}, {Op::Spawn}}, "BC", "BC"},
        RingCase{"DestroyedCopyInTheMiddleIsDroppedWhenItReachesTheHead",
                 3,
                 {{Op::Spawn}, {Op::Spawn}, {Op::Destroy, 1}, {Op::ReturnAll}, {Op::Spawn}, {Op::Spawn}, {Op::Spawn}},
                 "ABCAD",
                 "CAD"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(PoolTest, WarmedCopiesAreIdleUnderThePoolAndNeverWoken)
{
    ObjectPool& pool = BulletPool(3);
    const auto ring = pool.RingOf("Bullet");
    ASSERT_EQ(ring.size(), 3u);
    for (engine::GameObject* copy : ring) {
        EXPECT_FALSE(copy->ActiveSelf());
        EXPECT_EQ(copy->GetTransform().Parent(), &pool.GetTransform());
        EXPECT_EQ(copy->GetComponent<Enables>()->count, 0);
    }
}

TEST_F(PoolTest, SpawnsPlaceTheCopy)
{
    ObjectPool& pool = BulletPool(2);
    engine::GameObject* atPose =
        pool.SpawnFromPool("Bullet", engine::Vector3{1, 2, 3}, engine::Vector3{0, 90, 0}, Activation::Active);
    ASSERT_NE(atPose, nullptr);
    EXPECT_TRUE(atPose->ActiveSelf());
    EXPECT_EQ(atPose->GetComponent<Enables>()->count, 1);
    EXPECT_NEAR(engine::Vector3::Distance(atPose->GetTransform().Position(), engine::Vector3{1, 2, 3}), 0.0f, 1e-5f);
    EXPECT_NEAR(atPose->GetTransform().EulerAngles().y, 90.0f, 1e-3f);

    engine::GameObject& parent = GetScene().CreateGameObject("Parent");
    parent.GetTransform().SetPosition({5, 0, 0});
    engine::GameObject* under = pool.SpawnFromPool("Bullet", parent.GetTransform(), Activation::Inactive);
    ASSERT_NE(under, nullptr);
    EXPECT_FALSE(under->ActiveSelf());
    EXPECT_EQ(under->GetTransform().Parent(), &parent.GetTransform());
    EXPECT_NEAR(engine::Vector3::Distance(under->GetTransform().LocalPosition(), engine::Vector3{}), 0.0f, 1e-6f);
    EXPECT_NEAR(engine::Vector3::Distance(under->GetTransform().Position(), engine::Vector3{5, 0, 0}), 0.0f, 1e-5f);
}

TEST_F(PoolTest, ReturnedCopyIsOffTopLevelStillAndQueuedOnce)
{
    ObjectPool& pool = BulletPool(2);
    engine::GameObject& parent = GetScene().CreateGameObject("Parent");
    engine::GameObject* copy = pool.SpawnFromPool("Bullet", parent.GetTransform());
    engine::Tweens::Move(copy->GetTransform(), engine::Vector3{0, 0, 10}, 1.0f);
    engine::Tweens::Scale(copy->GetTransform().GetChild(0), 2.0f, 1.0f);
    Frames(2);

    pool.ReturnToPool("Bullet", *copy);

    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(engine::Tweens::IsTweening(engine::Ref<engine::Object>(&copy->GetTransform())));
    EXPECT_FALSE(engine::Tweens::IsTweening(engine::Ref<engine::Object>(&copy->GetTransform().GetChild(0))));
    EXPECT_EQ(pool.CopyCount("Bullet"), 2u);
    EXPECT_EQ(pool.RingOf("Bullet").back(), copy);
}

TEST_F(PoolTest, UnknownTagsSpawnNothingAndTakeNothingBack)
{
    ObjectPool& pool = BulletPool(1);
    EXPECT_EQ(pool.SpawnFromPool("Missing", engine::Vector3{}, engine::Quaternion::Identity()), nullptr);
    EXPECT_EQ(pool.GetObjectToSpawn("Missing", Activation::Active), nullptr);

    engine::GameObject& parent = GetScene().CreateGameObject("Parent");
    engine::GameObject& stranger = GetScene().CreateGameObject("Stranger", &parent.GetTransform());
    pool.ReturnToPool("Missing", stranger);
    EXPECT_TRUE(stranger.ActiveSelf());
    EXPECT_EQ(stranger.GetTransform().Parent(), &parent.GetTransform());
}

TEST_F(PoolTest, AnObjectMadeElsewhereJoinsTheRingOnItsFirstReturn)
{
    ObjectPool& pool = BulletPool(1);
    engine::GameObject& stranger = GetScene().CreateGameObject("Stranger");
    pool.ReturnToPool("Bullet", stranger);
    pool.ReturnToPool("Bullet", stranger);
    EXPECT_EQ(pool.CopyCount("Bullet"), 2u);
    EXPECT_EQ(pool.RingOf("Bullet").back(), &stranger);
}

TEST_F(PoolTest, NothingIsTakenBackOnceTheApplicationQuits)
{
    ObjectPool& pool = BulletPool(1);
    engine::GameObject* copy = pool.SpawnFromPool("Bullet", engine::Vector3{}, engine::Quaternion::Identity());
    eng.RequestQuit();
    Frames(1);

    pool.ReturnToPool("Bullet", *copy);

    EXPECT_TRUE(copy->ActiveSelf());
}

TEST_F(PoolTest, ATemplateThatCannotBeBuiltGivesAnEmptyPool)
{
    ObjectPool& pool = MakePool({{"Ghost", "NoSuchTemplate", 3}});
    EXPECT_TRUE(pool.HasPool("Ghost"));
    EXPECT_EQ(pool.CopyCount("Ghost"), 0u);
    EXPECT_EQ(pool.SpawnFromPool("Ghost", engine::Vector3{}, engine::Quaternion::Identity()), nullptr);
}

} // namespace

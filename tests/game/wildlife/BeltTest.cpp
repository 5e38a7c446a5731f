// Collectables and the conveyor belt: the effect amount, the label, the jump onto the belt and the ride, the stat
// adder at the end of it, and the end of a level during any moment of a drop's journey.
#include "WildlifeTestSupport.h"

#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "game/level/SectionGate.h"
#include "game/level/SectionGateStatAdder.h"
#include "game/signals/LevelEvents.h"
#include "game/wildlife/BaseAnimalController.h"
#include "game/wildlife/CollectableController.h"
#include "game/wildlife/CollectableView.h"
#include "game/wildlife/ConveyerBeltView.h"
#include "game/wildlife/ConveyorBeltController.h"

#include <string>

namespace {

using namespace Talvex::Wildlife;
using engine::Vector3;

// Starts each test with a pool, a level and a belt that has already run one frame. The order
// matters: the belt is parented to the level, and drops are taken from the pool.
class Belt : public wildlifetest::WildlifeTest
{
protected:
    void SetUp() override
    {
        WildlifeTest::SetUp();
        Pool();
        level = &GetScene().CreateGameObject("Level");
        belt = &BuildConveyorBelt(GetScene(), config, &level->GetTransform(), 0.0f, 200.0f);
        Frames(1);
    }
    CollectableController& Drop(const char* tag, Vector3 at, float weight)
    {
        engine::GameObject* copy = pool->SpawnFromPool(tag, at, engine::Quaternion::Identity());
        EXPECT_NE(copy, nullptr);
        auto* collectable = copy->GetComponent<CollectableController>();
        // Set on every drop because copies are reused, and a copy could otherwise keep the weight
        // of its previous use. The label is expected to follow this call.
        collectable->SetWeight(weight);
        return *collectable;
    }
    static std::string Label(const CollectableController& c)
    {
        return c.GetComponent<CollectableView>()->_weightText->text;
    }
    static bool LabelShown(const CollectableController& c)
    {
        return c.GetComponent<CollectableView>()->_visuals->ActiveSelf();
    }

    engine::GameObject* level = nullptr;
    ConveyorBeltController* belt = nullptr;
};

TEST_F(Belt, EffectAmountCountsVipCollectablesDouble)
{
    struct Case
    {
        const char* tag;
        float weight;
        float effect;
    };
    for (const Case& c : {Case{"Collectable", 40.0f, 40.0f}, Case{"VIPCollectable", 40.0f, 80.0f},
                          Case{"VIPCollectable", 12.5f, 25.0f}, Case{"Collectable", 0.0f, 0.0f}}) {
        CollectableController& collectable = Drop(c.tag, {}, c.weight);
        EXPECT_FLOAT_EQ(collectable.GetWeight(), c.weight) << c.tag;
        EXPECT_FLOAT_EQ(collectable.GetEffectAmount(), c.effect) << c.tag << " of " << c.weight;
        // Switching the copy off hands it back to its ring, so the next case finds a free one.
        collectable.GetGameObject().SetActive(false);
    }
}

TEST_F(Belt, LabelFollowsTheWeightAndHidesOnceCollectedUntilTheCopyIsReused)
{
    CollectableController& collectable = Drop("Collectable", {0, 0, 5}, 12.0f);
    EXPECT_EQ(Label(collectable), "12lbs") << "no space, unlike the animal's label";
    collectable.SetWeight(8.5f);
    EXPECT_EQ(Label(collectable), "8.5lbs");

    collectable.WaitAndSendToBelt();
    // Checked on both sides of the half-second wait: at 0.25 s the item still lies there with its
    // label, and at 0.75 s it has been collected and is on its way.
    Seconds(0.25);
    EXPECT_TRUE(LabelShown(collectable));
    Seconds(0.5);
    EXPECT_FALSE(LabelShown(collectable)) << "Collected hides the label";

    collectable.GetGameObject().SetActive(false);
    // The ring hands out its copies in turn, so this drop uses up the other one. The next spawn
    // then has to come back to the collected copy, which is the one whose label was hidden.
    Drop("Collectable", {0, 0, 5}, 1.0f).GetGameObject().SetActive(false); // the other free copy of the ring
    CollectableController& again = Drop("Collectable", {0, 0, 5}, 30.0f);
    ASSERT_EQ(&again, &collectable) << "the ring comes round to the collected copy";
    EXPECT_TRUE(LabelShown(again)) << "a reused copy shows its label again";
    EXPECT_EQ(Label(again), "30lbs");
}

TEST_F(Belt, ItemsLandOnTheBeltAheadOfWhereTheyJumpedAndRideForwardUntilTheEnd)
{
    struct Case
    {
        Vector3 from;
    };
    for (const Case& c : {Case{{3.0f, 0.0f, 10.0f}}, Case{{-6.0f, 1.0f, 40.0f}}, Case{{-1.5f, 0.5f, 0.0f}}}) {
        CollectableController& collectable = Drop("Collectable", c.from, 10.0f);
        engine::Transform& t = collectable.GetTransform();
        belt->MoveItemToBelt(t);
        // Exactly the length of the jump, so the item has just landed: two units ahead of its
        // start, at the belt's x and at twice its normal scale.
        Seconds(0.5);
        EXPECT_NEAR(t.Position().x, ConveyorBeltController::BeltX, 1e-4f);
        EXPECT_NEAR(t.Position().y, 0.2f, 1e-4f);
        EXPECT_NEAR(t.Position().z, c.from.z + 2.0f, 1e-4f);
        EXPECT_NEAR(t.LocalScale().x, 2.0f, 1e-4f);

        Seconds(1.0);
        // The tolerance is one frame of travel, since the ride may begin a frame before or after
        // the moment the jump ends.
        EXPECT_NEAR(t.Position().z, c.from.z + 2.0f + 16.0f, 16.0f * float(FrameTime) + 1e-3f) << "16 units/s";
        EXPECT_NEAR(t.Position().x, ConveyorBeltController::BeltX, 1e-4f);
        // The ride covers 500 units at 16 per second, which is 31.25 s. One second has passed
        // already, so this wait stops 0.1 s before the end and the next one goes 0.1 s beyond it.
        Seconds(500.0 / 16.0 - 1.0 - 0.1);
        EXPECT_TRUE(collectable.GetGameObject().ActiveSelf()) << "still riding";
        Seconds(0.2);
        EXPECT_FALSE(collectable.GetGameObject().ActiveSelf()) << "switched off at the end of the ride";
    }
}

TEST_F(Belt, RidingIntoAStatAdderDepositsTheEffectAmountAndEndsTheRide)
{
    engine::GameObject& gateObject = GetScene().CreateGameObject("SectionGate", &level->GetTransform());
    gateObject.GetTransform().SetPosition({0.0f, 0.0f, 30.0f});
    auto& gate = gateObject.AddComponent<Talvex::Level::SectionGate>();
    engine::GameObject& adderObject = GetScene().CreateGameObject("StatAdder", &level->GetTransform());
    // Centred at the belt's x and at a height of 0.5, the box spans -0.5 to 1.5 and so meets items
    // that ride at 0.2.
    adderObject.GetTransform().SetPosition({ConveyorBeltController::BeltX, 0.5f, 30.0f});
    auto& box = adderObject.AddComponent<engine::BoxCollider>();
    box.SetSize({2.0f, 2.0f, 1.0f});
    box.SetIsTrigger(true);
    adderObject.AddComponent<Talvex::Level::SectionGateStatAdder>()._sectionGate = &gate;
    Frames(1);

    CollectableController& collectable = Drop("VIPCollectable", {1.0f, 0.0f, 10.0f}, 45.0f);
    collectable.WaitAndSendToBelt();
    // Half a second of waiting, half a second of jumping, at most 20 units of riding at 16 per
    // second, and one second to spare: 3.25 s in all.
    Seconds(0.5 + 0.5 + 20.0 / 16.0 + 1.0);
    EXPECT_FLOAT_EQ(gate.GetStoredBulletStat(), 90.0f) << "weight 45, doubled for a VIP";
    EXPECT_TRUE(gate.GetCanInteract());
    EXPECT_FALSE(collectable.GetGameObject().ActiveSelf()) << "the adder switches it off";
    EXPECT_NE(Log().find("\"type\":\"collectable_deposited\""), std::string::npos);

    // The copy is free again: its next drop must not be carried off by the ride the adder cut short.
    engine::GameObject* again =
        pool->SpawnFromPool("VIPCollectable", Vector3{3.0f, 0.0f, 50.0f}, engine::Quaternion::Identity());
    ASSERT_EQ(again, &collectable.GetGameObject());
    again->GetTransform().SetLocalScale(Vector3::One());
    // Longer than the full ride of 31.25 s, so a ride that had kept running would have moved the
    // copy or switched it off by now.
    Seconds(35.0);
    EXPECT_TRUE(again->ActiveSelf());
    EXPECT_EQ(again->GetTransform().Position(), (Vector3{3.0f, 0.0f, 50.0f}));
    EXPECT_FLOAT_EQ(gate.GetStoredBulletStat(), 90.0f);
}

TEST_F(Belt, TheBeltTextureScrollsBackAlongY)
{
    auto* view = belt->GetGameObject().GetComponentInChildren<ConveyerBeltView>();
    ASSERT_NE(view, nullptr);
    // A nonzero x shows that scrolling changes y alone and keeps the offset that was set across
    // the belt.
    view->SetMainTextureOffset({0.25f, 0.0f});
    // Half a second at 64 frames per second, so a speed of one unit per second gives -0.5.
    Frames(32);
    EXPECT_NEAR(view->MainTextureOffset().y, -0.5f, 1e-4f) << "one unit per second at speed 1";
    EXPECT_FLOAT_EQ(view->MainTextureOffset().x, 0.25f);
}

TEST_F(Belt, TheNextLevelsBeltTakesOverInTheFrameTheOldLevelIsDestroyed)
{
    // The old belt still exists until the frame ends, so for a moment there are two. The new one
    // has to take over the instance at once and must not be removed as a duplicate, which is why
    // it is checked before and after the frame.
    GetScene().Destroy(*level);
    engine::GameObject& next = GetScene().CreateGameObject("NextLevel");
    ConveyorBeltController& nextBelt = BuildConveyorBelt(GetScene(), config, &next.GetTransform(), 0.0f, 200.0f);
    EXPECT_EQ(ConveyorBeltController::instance(), &nextBelt);
    Frames(1);
    ASSERT_EQ(ConveyorBeltController::instance(), &nextBelt) << "the new belt stays";
    EXPECT_EQ(GetScene().FindObjectsOfType<ConveyorBeltController>().size(), 1u);
}

// The end of a level at each moment of a drop's journey: the animal's wait before the drop, the pop-up, the jump
// onto the belt, the ride. Nothing pooled stays on, nothing recalled moves again, and the copies the next level takes
// are left alone by the rides of the old one.
TEST_F(Belt, DisposeDuringADropsJourneyLeavesNoActivePooledCopy)
{
    struct Case
    {
        const char* moment;
        double seconds; // after the killing hit
    };
    // The kill happens at 0 s and the drop at 1 s. The first case stops one frame earlier, at
    // 63/64 s, when no copy is out yet but the wait for it is running. The others fall within the
    // pop-up, the pause after it, the jump and the ride.
    for (const Case& c :
         {Case{"just before the drop", 63.0 / 64.0}, Case{"popping up", 1.25}, Case{"waiting to leave", 1.4},
          Case{"jumping onto the belt", 1.75}, Case{"riding the belt", 3.0}}) {
        SCOPED_TRACE(c.moment);
        // In the first case this is the level from SetUp, and later the one assigned at the end of
        // the loop. The frame completes the destruction before another belt is built.
        GetScene().Destroy(*level); // one belt at a time: this test makes its own levels
        Frames(1);
        engine::GameObject& oldLevel = GetScene().CreateGameObject("OldLevel");
        BuildConveyorBelt(GetScene(), config, &oldLevel.GetTransform(), 0.0f, 200.0f);
        BaseAnimalController& animal =
            BuildAnimal(GetScene(), config, {"Standing", {1.0f, 0.0f, 20.0f}, -4.0f, 4.0f}, &oldLevel.GetTransform());
        Frames(1);
        animal.TakeDamage(1000.0f); // a single hit: a VIP drop one second later
        Seconds(c.seconds);

        // Raised before the level is destroyed, while the belt and the animal are still there to
        // react and pooled copies can be recalled. The copies belong to the pool, so destroying
        // the level is not enough to switch them off.
        Talvex::Signals::LevelEvents::Disposing.Invoke();
        GetScene().Destroy(oldLevel);
        Frames(1);
        EXPECT_EQ(ActiveCopies("VIPCollectable"), 0);
        // Positions are kept in ring order and compared by index after the wait, so a jump or ride
        // that still moves a recalled copy shows up even though the copy is inactive.
        std::vector<Vector3> recalledAt;
        for (engine::GameObject* copy : pool->RingOf("VIPCollectable"))
            recalledAt.push_back(copy->GetTransform().Position());
        // Twice the one-second delay of a drop, so a wait that outlived the animal would have
        // produced its collectable by now.
        Seconds(2.0);
        EXPECT_EQ(ActiveCopies("VIPCollectable"), 0) << "no drop after the level's end";
        std::size_t i = 0;
        for (engine::GameObject* copy : pool->RingOf("VIPCollectable"))
            if (i < recalledAt.size()) {
                EXPECT_EQ(copy->GetTransform().Position(), recalledAt[i++]) << "moved";
            }

        // The next level takes the recalled copy; no ride of the old level touches it.
        engine::GameObject* reused =
            pool->SpawnFromPool("VIPCollectable", Vector3{2.0f, 0.0f, 7.0f}, engine::Quaternion::Identity());
        ASSERT_NE(reused, nullptr);
        Seconds(35.0);
        EXPECT_TRUE(reused->ActiveSelf());
        EXPECT_EQ(reused->GetTransform().Position(), (Vector3{2.0f, 0.0f, 7.0f}));
        // Switched off so that the next case starts with no active copy and its count of 0 means
        // something.
        reused->SetActive(false);
        level = &GetScene().CreateGameObject("NextLevel");
    }
}

} // namespace

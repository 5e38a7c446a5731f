// The player controller in a level: when the runner sets off, what stat gates, coin gates and section gates give it,
// the end of a run at an end-game block or the finish line (and that nothing starts it again), knock-backs and the
// weapon model that follows the weapon level.
#include "PlayerTestSupport.h"

#include "engine/audio/AudioSource.h"
#include "game/level/FinishLineTrigger.h"
#include "game/level/GateWithSetChangeAmount.h"
#include "game/level/SectionGate.h"
#include "game/runner/LevelExperienceController.h"
#include "game/signals/RunOutcomeEvents.h"

#include <cmath>

namespace {

using namespace playertest;
using Talvex::Persistence::TutorialSequenceType;
using Talvex::Runner::StatType;

class PlayerControllerTest : public PlayerTest
{
protected:
    // Every stat-change text the player raised.
    std::vector<std::string> texts;
    engine::Subscription textsSubscription = Talvex::Signals::PlayerEvents::PlayerReceivedStatChange.Subscribe(
        [this](bool, std::string text) { texts.push_back(std::move(text)); });

    // A run started and the runner set off (no tutorial system in the scene).
    void SetOff()
    {
        BuildLevel();
        StartRun();
        Seconds(1.05);
        ASSERT_TRUE(IsMoving());
    }
    Talvex::Level::GateWithSetChangeAmount& GateAt(StatType stat, float amount, float z)
    {
        engine::GameObject& object = TriggerAt("Gate", PlayerController::GateTag, z);
        engine::Scene::BuildScope scope(GetScene()); // configured before it wakes
        auto& gate = object.AddComponent<Talvex::Level::GateWithSetChangeAmount>();
        gate._gateSO.effectingStatType = stat;
        gate._initialChangeAmount = amount;
        gate._changeAmountPerHit = 0.0f; // the runner's shots leave the number as it is
        return gate;
    }
    int SoundsPlayed(const std::string& clip) const
    {
        int n = 0;
        for (std::size_t i = 0; i < sounds->AudioSourceCount(); ++i)
            if (const engine::AudioSource* source = sounds->AudioSourceAt(i))
                if (source->IsPlaying() && source->Clip() && source->Clip()->Name() == clip) ++n;
        return n;
    }
};

// The runner stands still for the 1 s of real time after the run's start; with a tutorial system in the scene and
// the swerve sequence not yet done it waits for that sequence, and without one it goes on as if it were done.
struct SetOffCase
{
    const char* name;
    bool withTutorialSystem;
    bool swerveRecorded;
    bool setsOffAfterPreparation;
};

class SettingOff : public PlayerControllerTest, public ::testing::WithParamInterface<SetOffCase>
{};

TEST_P(SettingOff, AfterThePreparationOrTheSwerveSequence)
{
    const SetOffCase& c = GetParam();
    {
        if (c.swerveRecorded)
            store.SetString("TutorialSaveData", R"({"Sequences":[{"Id":2,"IsCompleted":true,"ActiveStepIndex":0}]})");
        else
            store.DeleteKey("TutorialSaveData");
        engine::Event<TutorialSequenceType> sequenceCompleted;
        std::function<engine::Subscription(PlayerController::SequenceHandler)> hook;
        if (c.withTutorialSystem)
            hook = [&sequenceCompleted](PlayerController::SequenceHandler handler) {
                return sequenceCompleted.Subscribe(std::move(handler));
            };
        BuildLevel(hook);
        StartRun();
        Seconds(0.9);
        EXPECT_FALSE(IsMoving());
        EXPECT_FALSE(weapon->GetIsAttackingActive());
        Seconds(0.15);
        EXPECT_EQ(IsMoving(), c.setsOffAfterPreparation);
        if (!c.setsOffAfterPreparation) {
            Seconds(5.0);
            EXPECT_FALSE(IsMoving());
            sequenceCompleted.Invoke(TutorialSequenceType::MergeBulletsSequence);
            EXPECT_FALSE(IsMoving()) << "only the swerve sequence starts the runner";
            sequenceCompleted.Invoke(TutorialSequenceType::SwerveSequence);
            EXPECT_EQ(sequenceCompleted.SubscriberCount(), 0u);
        }
        EXPECT_TRUE(IsMoving());
        EXPECT_TRUE(weapon->GetIsAttackingActive());
        EXPECT_EQ(CountEvents("run_started"), 1);
        const std::string expected =
            "\"type\":\"run_started\",\"level\":1,\"elements\":" + std::to_string(queue->ElementCount());
        EXPECT_NE(engine::EventLog::Captured().find(expected), std::string::npos) << engine::EventLog::Captured();
        EXPECT_GT(queue->ElementCount(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Tutorial, SettingOff,
                         ::testing::Values(SetOffCase{"NoTutorialSystem", false, false, true},
                                           SetOffCase{"SwerveSequenceDone", true, true, true},
                                           SetOffCase{"FirstRunWithTheTutorial", true, false, false}),
                         [](const ::testing::TestParamInfo<SetOffCase>& setOff) {
                             return std::string(setOff.param.name);
                         });

// A coin gate's amount is truncated towards zero: a positive one pays the player, a negative one takes coins away
// (never below 0), a fraction does nothing.
TEST_F(PlayerControllerTest, CoinGatesPayOrTakeTheTruncatedAmount)
{
    struct Case
    {
        int held;
        float amount;
        int expected;
        const char* text;
    };
    const Case cases[] = {
        {0, 12.7f, 12, "+12.7 Coin"}, {10, -3.9f, 7, "-3.9 Coin"}, {20, -50.0f, 0, "-50 Coin"},
        {5, 0.9f, 5, "+0.9 Coin"},    {5, -0.9f, 5, "-0.9 Coin"},  {5, 0.0f, 5, "0 Coin"},
    };
    BuildLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        Data().SetCurrencyAmount(c.held);
        texts.clear();
        player->HandleStatChange(StatType::Coin, c.amount);
        EXPECT_EQ(Data().CurrencyAmount(), c.expected);
        EXPECT_EQ(texts, std::vector<std::string>{c.text});
    }
}

// Fire rate and range move by the gate amount times their multiplier (0.01 and 0.1), never below 80 % of their
// start, and every attack controller gets the new values at once; kinds the runner does not hold change nothing.
TEST_F(PlayerControllerTest, StatGatesChangeTheStatsTheAttackControllersUse)
{
    struct Case
    {
        StatType stat;
        float amount;
        float fireRateChange; // times the starting fire rate when floored
        float rangeChange;
        const char* text;
    };
    BuildLevel();
    StartRun();
    const float fireRate = player->GetUnitStats()->GetStatByType(StatType::FireRate);
    const float range = player->GetUnitStats()->GetStatByType(StatType::Range);
    ASSERT_FLOAT_EQ(weapon->GetRawAttackSpeed(), fireRate);
    ASSERT_FLOAT_EQ(weapon->GetRawAttackRange(), range);
    const Case cases[] = {
        {StatType::FireRate, 20.0f, 0.2f, 0.0f, "+20 Fire Rate"},
        {StatType::Range, -5.0f, 0.2f, -0.5f, "-5 Fire Range"},
        {StatType::MovementSpeed, 7.0f, 0.2f, -0.5f, "+7 "},
        {StatType::AttackPower, -7.0f, 0.2f, -0.5f, "-7 "},
        {StatType::FireRate, -1000.0f, -0.2f * fireRate, -0.5f, "-1000 Fire Rate"},
        {StatType::Range, -1000.0f, -0.2f * fireRate, -0.2f * range, "-1000 Fire Range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        texts.clear();
        player->HandleStatChange(c.stat, c.amount);
        EXPECT_NEAR(player->GetUnitStats()->GetStatByType(StatType::FireRate), fireRate + c.fireRateChange, 1e-5f);
        EXPECT_NEAR(player->GetUnitStats()->GetStatByType(StatType::Range), range + c.rangeChange, 1e-5f);
        EXPECT_FLOAT_EQ(weapon->GetRawAttackSpeed(), player->GetUnitStats()->GetStatByType(StatType::FireRate));
        EXPECT_FLOAT_EQ(weapon->GetRawAttackRange(), player->GetUnitStats()->GetStatByType(StatType::Range));
        EXPECT_EQ(texts, std::vector<std::string>{c.text});
    }
}

TEST_F(PlayerControllerTest, WalkingThroughAGateAppliesItOnceAndAClosedGateNotAtAll)
{
    SetOff();
    const float fireRate = player->GetUnitStats()->GetStatByType(StatType::FireRate);
    GateAt(StatType::FireRate, 10.0f, RunnerZ() + 2.0f);
    auto& closed = GateAt(StatType::Range, 10.0f, RunnerZ() + 5.0f);
    closed.SetCanBeTriggered(false);
    const float range = player->GetUnitStats()->GetStatByType(StatType::Range);
    Seconds(3.0);
    ASSERT_GT(RunnerZ(), closed.GetTransform().Position().z + 1.0f) << "the runner went through both";
    EXPECT_NEAR(player->GetUnitStats()->GetStatByType(StatType::FireRate), fireRate + 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(player->GetUnitStats()->GetStatByType(StatType::Range), range);
    EXPECT_EQ(texts, std::vector<std::string>{"+10 Fire Rate"});
    EXPECT_EQ(CountEvents("gate_passed"), 1);
    EXPECT_NE(engine::EventLog::Captured().find("\"type\":\"gate_passed\",\"stat\":\"FireRate\",\"amount\":10"),
              std::string::npos);
}

// A passable section gate adds (slot effect) elements of level (bullet effect) to the column, once.
TEST_F(PlayerControllerTest, ASectionGateGrowsTheColumnOnce)
{
    SetOff();
    engine::GameObject& object = TriggerAt("SectionGate", PlayerController::SectionGateTag, RunnerZ() + 2.0f);
    auto& gate = object.AddComponent<Talvex::Level::SectionGate>();
    Frames(1);
    gate.TakeDamage(6.0f);        // slot level 3: 2 slots (the runner's shots cannot take it to level 4 here)
    gate.StoreBulletStat(700.0f); // bullet level 3; the first deposit also makes the gate passable
    const std::size_t before = queue->ElementCount();
    Seconds(2.0);
    ASSERT_TRUE(gate.HasInteractedWithPlayer());
    ASSERT_EQ(queue->ElementCount(), before + 2);
    int granted = 0; // the column rotates with every shot, so the new elements may be anywhere in it
    for (std::size_t i = 0; i < queue->ElementCount(); ++i)
        granted += queue->ElementAt(i)->GetLevel() == 3 ? 1 : 0;
    EXPECT_EQ(granted, 2);
    EXPECT_EQ(texts, std::vector<std::string>{"+2 Bullet Slots"});
}

TEST_F(PlayerControllerTest, DamageKnocksTheRunnerBackAndItRunsOnAfterwards)
{
    SetOff();
    int hits = 0;
    engine::Subscription s = player->TookDamage.Subscribe([&hits](float) { ++hits; });
    const float z = RunnerZ();
    player->TakeDamage(1.0f);
    EXPECT_FALSE(IsMoving());
    Seconds(0.5);
    player->TakeDamage(1.0f); // ignored during the knock-back
    EXPECT_EQ(hits, 1);
    Seconds(0.55);
    EXPECT_NEAR(RunnerZ(), z - PlayerController::KnockBackDistance, 0.05f);
    EXPECT_TRUE(IsMoving());
    EXPECT_TRUE(weapon->GetIsAttackingActive()) << "a knock-back does not touch attacking";
    EXPECT_EQ(CountEvents("knocked_back"), 1);
}

// The run ends at an end-game block (failure) or the finish line (success): the runner stops for good, whatever hits
// it afterwards, and the ending is raised and logged once.
struct RunEndCase
{
    const char* name;
    bool atFinish;
    double hitAfter;          // seconds after the ending
    bool blockBehind = false; // a block the hit's knock-back carries the runner into
};

class RunEnd : public PlayerControllerTest, public ::testing::WithParamInterface<RunEndCase>
{};

TEST_P(RunEnd, AHitAfterTheRunStoppedLeavesTheRunnerStill)
{
    const RunEndCase& c = GetParam();
    {
        SetOff();
        const int podium = Data().PodiumLevel();
        int blocks = 0;
        int successes = 0;
        engine::Subscription b = PlayerController::PlayerCollidedWithBlock.Subscribe([&blocks] { ++blocks; });
        engine::Subscription f = Talvex::Signals::RunOutcomeEvents::Success.Subscribe([&successes] { ++successes; });
        const float endZ = RunnerZ() + 2.0f;
        if (c.atFinish) {
            TriggerAt("Finish", "Finish", endZ).AddComponent<Talvex::Level::FinishLineTrigger>();
        } else {
            // Two blocks side by side, touched together.
            TriggerAt("BlockA", PlayerController::EndGameBlockTag, endZ);
            TriggerAt("BlockB", PlayerController::EndGameBlockTag, endZ);
        }
        double waited = 0.0;
        while (blocks + successes == 0 && waited < 3.0) {
            Frames(1);
            waited += FrameTime;
        }
        ASSERT_EQ(blocks + successes, 1);
        EXPECT_TRUE(player->IsRunOver());
        EXPECT_FALSE(IsMoving());
        EXPECT_FALSE(weapon->GetIsAttackingActive());
        Seconds(c.hitAfter);
        if (c.blockBehind) TriggerAt("BlockBehind", PlayerController::EndGameBlockTag, RunnerZ() - 2.0f);
        player->TakeDamage(1.0f);
        Seconds(3.0);
        const float restingZ = RunnerZ();
        Seconds(2.0);
        EXPECT_FALSE(IsMoving());
        EXPECT_FLOAT_EQ(RunnerZ(), restingZ);
        EXPECT_EQ(blocks, c.atFinish ? 0 : 1);
        EXPECT_EQ(successes, c.atFinish ? 1 : 0);
        EXPECT_EQ(Data().PodiumLevel(), podium + (c.atFinish ? 1 : 0));
        EXPECT_EQ(CountEvents("run_ended"), 1);
        const std::string ended = std::string("\"type\":\"run_ended\",\"success\":") + (c.atFinish ? "true" : "false");
        EXPECT_NE(engine::EventLog::Captured().find(ended), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, RunEnd,
                         ::testing::Values(RunEndCase{"BlockHitDuringItsKnockBack", false, 0.5},
                                           RunEndCase{"BlockHitAfterItsKnockBack", false, 1.5},
                                           RunEndCase{"FinishLineHitAtHalfASecond", true, 0.5},
                                           RunEndCase{"FinishLineHitAtOneAndAHalfSeconds", true, 1.5},
                                           RunEndCase{"FinishLineThenKnockedIntoABlock", true, 0.5, true}),
                         [](const ::testing::TestParamInfo<RunEndCase>& runEnd) {
                             return std::string(runEnd.param.name);
                         });

// The first model of the level is placed without the change sound; each later level climbed swaps it with the sound,
// and a level already shown (or lower) swaps nothing.
TEST_F(PlayerControllerTest, TheWeaponModelFollowsTheWeaponLevelUpwards)
{
    BuildLevel();
    engine::GameObject* first = player->GetModel();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTransform().Parent()->GetGameObject().Name(), Talvex::Runner::WeaponModelParentName);
    EXPECT_EQ(first->GetTransform().LocalPosition(), PlayerController::WeaponModelLocalPosition);
    EXPECT_EQ(weapon->GetModel(), &first->GetTransform());
    EXPECT_EQ(player->GetCurrentWeaponModelLevel(), 1);
    EXPECT_EQ(SoundsPlayed(playerConfig.Weapon.ChangeSound), 0);

    auto& experience = *ZephonUtils::SceneInstance<Talvex::Runner::LevelExperienceController>::Find();
    struct Step
    {
        const char* what;
        std::function<void()> act;
        int modelLevel;
        int swaps; // one per level climbed
    };
    const Step steps[] = {
        {"level 2 reached", [&] { experience.ChangeExperience(40.0f); }, 2, 1},
        {"level 2 announced again", [] { Talvex::Runner::LevelExperienceController::LevelChanged.Invoke(2); }, 2, 0},
        {"a lower level announced", [] { Talvex::Runner::LevelExperienceController::LevelChanged.Invoke(1); }, 2, 0},
        {"two levels at once", [&] { experience.ChangeExperience(110.0f); }, 4, 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const engine::Ref<engine::GameObject> before(player->GetModel());
        s.act();
        Frames(1);
        EXPECT_EQ(player->GetCurrentWeaponModelLevel(), s.modelLevel);
        ASSERT_NE(player->GetModel(), nullptr);
        EXPECT_EQ(before.Get() == nullptr, s.swaps > 0) << "the old model is destroyed on a swap";
        EXPECT_EQ(weapon->GetModel(), &player->GetModel()->GetTransform());
        EXPECT_EQ(SoundsPlayed(playerConfig.Weapon.ChangeSound), s.swaps) << "one change sound per swap";
        Seconds(0.5); // the change sound is over
    }
}

} // namespace

// Weapon experience: levelling by running totals, progress within a level, and the restarts that a level start and
// a bought Year upgrade cause at the end of their frame.
#include "RunnerTestSupport.h"

#include "game/flow/LevelBehaviour.h"
#include "game/merge/model/UpgradeConfig.h"
#include "game/merge/model/UpgradeContainer.h"
#include "game/runner/LevelExperienceController.h"
#include "game/runner/RunnerBuilders.h"

#include <vector>

namespace {

using namespace Talvex::Runner;
using Talvex::Merge::UpgradeContainer;
using Talvex::Merge::UpgradeStat;
using Talvex::Merge::UpgradeType;
using Talvex::Persistence::PlayerData;

// Fixture with a three-level weapon. Build must come first in every test, because it creates both
// controllers and the event counters; after that, tests drive the controller directly or raise the
// global events and run a frame.
class LevelExperience : public runnertest::RunnerTest
{
protected:
    // Thresholds 10, 25, 45; Year coefficients as given, padded to rowCount rows (the start-up rewrite needs more
    // than eight).
    void Build(std::vector<float> yearCoefficients, std::size_t rowCount = 20)
    {
        Talvex::Merge::UpgradeConfig upgrades;
        std::vector<UpgradeStat> year;
        for (std::size_t i = 0; i < rowCount; ++i)
            year.push_back({100.0f, i < yearCoefficients.size() ? yearCoefficients[i] : 0.0f});
        // Every type gets two simple rows first, then Year is overwritten with its own list. In
        // the reverse order the loop would wipe the Year rows.
        for (UpgradeType type : Talvex::Merge::AllUpgradeTypes)
            upgrades.upgradeDictionary.Set(type, std::vector<UpgradeStat>{{10.0f, 1.0f}, {20.0f, 2.0f}});
        upgrades.upgradeDictionary.Set(UpgradeType::Year, year);
        container = &Talvex::Merge::BuildUpgradeContainer(GetScene(), upgrades);
        // Works on a copy, so the fixture's shared config keeps its own levels.
        RunnerConfig small = config;
        // These are running totals, not amounts per level: level 2 spans 10 to 25 and so needs 15
        // more experience.
        small.Experience.Levels = {{1, 10.0f}, {2, 25.0f}, {3, 45.0f}};
        controller = &BuildLevelExperienceController(GetScene(), small);
        // Subscribed after building, so the lists and counts start with what the test itself does.
        levelChanged = LevelExperienceController::LevelChanged.Subscribe([this](int l) { levels.push_back(l); });
        experienceChanged = LevelExperienceController::ExperienceChanged.Subscribe([this] { ++experienceEvents; });
    }
    // Puts the controller at a level with a total, from a fresh start with no starting experience.
    void Reach(int level, float experience)
    {
        controller->SetInitialExperience();
        // Sets the total to the threshold that ends the level below, 25 for level 3. The zero
        // change that follows then triggers the climb without altering the total.
        controller->SetCollectedExperience(level > 1 ? controller->GetExperienceOfLevel(level - 1) : 0.0f);
        controller->ChangeExperience(0.0f);
        // A failed ASSERT leaves this helper but not the calling test, which would carry on at the
        // wrong level.
        ASSERT_EQ(controller->GetLevel(), level);
        // Setting the total does not move the level, so even totals outside the level's range,
        // such as 1000 at level 3, can be tried.
        controller->SetCollectedExperience(experience);
    }

    UpgradeContainer* container = nullptr;
    LevelExperienceController* controller = nullptr;
    std::vector<int> levels;
    int experienceEvents = 0;
    engine::Subscription levelChanged;
    engine::Subscription experienceChanged;
};

TEST_F(LevelExperience, InitialExperienceClimbsOneEventPerLevelAndStopsAtTheLast)
{
    // Year level 1 reads the first row, 30, which passes 10 and 25 and ends at level 3. No frame
    // is run, because start-up would replace these rows.
    Build({30.0f, 1000.0f});
    controller->SetInitialExperience();
    EXPECT_EQ(levels, (std::vector<int>{2, 3}));
    EXPECT_EQ(controller->GetLevel(), 3);
    EXPECT_FLOAT_EQ(controller->GetExperience(), 30.0f);
    // Two levels were climbed, but the experience event comes once for the whole call.
    EXPECT_EQ(experienceEvents, 1);

    PlayerData::Instance().SetYearLevel(2);
    levels.clear();
    controller->SetInitialExperience();
    EXPECT_EQ(levels, (std::vector<int>{2, 3})) << "restarts at level 1 before climbing";
    EXPECT_EQ(controller->GetLevel(), 3);
    // 1000 is past the last threshold of 45 too, yet there is no level 4 to climb to. The total
    // itself is not capped.
    EXPECT_FLOAT_EQ(controller->GetExperience(), 1000.0f);
}

// The total may fall, even below zero, while the level stays. Progress is then negative and
// unclamped: (-8 - 10) / (25 - 10) = -1.2. Climbing back later does not announce level 2 again.
TEST_F(LevelExperience, ChangeExperienceClimbsButNeverDescends)
{
    Build({0.0f});
    controller->ChangeExperience(12.0f);
    EXPECT_EQ(levels, std::vector<int>{2});
    controller->ChangeExperience(-20.0f);
    EXPECT_EQ(controller->GetLevel(), 2);
    EXPECT_FLOAT_EQ(controller->GetExperience(), -8.0f);
    EXPECT_FLOAT_EQ(controller->GetExperiencePercentage(), -1.2f);
    controller->ChangeExperience(1000.0f);
    EXPECT_EQ(levels, (std::vector<int>{2, 3}));
    EXPECT_EQ(experienceEvents, 3);
}

// A level, a total set at that level, and the share of the level it should amount to.
struct ProgressCase
{
    int level;
    float experience;
    float expected;
};

// Progress is (total - lower threshold) / (upper - lower), with 0 as the lower threshold of level
// 1. At level 2, 17.5 gives 7.5 / 15 = 0.5; at level 3, 1000 gives 975 / 20 = 48.75, as nothing
// caps it.
TEST_F(LevelExperience, ProgressIsMeasuredWithinTheCurrentLevel)
{
    Build({0.0f});
    for (const ProgressCase& c :
         {ProgressCase{1, 5.0f, 0.5f}, ProgressCase{1, 0.0f, 0.0f}, ProgressCase{2, 17.5f, 0.5f},
          ProgressCase{3, 35.0f, 0.5f}, ProgressCase{3, 1000.0f, 48.75f}}) {
        Reach(c.level, c.experience);
        EXPECT_FLOAT_EQ(controller->GetExperiencePercentage(), c.expected)
            << "level " << c.level << ", " << c.experience;
    }
}

// Levels count from 1, so 0 is as much out of range as 4, and both give 9999 instead of failing.
TEST_F(LevelExperience, ThresholdsOfLevelsOutsideTheListReadAsMissing)
{
    Build({0.0f});
    EXPECT_FLOAT_EQ(controller->GetExperienceOfLevel(1), 10.0f);
    EXPECT_FLOAT_EQ(controller->GetExperienceOfLevel(3), 45.0f);
    EXPECT_FLOAT_EQ(controller->GetExperienceOfLevel(4), 9999.0f);
    EXPECT_FLOAT_EQ(controller->GetExperienceOfLevel(0), 9999.0f);
}

TEST_F(LevelExperience, SetCollectedExperienceNotifiesWithoutLevelling)
{
    Build({0.0f});
    controller->SetCollectedExperience(40.0f);
    EXPECT_EQ(experienceEvents, 1);
    EXPECT_EQ(controller->GetLevel(), 1);
    // One call climbs one level: 40 is past both 10 and 25, but the controller goes to level 2 and
    // returns true.
    EXPECT_TRUE(controller->HandleLeveling());
    EXPECT_EQ(levels, std::vector<int>{2});
}

TEST_F(LevelExperience, StartHandsTheThresholdsToTheYearUpgradeAtTheEndOfTheFrame)
{
    Build({0.0f});
    // Still the 20 rows passed to Build, which shows that the rewrite has not happened yet.
    ASSERT_EQ(container->GetAmountOfUpgrade(UpgradeType::Year), 20);
    Frames(1);
    // Ramps towards 10, then from 10 towards 25 in eighths; the duplicate of 10 is dropped.
    EXPECT_EQ(container->GetAmountOfUpgrade(UpgradeType::Year), 19);
    // Row 8 is the threshold of level 1 itself. One eighth of the way from 10 to 25 adds 15 / 8 =
    // 1.875, hence 11.875 in row 9.
    EXPECT_FLOAT_EQ(container->GetCoefOfUpgradeType(UpgradeType::Year, 8), 10.0f);
    EXPECT_FLOAT_EQ(container->GetCoefOfUpgradeType(UpgradeType::Year, 9), 11.875f);
}

TEST_F(LevelExperience, LevelStartRestartsAtTheLevelTheYearUpgradeGives)
{
    Build({0.0f});
    PlayerData::Instance().SetYearLevel(9);
    // Lets start-up rewrite the Year rows first, so that Year level 9 stands for 11.875 and not
    // for the 0 given to Build.
    Frames(1);
    controller->ChangeExperience(40.0f);
    ASSERT_EQ(controller->GetLevel(), 3);
    levels.clear();
    Talvex::Game::LevelBehaviour::Started.Invoke();
    EXPECT_EQ(controller->GetLevel(), 3) << "waits for the end of the frame";
    Frames(1);
    // The restart drops from level 3 to 1 and climbs again: 11.875 passes 10 but not 25. The
    // single event shows that the reset to level 1 is not announced.
    EXPECT_EQ(controller->GetLevel(), 2);
    EXPECT_FLOAT_EQ(controller->GetExperience(), 11.875f);
    EXPECT_EQ(levels, std::vector<int>{2});
}

TEST_F(LevelExperience, OnlyYearUpgradesRestartTheExperience)
{
    Build({0.0f});
    Frames(1);
    controller->ChangeExperience(30.0f);
    for (UpgradeType type :
         {UpgradeType::AttackSpeed, UpgradeType::AttackRange, UpgradeType::AddBullet, UpgradeType::Slot}) {
        // Each type gets a frame of its own, since a restart would take effect at the end of the
        // frame and not at once.
        UpgradeContainer::UpgradedStat.Invoke(type);
        Frames(1);
        EXPECT_EQ(controller->GetLevel(), 3);
        EXPECT_FLOAT_EQ(controller->GetExperience(), 30.0f);
    }
    UpgradeContainer::UpgradedStat.Invoke(UpgradeType::Year);
    Frames(1);
    // The Year level is still the first, whose row gives 0, so the restart ends at level 1 with
    // nothing collected.
    EXPECT_EQ(controller->GetLevel(), 1);
    EXPECT_FLOAT_EQ(controller->GetExperience(), 0.0f);
}

TEST_F(LevelExperience, DisabledControllerNoLongerListens)
{
    Build({0.0f});
    Frames(1);
    controller->ChangeExperience(30.0f);
    controller->GetGameObject().SetActive(false);
    Talvex::Game::LevelBehaviour::Started.Invoke();
    UpgradeContainer::UpgradedStat.Invoke(UpgradeType::Year);
    // Leaves time for a delayed restart to show itself if either event had still been heard.
    Frames(2);
    EXPECT_FLOAT_EQ(controller->GetExperience(), 30.0f);
    // Checks the list of subscribers directly: the controller has to unsubscribe when its object
    // is deactivated, not just ignore the call.
    EXPECT_EQ(Talvex::Game::LevelBehaviour::Started.SubscriberCount(), 0u);
}

} // namespace

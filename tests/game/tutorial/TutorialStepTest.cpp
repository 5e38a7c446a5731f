// The step system on the merge scene: which sequence starts on which game event, the order of its steps, what the
// hand shows while a step waits, and the record saved after each step and sequence. The rows with a record between
// the tutorial's purchase and its merge are a relaunch at that moment.
#include "TutorialTestSupport.h"

#include "game/tutorial/TutorialController.h"

namespace TutorialTest {

namespace {

using Talvex::Tutorial::TutorialController;

enum class Act
{
    LevelStart,
    GameStart,
    Drag,
    EndGameStarted,
    Buy,
    Merge,
    LevelComplete,
};

struct StepCase
{
    const char* name;
    TutorialOptions options;
    std::vector<Act> acts;
    // The hand's prompt after the acts ("" when no tutorial shows).
    std::string prompt;
    std::vector<std::string> events;
    // The record in the preference store after the acts.
    std::string stored;
    bool startButtonShown = false;
};

constexpr const char* kFresh = R"({"Sequences":[{"Id":2,"IsCompleted":false,"ActiveStepIndex":0},)"
                               R"({"Id":3,"IsCompleted":false,"ActiveStepIndex":0}]})";
constexpr const char* kSwerveDone = R"({"Sequences":[{"Id":2,"IsCompleted":true,"ActiveStepIndex":0},)"
                                    R"({"Id":3,"IsCompleted":false,"ActiveStepIndex":0}]})";
// Saved by the add-bullet step's completion: the merge step is the one last started.
constexpr const char* kAfterPurchase = R"({"Sequences":[{"Id":2,"IsCompleted":true,"ActiveStepIndex":0},)"
                                       R"({"Id":3,"IsCompleted":false,"ActiveStepIndex":1}]})";
constexpr const char* kMergeDone = R"({"Sequences":[{"Id":2,"IsCompleted":false,"ActiveStepIndex":0},)"
                                   R"({"Id":3,"IsCompleted":true,"ActiveStepIndex":1}]})";
constexpr const char* kAllDone = R"({"Sequences":[{"Id":2,"IsCompleted":true,"ActiveStepIndex":0},)"
                                 R"({"Id":3,"IsCompleted":true,"ActiveStepIndex":1}]})";
// The starting board and the bullet the tutorial bought on the first extra slot.
constexpr const char* kBoughtBoard = R"({"ItemLevelsInSlots":{"0":1,"1":1,"2":1,"8":1}})";

const std::vector<std::string> kSwerve = {"tutorial_started SwerveSequence",
                                          "tutorial_step_completed SwerveSequence SwerveStep",
                                          "tutorial_completed SwerveSequence"};
const std::vector<std::string> kMerge = {
    "tutorial_started MergeBulletsSequence", "tutorial_step_completed MergeBulletsSequence AddBulletStep",
    "tutorial_step_completed MergeBulletsSequence MergeBulletsStep", "tutorial_completed MergeBulletsSequence"};

std::vector<std::string> Take(const std::vector<std::string>& events, std::size_t n)
{
    return {events.begin(), events.begin() + std::ptrdiff_t(std::min(n, events.size()))};
}

class StepOrder : public TutorialFixture, public ::testing::WithParamInterface<StepCase>
{
protected:
    void Do(Act act)
    {
        using namespace Talvex::Signals;
        switch (act) {
        case Act::LevelStart:
            LevelEvents::Started.Invoke();
            break;
        case Act::GameStart:
            RunEvents::GameStarted.Invoke();
            break;
        case Act::Drag:
            PointerEvents::DragBegin.Invoke({});
            break;
        case Act::EndGameStarted:
            RunOutcomeEvents::EndGameStarted.Invoke();
            break;
        case Act::Buy:
            AddBullet().OnUpgradeButtonClicked();
            break;
        case Act::Merge: {
            const auto [from, to] = HandPair();
            ASSERT_GE(from, 0) << "the hand shows no pair";
            DropDrag(from, to);
            break;
        }
        case Act::LevelComplete:
            LevelEvents::Completed.Invoke(true);
            break;
        }
        Seconds(0.5);
    }
};

TEST_P(StepOrder, RunsStepsInOrderAndSavesAfterEach)
{
    const StepCase& c = GetParam();
    BuildTutorialScene(c.options);
    for (Act act : c.acts)
        Do(act);
    EXPECT_EQ(TutorialEvents(), c.events);
    EXPECT_EQ(Hand().ShownText(), c.prompt);
    EXPECT_EQ(TutorialController::IsTutorialActive(), !c.prompt.empty());
    EXPECT_EQ(StoredRecord(), c.stored);
    ASSERT_NE(panel->StartButton(), nullptr);
    EXPECT_EQ(panel->StartButton()->GetGameObject().ActiveSelf(), c.startButtonShown);
}

using A = Act;
INSTANTIATE_TEST_SUITE_P(
    Tutorials, StepOrder,
    ::testing::Values(
        // A fresh save gets a record per sequence, saved before any tutorial shows.
        StepCase{"FreshSave", {1, 5, "", ""}, {}, "", {}, kFresh},
        StepCase{
            "SwerveWaitsForTheFirstDrag", {1, 5, "", ""}, {A::GameStart}, "Swerve to Move", Take(kSwerve, 1), kFresh},
        StepCase{"SwerveDoneByADrag", {1, 5, "", ""}, {A::GameStart, A::Drag}, "", kSwerve, kSwerveDone},
        StepCase{"SwerveDoneByTheEndGameStretch",
                 {1, 5, "", ""},
                 {A::GameStart, A::EndGameStarted},
                 "",
                 kSwerve,
                 kSwerveDone},
        // From level 2 on the swerve step shows nothing and completes at the run's start.
        StepCase{
            "SwerveAtLevelTwoCompletesAtOnce", {2, 5, kMergeDone, ""}, {A::GameStart}, "", kSwerve, kAllDone, true},
        // The merge sequence starts at the level start after the swerve completed.
        StepCase{"MergeAfterSwerveAtTheNextLevelStart",
                 {1, 200, "", ""},
                 {A::GameStart, A::Drag, A::LevelStart},
                 "Buy Bullet",
                 {kSwerve[0], kSwerve[1], kSwerve[2], kMerge[0]},
                 kSwerveDone},
        StepCase{"PurchaseThenMerge",
                 {2, 200, kSwerveDone, ""},
                 {A::Buy},
                 "Merge Bullets to Hit Harder",
                 Take(kMerge, 2),
                 kAfterPurchase},
        StepCase{
            "MergeCompletesTheSequence", {2, 200, kSwerveDone, ""}, {A::Buy, A::Merge}, "", kMerge, kAllDone, true},
        // A completed swerve record at level 1: not at this level's start, but at the one after its completion.
        StepCase{
            "DoneSwerveAtLevelOneWaitsForTheLevelsEnd", {1, 5, kSwerveDone, ""}, {A::LevelStart}, "", {}, kSwerveDone},
        StepCase{"DoneSwerveAtLevelOneStartsAfterTheLevelsEnd",
                 {1, 5, kSwerveDone, ""},
                 {A::LevelComplete, A::LevelStart},
                 "",
                 kMerge,
                 kAllDone,
                 true},
        // Relaunched between the tutorial's purchase and its merge without the coins for a second purchase: the
        // purchase step completes at once and the hand asks for the merge.
        StepCase{"RelaunchAfterPurchaseWithoutCoins",
                 {2, 10, kAfterPurchase, kBoughtBoard},
                 {},
                 "Merge Bullets to Hit Harder",
                 Take(kMerge, 2),
                 kAfterPurchase},
        StepCase{"RelaunchAfterPurchaseWithoutCoinsThenMerge",
                 {2, 10, kAfterPurchase, kBoughtBoard},
                 {A::Merge},
                 "",
                 kMerge,
                 kAllDone,
                 true},
        // With the coins the flow is the normal one: buy again, then merge.
        StepCase{"RelaunchAfterPurchaseWithCoins",
                 {2, 200, kAfterPurchase, kBoughtBoard},
                 {},
                 "Buy Bullet",
                 Take(kMerge, 1),
                 kAfterPurchase},
        // Nothing to buy with and nothing that can be picked up to merge: both steps complete at once.
        StepCase{"NothingPossibleCompletesAtOnce", {2, 5, kSwerveDone, ""}, {}, "", kMerge, kAllDone, true}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

} // namespace

} // namespace TutorialTest

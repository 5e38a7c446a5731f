// The merge panel: what it shows at a level start, the start button with and without a bullet in the assembly,
// the automatic start of level 1, and the level-1 start that finds the assembly empty.
#include "MergeTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/merge/FloatingText.h"

using namespace MergeTest;
using Talvex::Merge::MergePanel;
using Talvex::Persistence::TutorialSequenceType;

namespace {

// Plays the panel as a user would and reads the outcome from three places: the active flags of its
// elements, the floating texts in the scene and the game_started events in the log. Build has to
// come first, since the other helpers use the panel pointer that BuildScene sets when asked for a
// panel. Taps travel through the input queue and timed behaviour is reached by running frames, so
// button wiring and delays are covered as well. Saved boards decide whether the assembly holds a
// bullet, which is what lets a start succeed or be refused.
class MergePanelTest : public MergeFixture
{
protected:
    // An empty board text leaves the store as it is, which on a fresh store gives the starting
    // board with bullets already in the assembly.
    GridController& Build(int playerLevel, bool tutorialDone, const char* board = "", bool withTutorialSystem = false)
    {
        SceneOptions options;
        options.playerLevel = playerLevel;
        options.mergeTutorialDone = tutorialDone;
        options.withPanel = true;
        options.boardText = board;
        if (withTutorialSystem)
            options.subscribeSequenceCompleted = [this](MergePanel::SequenceHandler handler) {
                // The event is a fixture member, so it still exists when TearDown destroys the
                // engine and the panel holding this subscription.
                return sequenceCompleted.Subscribe(std::move(handler));
            };
        return BuildScene(options);
    }
    engine::GameObject& StartObject() { return panel->StartButton()->GetGameObject(); }
    // What the panel shows, start button first.
    std::vector<bool> Shown()
    {
        std::vector<bool> out;
        for (const auto& e : panel->Elements())
            out.push_back(e->ActiveSelf());
        return out;
    }
    // A finger's press and release on the button's centre.
    void Tap(engine::Button& button)
    {
        // Corners 0 and 2 are diagonally opposite, so their mean is the centre: (100, 50) and
        // (300, 150) give (200, 100).
        const auto corners = button.GetGameObject().GetComponent<engine::RectTransform>()->WorldCorners();
        const engine::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
        // Press and release are queued together and both handled in the single frame below.
        engine::InputSystem::Current().QueuePointer({engine::PointerPhase::Down, 0, centre});
        engine::InputSystem::Current().QueuePointer({engine::PointerPhase::Up, 0, centre});
        Frames(1);
    }
    std::vector<std::string> FloatingTexts()
    {
        std::vector<std::string> out;
        for (auto* text : Scene().FindObjectsOfType<Talvex::Merge::FloatingText>())
            out.push_back(text->Message());
        return out;
    }

    // The tutorial system's SequenceCompleted, for scenes built with one.
    engine::Event<TutorialSequenceType> sequenceCompleted;
};

// The eight assembly slots take ids 0 to 7, so items on 8 and 9 lie in the first two extra slots
// and leave the assembly empty.
constexpr const char* kEmptyAssembly = R"({"ItemLevelsInSlots":{"8":1,"9":1}})";

// Level 1 hides everything whatever the tutorial state. From level 2 on, only the start button
// depends on it, and only when a tutorial system exists to report the end.
TEST_F(MergePanelTest, ALevelStartShowsThePanelByLevelAndTutorial)
{
    struct Case
    {
        int level;
        bool tutorialDone;
        bool withTutorialSystem;
        std::vector<bool> shown; // start button, then the two upgrade elements
    };
    // Without a tutorial system nothing would ever complete the merge sequence: the panel goes on as if it had.
    const Case cases[] = {
        {2, true, true, {true, true, true}},      {2, false, true, {false, true, true}},
        {2, false, false, {true, true, true}},    {7, true, true, {true, true, true}},
        {1, true, true, {false, false, false}},   {1, false, true, {false, false, false}},
        {1, false, false, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.tutorialDone ? " done" : " not done") +
                     (c.withTutorialSystem ? " with" : " without") + " a tutorial system");
        Build(c.level, c.tutorialDone, "", c.withTutorialSystem);
        ASSERT_EQ(panel->Elements().size(), 3u);
        EXPECT_EQ(StartObject().Name(), "Start");
        EXPECT_EQ(Shown(), c.shown);
        // Every case needs a new engine and scene. The store carries over, but Build rewrites the
        // level and the tutorial record, and it also sets the panel pointer anew.
        Relaunch();
    }
}

TEST_F(MergePanelTest, StartWithAnAssembledBulletHidesThePanelAndStartsTheRun)
{
    Build(2, true);
    int started = 0;
    // Held until the test ends, and declared after the counter its handler refers to, so it goes
    // first.
    engine::Subscription s = Talvex::Game::InLevelController::GameStarted.Subscribe([&started] { ++started; });
    Tap(*panel->StartButton());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(CountEvents("game_started"), 1);
    EXPECT_TRUE(FloatingTexts().empty());
}

TEST_F(MergePanelTest, StartWithoutAnAssembledBulletOnlySaysSo)
{
    Build(3, true, kEmptyAssembly);
    Tap(*panel->StartButton());
    // A refused start must leave no event behind, or the run would count as begun.
    EXPECT_EQ(CountEvents("game_started"), 0);
    EXPECT_EQ(FloatingTexts(), std::vector<std::string>{"No bullet in assembly"});
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
    // The text rises and goes away by itself.
    Seconds(1.2);
    EXPECT_TRUE(FloatingTexts().empty());
}

TEST_F(MergePanelTest, LevelOneStartsByItselfAboutASecondAfterTheLevelStarted)
{
    Build(1, false);
    EXPECT_EQ(CountEvents("game_started"), 0);
    // 54 frames, then 12 more below, put the automatic start between 0.9 and 1.1 seconds.
    Seconds(0.9);
    EXPECT_EQ(CountEvents("game_started"), 0);
    Seconds(0.2);
    EXPECT_EQ(CountEvents("game_started"), 1);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
}

TEST_F(MergePanelTest, LevelOneWithAnEmptyAssemblyShowsThePanelSoThePlayerCanStart)
{
    Build(1, false, kEmptyAssembly);
    // Long enough for the automatic attempt at about one second, yet short enough that the text it
    // raised is still on screen.
    Seconds(1.2);
    EXPECT_EQ(CountEvents("game_started"), 0);
    EXPECT_EQ(FloatingTexts(), std::vector<std::string>{"No bullet in assembly"});
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
    // The player moves a bullet into the assembly and starts.
    DropDrag(8, 0);
    Seconds(0.2);
    Tap(*panel->StartButton());
    // Exactly one event shows that the earlier automatic attempt logged none.
    EXPECT_EQ(CountEvents("game_started"), 1);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
}

TEST_F(MergePanelTest, TheMergeTutorialsEndShowsTheStartButton)
{
    Build(2, false, "", true);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, true}));
    Seconds(0.3);
    // Without a subscriber the Invoke calls below would reach nobody and the first check would
    // pass for the wrong reason.
    ASSERT_EQ(sequenceCompleted.SubscriberCount(), 1u);
    sequenceCompleted.Invoke(TutorialSequenceType::SwerveSequence);
    EXPECT_FALSE(StartObject().ActiveSelf());
    sequenceCompleted.Invoke(TutorialSequenceType::MergeBulletsSequence);
    EXPECT_TRUE(StartObject().ActiveSelf());
    // The panel lets go of the event once its own sequence has ended; the unrelated sequence
    // before it did not count.
    EXPECT_EQ(sequenceCompleted.SubscriberCount(), 0u);
}

TEST_F(MergePanelTest, ThePanelsUpgradeElementsBuyABulletAndUnlockASlot)
{
    // Has to precede Build, because BuildScene initialises the stats from the store.
    store.SetInt(Talvex::Persistence::StatKeys::CurrencyAmount, 100000);
    GridController& grid = Build(2, true);
    Seconds(0.2); // the elements refresh a moment after they show
    auto button = [this](const char* name) {
        for (auto* b : Scene().FindObjectsOfType<engine::Button>())
            if (b->GetGameObject().Name() == name) return b;
        // The cast gives both return statements the same type, which the lambda's deduced return
        // type requires.
        return static_cast<engine::Button*>(nullptr);
    };
    ASSERT_NE(button("AddBullet"), nullptr);
    ASSERT_NE(button("Slot"), nullptr);
    Tap(*button("AddBullet"));
    EXPECT_EQ(LevelAt(8), 1);
    Tap(*button("Slot"));
    // The first two slot coefficients in SceneOptions are 3 and 4, so one purchase raises the
    // amount from 3 to 4.
    EXPECT_EQ(grid.AssemblySlotAmount(), 4);
    Seconds(0.2);
    // Three starting bullets on 0 to 2 and the bought one on 8, the first extra slot. The newly
    // unlocked slot 3 is empty and has no entry.
    EXPECT_EQ(SavedBoard(), (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}, {8, 1}}));
}

} // namespace

// One gesture tutorial at a time: a second one asked for while another plays is handed back unplayed, the first stays
// the active one, and stopping clears it; stopping the refused one still resets the shared hand.
#include "TutorialTestSupport.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/navigation/ContentManagerBase.h"
#include "game/navigation/PopupManager.h"
#include "game/navigation/PopupView.h"
#include "game/tutorial/TutorialController.h"

#include <functional>

namespace TutorialTest {

namespace {

using Talvex::Tutorial::ITutorial;
using Talvex::Tutorial::TutorialBase;
using Talvex::Tutorial::TutorialController;

// Both sequences, ids 2 and 3, are recorded as completed, so the step system starts no tutorial of
// its own and the test has the hand to itself.
constexpr const char* kAllDoneRecord = R"({"Sequences":[{"Id":2,"IsCompleted":true,"ActiveStepIndex":0},)"
                                       R"({"Id":3,"IsCompleted":true,"ActiveStepIndex":1}]})";

using Factory = std::function<std::shared_ptr<TutorialBase>(engine::Transform&)>;

struct Gesture
{
    const char* name;
    // Takes the target so that all rows share one signature; the UiDrag and Swerve rows ignore it
    // and use fixed points.
    Factory play;
};

const std::vector<Gesture>& Gestures()
{
    // Pair refers to these rows by position: 0 UiTap, 1 Release, 2 PointUi, 3 WorldTap, 4 UiDrag,
    // 5 WorldDrag, 6 Swerve. Inserting or moving a row changes which gestures the pairs below
    // mean. The local static is built on the first call, so the list is ready for the test name
    // generator as well as for the test body.
    static const std::vector<Gesture> gestures = {
        {"UiTap", [](engine::Transform& t) { return TutorialController::PlayUiTapTutorial(t); }},
        {"Release", [](engine::Transform& t) { return TutorialController::PlayUiReleaseInputTutorial(t); }},
        {"PointUi", [](engine::Transform& t) { return TutorialController::PlayPointToUiTargetTutorial(t); }},
        {"WorldTap", [](engine::Transform& t) { return TutorialController::PlayWorldTapTutorial(t); }},
        {"UiDrag",
         [](engine::Transform&) {
             return TutorialController::PlayUiDragTutorial({{100, 100}, {300, 100}, {300, 300}});
         }},
        {"WorldDrag",
         [](engine::Transform& t) {
             return TutorialController::PlayWorldDragTutorial(std::vector<engine::Transform*>{&t, &t});
         }},
        {"Swerve",
         [](engine::Transform&) {
             return TutorialController::PlaySwerveTutorial({135, 288}, {405, 288});
         }},
    };
    return gestures;
}

// Two indices into Gestures(): the tutorial that plays and the one asked for meanwhile. They go
// through operator[], which checks no range, so both must stay below 7, the number of rows.
struct Pair
{
    std::size_t first;
    std::size_t second;
};

class OneGestureAtATime : public TutorialFixture, public ::testing::WithParamInterface<Pair>
{};

TEST_P(OneGestureAtATime, ASecondTutorialIsRefusedWhileOnePlays)
{
    // With both sequences completed none starts by itself, so the active tutorial checked below
    // can come only from Gestures().
    BuildTutorialScene({2, 5,
                        R"({"Sequences":[{"Id":2,"IsCompleted":true,"ActiveStepIndex":0},)"
                        R"({"Id":3,"IsCompleted":true,"ActiveStepIndex":1}]})",
                        ""});
    ASSERT_FALSE(TutorialController::IsTutorialActive());
    engine::Transform& target = panel->StartButton()->GetTransform();
    const auto first = Gestures()[GetParam().first].play(target);
    Seconds(1.5);
    ASSERT_TRUE(TutorialController::IsTutorialActive());
    EXPECT_TRUE(Hand().IsShown());

    // The refused call still hands back an object, so the refusal shows in IsPlaying() and not as
    // a null pointer.
    const auto second = Gestures()[GetParam().second].play(target);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_FALSE(second->IsPlaying());
    // Comparing shared pointers compares identity: the very object started first must be active,
    // which matters for Pair{0, 0}, where both are of the same kind.
    EXPECT_EQ(TutorialController::ActiveTutorial(), std::static_pointer_cast<ITutorial>(first));
    Seconds(1.0);
    EXPECT_TRUE(first->IsPlaying());

    // Stopping the refused one resets the hand; the first stays the active tutorial until it stops.
    second->Stop();
    EXPECT_FALSE(Hand().IsShown());
    EXPECT_EQ(TutorialController::ActiveTutorial(), std::static_pointer_cast<ITutorial>(first));
    TutorialController::StopActiveTutorial();
    EXPECT_FALSE(TutorialController::IsTutorialActive());
    EXPECT_FALSE(first->IsPlaying());
    // The extra second would reveal a leftover animation that brings the hand back after the stop.
    Seconds(1.0);
    EXPECT_FALSE(Hand().IsShown());

    // With none active the next one plays.
    const auto third = Gestures()[GetParam().second].play(target);
    // This is the gesture refused above; that it plays now shows the refusal came from the active
    // tutorial and not from the gesture.
    EXPECT_TRUE(third->IsPlaying());
    EXPECT_EQ(TutorialController::ActiveTutorial(), std::static_pointer_cast<ITutorial>(third));
    third->Stop();
    EXPECT_FALSE(TutorialController::IsTutorialActive());
}

// Each gesture stands at least once in first place and at least once in second, and {0, 0} asks
// for the same one twice.
INSTANTIATE_TEST_SUITE_P(Gestures, OneGestureAtATime,
                         ::testing::Values(Pair{0, 6}, Pair{6, 0}, Pair{1, 2}, Pair{2, 3}, Pair{4, 5}, Pair{5, 1},
                                           Pair{3, 4}, Pair{0, 0}),
                         [](const auto& param_info) {
                             // Pair{0, 6} becomes "UiTapThenSwerve". GoogleTest wants these names
                             // unique and free of spaces, so a pair can't be listed twice.
                             return std::string(Gestures()[param_info.param.first].name) + "Then" +
                                    Gestures()[param_info.param.second].name;
                         });

// The prompt labels around the hand: at most one slot shows the text; an empty text hides them all.
struct TextCase
{
    const char* name;
    std::string text;
    Talvex::Tutorial::TextPosition position;
    std::vector<bool> shown; // Top, Down, Right, Left
};

class HandText : public TutorialFixture, public ::testing::WithParamInterface<TextCase>
{};

TEST_P(HandText, ShowsTheTextInOneSlotOnly)
{
    using Talvex::Tutorial::TextPosition;
    BuildTutorialScene({2, 5, "", ""});
    // Fills a slot beforehand, so a SetText that left the previous slot showing would fail the
    // row. The Left row replaces the text within the same slot.
    Hand().SetText("Before", TextPosition::Left);
    Hand().SetText(GetParam().text, GetParam().position);
    std::vector<bool> shown;
    // The slot order has to match that of TextCase::shown, because the two vectors are compared
    // index by index.
    for (const char* slot : {"TopText", "DownText", "RightText", "LeftText"}) {
        engine::Transform* holder = Hand().GetTransform().Find(slot);
        ASSERT_NE(holder, nullptr) << slot;
        shown.push_back(holder->GetGameObject().GetComponent<Talvex::Tutorial::TutorialTextBehaviour>()->IsShown());
    }
    EXPECT_EQ(shown, GetParam().shown);
    // For the empty row this also checks that "Before" is gone and not merely hidden.
    EXPECT_EQ(Hand().ShownText(), GetParam().text.empty() ? "" : GetParam().text);
}

using Talvex::Tutorial::TextPosition;
INSTANTIATE_TEST_SUITE_P(
    Slots, HandText,
    ::testing::Values(TextCase{"Top", "Buy Bullet", TextPosition::Top, {true, false, false, false}},
                      TextCase{"Down", "Down", TextPosition::Down, {false, true, false, false}},
                      TextCase{"Right", "Right", TextPosition::Right, {false, false, true, false}},
                      TextCase{"Left", "Left", TextPosition::Left, {false, false, false, true}},
                      TextCase{"EmptyHidesAll", "", TextPosition::Top, {false, false, false, false}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

} // namespace

} // namespace TutorialTest

namespace TutorialTest {

namespace {

class PlainPopup : public ZephonNavigation::PopupView
{};

// The hand with a popup manager in the scene: it draws above a popup while one opens and returns to its own order
// half a second after the last one closed, unless another opened meanwhile.
class HandOverPopups : public TutorialFixture
{
protected:
    // Runs from BuildTutorialScene before the tutorial system is built, so the popup manager is
    // already in the scene when the hand is created.
    void BuildNavigation() override
    {
        engine->Prefabs().Register("UI/PlainPopup", [](engine::GameObject& root) {
            engine::RectTransform::Ensure(root);
            root.AddComponent<PlainPopup>();
        });
        engine::Scene::BuildScope scope(Scene());
        engine::GameObject& canvasObject = Scene().CreateGameObject("PopupCanvas");
        engine::RectTransform::Ensure(canvasObject);
        canvasObject.AddComponent<engine::Canvas>().sortingOrder = 10;
        popups = &canvasObject.AddComponent<ZephonNavigation::PopupManager>();
        ZephonUtils::SerializableDictionary<std::string, std::string> templates;
        // Opening "PlainPopup" goes through two lookups: this name gives the prefab path, and the
        // path gives the builder registered above. Both strings must match their counterparts.
        templates.Set("PlainPopup", "UI/PlainPopup");
        ZephonNavigation::ContentDefinitionsConfig config;
        config.variations.Set(ZephonNavigation::ContentManagerBase::DefaultVariation, templates);
        popups->LoadDefinitions(config);
    }
    // Points to a component of the scene's canvas object; null until BuildTutorialScene has called
    // BuildNavigation.
    ZephonNavigation::PopupManager* popups = nullptr;
};

// Walks the half-second delay from both sides: 0.3 s after the first close the hand is still
// lifted, and 0.6 s after the last close it is back at its own order.
TEST_F(HandOverPopups, LiftsOverAPopupAndReturnsHalfASecondAfterTheLast)
{
    using Talvex::Tutorial::HandSortingOrder;
    using Talvex::Tutorial::TutorialHandBehaviour;
    BuildTutorialScene({2, 5, kAllDoneRecord, ""});
    auto tutorial = TutorialController::PlaySwerveTutorial({135, 288}, {405, 288});
    ASSERT_EQ(Hand().SortOrder(), HandSortingOrder);
    popups->Open("PlainPopup", ZephonNavigation::NavigationType::Stack);
    Frames(2);
    EXPECT_EQ(Hand().SortOrder(), TutorialHandBehaviour::SortOrderTutorial);
    popups->CloseNow();
    Seconds(0.3);
    EXPECT_EQ(Hand().SortOrder(), TutorialHandBehaviour::SortOrderTutorial);
    // Another popup within the half second keeps the hand above it.
    popups->Open("PlainPopup", ZephonNavigation::NavigationType::Stack);
    // By now 0.7 s have passed since the first close, so a return still pending from it would have
    // lowered the hand.
    Seconds(0.4);
    EXPECT_EQ(Hand().SortOrder(), TutorialHandBehaviour::SortOrderTutorial);
    popups->CloseNow();
    Seconds(0.6);
    EXPECT_EQ(Hand().SortOrder(), HandSortingOrder);
    tutorial->Stop();
}

} // namespace

} // namespace TutorialTest

namespace TutorialTest {

namespace {

// A sequence whose trigger fires while a popup shows starts once the popups are closed and none waits.
TEST_F(HandOverPopups, ASequenceWaitsForTheOpenPopup)
{
    // Level 1 with no saved record, the state in which the start of a run triggers the swerve
    // sequence.
    BuildTutorialScene({1, 5, "", ""});
    popups->Open("PlainPopup", ZephonNavigation::NavigationType::Stack);
    Frames(2);
    Talvex::Signals::RunEvents::GameStarted.Invoke();
    Seconds(0.5);
    // Not even the start event may be logged while the popup is open; a sequence that started
    // invisibly would fail here.
    EXPECT_TRUE(TutorialEvents().empty());
    EXPECT_FALSE(TutorialController::IsTutorialActive());
    popups->CloseNow();
    Seconds(0.5);
    // GameStarted isn't raised again, so the trigger from before the close was kept. No drag came,
    // hence the log has the start and no completed step.
    EXPECT_EQ(TutorialEvents(), std::vector<std::string>{"tutorial_started SwerveSequence"});
    EXPECT_EQ(Hand().ShownText(), Talvex::Tutorial::SwerveStep::Prompt);
}

} // namespace

} // namespace TutorialTest

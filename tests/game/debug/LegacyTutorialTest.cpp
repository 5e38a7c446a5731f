// The legacy tutorial kit played by the test component, the fake cursor, and the scenery switches, in a small
// scene: the tutorials' paces and endings, the controller's one play, and which groups each switch leaves on.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/runtime/StandardSystems.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/debug/DebugOptions.h"
#include "game/debug/EnvironmentDebugger.h"
#include "game/debug/Test.h"
#include "game/debug/legacy/DragTutorial.h"
#include "game/debug/legacy/FakeCursor.h"
#include "game/debug/legacy/HoldTutorial.h"
#include "game/debug/legacy/TutorialController.h"
#include "game/runner/InputController.h"
#include "game/signals/PointerEvents.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using Talvex::LegacyTutorial::DragTutorial;
using Talvex::LegacyTutorial::HoldTutorial;
using Talvex::LegacyTutorial::TutorialType;

namespace {

// Runs the tutorial, cursor and scenery components in an otherwise empty scene, on a real engine
// with its standard systems. Tests build objects with the helpers, wire the components' fields by
// hand, then let time pass with Seconds or raise pointer events directly. A raised event is
// checked at once, without a frame in between, while anything animated or polled needs frames
// first.
class SmallScene : public ::testing::Test
{
protected:
    // Shutdown runs in the destructor body, while systems and engine both still exist. The members
    // are destroyed only afterwards, systems before engine.
    ~SmallScene() override { engine.Shutdown(); }
    engine::Scene& GetScene() { return engine.GetScene(); }
    engine::GameObject& Object(const std::string& name, engine::Transform* parent = nullptr)
    {
        return GetScene().CreateGameObject(name, parent);
    }
    // Steps the engine in frames of 0.01 s. The added 0.5 rounds to the nearest frame instead of
    // cutting off, so 0.225 s becomes 23 frames, or 0.23 s. Checks made in the middle of an
    // animation therefore need a tolerance.
    void Seconds(double s)
    {
        const int frames = int(s * 100.0 + 0.5);
        for (int i = 0; i < frames; ++i)
            engine.Frame(0.01);
    }
    // The runner's touch catcher, whose presence the tutorials check before they listen.
    void AddInputController() { Object("InputController").AddComponent<Talvex::Runner::InputController>(); }

    // Builds a tutorial with its hand and label as children, so they go on and off with it. The
    // fields are filled after AddComponent, so a caller must not expect the component to have seen
    // them while it was being added.
    template <class T> T& TutorialObject(const std::string& name)
    {
        engine::GameObject& o = Object(name);
        // Switched off before the component is added. A test that later finds the object active
        // then knows that Animate or the controller turned it on.
        o.SetActive(false);
        auto& tutorial = o.AddComponent<T>();
        tutorial.HandImage = &Object(name + "Hand", &o.GetTransform()).GetTransform();
        tutorial.Text = &Object(name + "Label", &o.GetTransform()).template AddComponent<engine::Text>();
        return tutorial;
    }
    HoldTutorial& Hold()
    {
        HoldTutorial& hold = TutorialObject<HoldTutorial>("Hold");
        hold.holdPoint = &Object("HoldPoint", &hold.GetTransform()).GetTransform();
        return hold;
    }
    // The path is three evenly spaced points on a straight line, x from 0 to 200 at y 50, so the
    // hand's x alone tells how far a pass has come. The points sit at the scene root and stay put
    // whatever happens to the tutorial's object.
    DragTutorial& Drag()
    {
        DragTutorial& drag = TutorialObject<DragTutorial>("Drag");
        for (float x : {0.0f, 100.0f, 200.0f}) {
            engine::GameObject& point = Object("Point");
            point.GetTransform().SetPosition({x, 50.0f, 0.0f});
            drag._pathTransforms.push_back(&point.GetTransform());
        }
        return drag;
    }

    engine::Engine engine;
    engine::StandardSystems systems{engine};
};

// One cycle with multiplier 2: the hand presses over 0.45 s, the marker swells over 0.45 s, both return over 0.3 s.
struct HoldPhaseCase
{
    // Seconds since Animate, followed by the x scales expected then of the hand image and of the
    // hold point.
    double at;
    float hand;
    float marker;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from SmallScene.
class HoldCycle : public SmallScene, public ::testing::WithParamInterface<HoldPhaseCase>
{};

TEST_P(HoldCycle, RunsInOnePointTwoSecondsAtDoubleSpeed)
{
    HoldTutorial& hold = Hold();
    hold.Animate("Hold it", 2.0f);
    // The field reads 1 although 2 was passed in. The double speed shows only in the phases
    // checked below.
    EXPECT_FLOAT_EQ(hold.SpeedMultiplier, 1.0f);
    EXPECT_EQ(hold.Text->text, "Hold it");
    EXPECT_TRUE(hold.GetGameObject().ActiveSelf());
    Seconds(GetParam().at);
    EXPECT_NEAR(hold.HandImage->LocalScale().x, GetParam().hand, 0.02f);
    EXPECT_NEAR(hold.holdPoint->LocalScale().x, GetParam().marker, 0.02f);
}

// Each time lies inside or at the end of a phase. At 0.225 s the press is half done, so the hand
// is halfway from 1 to 0.9. At 0.675 s the press is over and the marker is halfway through its
// swell, at 1.25. At 1.05 s both are halfway back. The last two rows add one and two whole cycles
// of 1.2 s, which shows that the loop neither drifts nor stops.
INSTANTIATE_TEST_SUITE_P(Phases, HoldCycle,
                         ::testing::Values(HoldPhaseCase{0.225, 0.95f, 1.0f}, HoldPhaseCase{0.45, 0.9f, 1.0f},
                                           HoldPhaseCase{0.675, 0.9f, 1.25f}, HoldPhaseCase{1.05, 0.95f, 1.25f},
                                           HoldPhaseCase{1.2 + 0.225, 0.95f, 1.0f}, // the next cycle
                                           HoldPhaseCase{2.4 + 0.675, 0.9f, 1.25f}));

TEST_F(SmallScene, HoldEndsOnAPressAndLeavesNothingRunning)
{
    // The catcher has to be in the scene before Animate, or the press further down would be
    // ignored.
    AddInputController();
    HoldTutorial& hold = Hold();
    hold.Animate("", 1.0f);
    Seconds(1.3);
    // Makes sure tweens are running in the second cycle. Without this the zero count at the end
    // would prove nothing.
    ASSERT_GT(engine::Tweens::ActiveCount(), 0u);
    Talvex::Signals::PointerEvents::PointerDown.Invoke();
    EXPECT_TRUE(hold.IsClicked);
    EXPECT_FALSE(hold.GetGameObject().ActiveSelf());
    // Ending puts both scales back to 1 at once, so a later play does not start from a
    // half-pressed hand.
    EXPECT_FLOAT_EQ(hold.HandImage->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(hold.holdPoint->LocalScale().x, 1.0f);
    // A few more frames show that the ended tutorial neither keeps a tween nor starts the next
    // cycle.
    Seconds(0.1);
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);
}

TEST_F(SmallScene, DragRunsTheHandAlongThePathUntilADragBegins)
{
    AddInputController();
    DragTutorial& drag = Drag();
    drag.Text->text = "kept";
    drag.Animate("", 3.0f);
    EXPECT_EQ(drag.Text->text, "kept"); // an empty text leaves the label
    EXPECT_FLOAT_EQ(drag.SpeedMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(drag.HandImage->Position().x, 0.0f);
    // One pass over the 200 units takes 1 s, so half a second puts the hand on the middle point at
    // x 100.
    Seconds(0.5);
    EXPECT_NEAR(drag.HandImage->Position().x, 100.0f, 3.0f);
    Seconds(0.75); // 1.25 s: a quarter into the second pass
    EXPECT_NEAR(drag.HandImage->Position().x, 50.0f, 3.0f);
    Talvex::Signals::PointerEvents::DragBegin.Invoke({});
    EXPECT_TRUE(drag.IsClicked);
    EXPECT_FALSE(drag.GetGameObject().ActiveSelf());
    Seconds(0.1);
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);
}

// The same drag event that ends the tutorial in the test above has no effect here, because no
// InputController was in the scene when Animate ran.
TEST_F(SmallScene, WithoutTheInputControllerATutorialWaitsForNoInput)
{
    DragTutorial& drag = Drag();
    drag.Animate("", 1.0f);
    Talvex::Signals::PointerEvents::DragBegin.Invoke({});
    EXPECT_FALSE(drag.IsClicked);
}

TEST_F(SmallScene, TheControllerPlaysOnlyMappedTypesAndAtMostOnce)
{
    auto& controller = Object("TutorialController").AddComponent<TutorialController>();
    DragTutorial& drag = Drag();
    HoldTutorial& hold = Hold();
    controller._tutorialDictionary = {{TutorialType::Drag, &drag}, {TutorialType::Hold, &hold}};

    // Swipe has no entry in the dictionary, so nothing becomes active. The refused call does not
    // use up the controller's one play either, as the Hold call after it still succeeds.
    controller.Play(TutorialType::Swipe, {}, "", 1.0f);
    EXPECT_EQ(controller.ActiveTutorial(), nullptr);
    controller.Play(TutorialType::Hold, {}, "Press", 1.0f);
    EXPECT_EQ(controller.ActiveTutorial(), &hold);
    EXPECT_TRUE(hold.GetGameObject().ActiveSelf());
    controller.Play(TutorialType::Drag, {}, "", 1.0f);
    EXPECT_FALSE(drag.GetGameObject().ActiveSelf());

    // Stopping from the controller leaves the tutorial in the same state as a press by the player:
    // marked as clicked and switched off.
    controller.StopActiveTutorial();
    EXPECT_TRUE(hold.IsClicked);
    EXPECT_FALSE(hold.GetGameObject().ActiveSelf());
    controller.Play(TutorialType::Drag, {}, "", 1.0f); // the stopped one stays recorded
    EXPECT_EQ(controller.ActiveTutorial(), &hold);
    EXPECT_FALSE(drag.GetGameObject().ActiveSelf());
}

TEST_F(SmallScene, TheTestComponentAsksForTheSwipeTutorial)
{
    auto& controller = Object("TutorialController").AddComponent<TutorialController>();
    DragTutorial& drag = Drag();
    // Only Swipe is mapped, so the drag tutorial can become active only if the component asks for
    // exactly that type. One frame is enough for it to ask.
    controller._tutorialDictionary = {{TutorialType::Swipe, &drag}};
    Object("Test").AddComponent<Talvex::Debug::Test>();
    engine.Frame(0.01);
    EXPECT_EQ(controller.ActiveTutorial(), &drag);
    EXPECT_TRUE(drag.GetGameObject().ActiveSelf());
}

TEST_F(SmallScene, FakeCursorFollowsThePointerInItsPressedOrReleasedLook)
{
    engine::GameObject& cursorObject = Object("FakeCursor");
    auto& cursor = cursorObject.AddComponent<Talvex::LegacyTutorial::FakeCursor>();
    engine::GameObject& clicked = Object("Clicked", &cursorObject.GetTransform());
    engine::GameObject& released = Object("Released", &cursorObject.GetTransform());
    cursor._clickedCursor = &clicked;
    cursor._nonClickedCursor = &released;
    // The two looks were assigned after the component was added to an active object. Switching it
    // off and on enables it again with both in place, and it must then begin in the released look.
    cursorObject.SetActive(false);
    cursorObject.SetActive(true);
    EXPECT_FALSE(clicked.ActiveSelf());
    EXPECT_TRUE(released.ActiveSelf());
    Talvex::Signals::PointerEvents::PointerDown.Invoke();
    EXPECT_TRUE(clicked.ActiveSelf());
    EXPECT_FALSE(released.ActiveSelf());
    Talvex::Signals::PointerEvents::PointerUp.Invoke({});
    EXPECT_FALSE(clicked.ActiveSelf());
    EXPECT_TRUE(released.ActiveSelf());
    cursorObject.SetActive(false);
    Talvex::Signals::PointerEvents::PointerDown.Invoke(); // no longer listening
    EXPECT_FALSE(clicked.ActiveSelf());

    cursorObject.SetActive(true);
    // A queued pointer is taken in by the next frame, and its screen position must arrive unscaled
    // as the cursor's position.
    engine.GetSystem<engine::InputSystem>().QueuePointer({engine::PointerPhase::Down, 0, {120.0f, 340.0f}, 0.0});
    engine.Frame(0.01);
    EXPECT_FLOAT_EQ(cursorObject.GetTransform().Position().x, 120.0f);
    EXPECT_FLOAT_EQ(cursorObject.GetTransform().Position().y, 340.0f);
}

// The groups on after each switch: environment root, trees, left plants, right plants.
struct SwitchCase
{
    // The action's name as DebugOptions::Run takes it, and the state expected of each group in the
    // order given above.
    const char* action;
    std::array<bool, 4> on;
};

class EnvironmentSwitches : public SmallScene, public ::testing::WithParamInterface<SwitchCase>
{};

TEST_P(EnvironmentSwitches, LeaveTheirGroupsOnOrOff)
{
    auto& scenery = Object("EnvironmentDebugger").AddComponent<Talvex::Debug::EnvironmentDebugger>();
    std::array<engine::GameObject*, 4> groups = {&Object("Environment"), &Object("Trees"), &Object("LeftPlants"),
                                                 &Object("RightPlants")};
    scenery._environment = groups[0];
    scenery._trees = groups[1];
    scenery._leftPlants = groups[2];
    scenery._rightPlants = groups[3];
    // The root is expected on in all four cases, so every group starts off and the switch itself
    // must turn on each one it should leave on.
    for (engine::GameObject* g : groups)
        g->SetActive(!GetParam().on[0]); // start from the opposite where it matters
    Talvex::Debug::DebugOptions options;
    // Run returns false for a name it does not know, and a misspelt action then stops the test
    // here.
    ASSERT_TRUE(options.Run(GetParam().action));
    for (std::size_t i = 0; i < groups.size(); ++i)
        EXPECT_EQ(groups[i]->ActiveSelf(), GetParam().on[i]) << groups[i]->Name();
}

INSTANTIATE_TEST_SUITE_P(Actions, EnvironmentSwitches,
                         ::testing::Values(SwitchCase{"ActivateOnlyTrees", {true, true, false, false}},
                                           SwitchCase{"ActivateOnlyPlants", {true, false, true, true}},
                                           SwitchCase{"ActivateOnlyRightTreesAndTrees", {true, true, false, true}},
                                           SwitchCase{"ActivateAll", {true, true, true, true}}));

TEST_F(SmallScene, ListTogglesFollowTheTargetStateAndSkipMissingObjects)
{
    auto& scenery = Object("EnvironmentDebugger").AddComponent<Talvex::Debug::EnvironmentDebugger>();
    engine::GameObject& tree = Object("EndTree");
    engine::GameObject& fur = Object("Fur4");
    engine::GameObject& surface = Object("Surface2");
    engine::GameObject& gone = Object("Gone");
    // The list keeps its entry for an object that is destroyed below, so the toggle meets a
    // missing object after a living one.
    scenery._endGameTrees = {&tree, &gone};
    scenery._fur4 = {&fur};
    scenery._suprace2 = {&surface};
    scenery._environment = &Object("Environment");
    GetScene().DestroyImmediate(gone);

    Talvex::Debug::DebugOptions options;
    // The toggles do not flip a group. They set it to this value, so it has to be chosen before
    // they run.
    options.SetValue("IsTargetEnvironmentActive", false);
    for (const char* action : {"ToggleEndGameTrees", "ToggleFur4", "ToggleSuprace2", "ToggleEnvironment"})
        options.Run(action);
    EXPECT_FALSE(tree.ActiveSelf());
    EXPECT_FALSE(fur.ActiveSelf());
    EXPECT_FALSE(surface.ActiveSelf());
    EXPECT_FALSE(scenery._environment->ActiveSelf());
    // Changing the value moves nothing by itself: only the fur, whose toggle runs again, comes
    // back on, while the tree stays off.
    options.SetValue("IsTargetEnvironmentActive", true);
    options.Run("ToggleFur4");
    EXPECT_TRUE(fur.ActiveSelf());
    EXPECT_FALSE(tree.ActiveSelf());
}

// No EnvironmentDebugger exists here. Run still returns true, so its result says that the action
// is known, not that it changed something.
TEST_F(SmallScene, SwitchesWithoutSceneryDoNothing)
{
    Talvex::Debug::DebugOptions options;
    for (const char* action : {"ActivateAll", "ToggleEnvironment", "ToggleFur4"})
        EXPECT_TRUE(options.Run(action));
}

} // namespace

// Touch input: the catcher's five events and their switch, the on-screen joystick (plain and floating), the
// joystick-driven walker and the animator helpers.
#include "RunnerTestSupport.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/LevelBehaviour.h"
#include "game/runner/BaseAnimator.h"
#include "game/runner/FloatingJoystick.h"
#include "game/runner/InputController.h"
#include "game/runner/SimpleAnimationController.h"
#include "game/runner/SimpleMovementController.h"
#include "game/signals/PointerEvents.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace Talvex::Runner;
using engine::PointerPhase;
using engine::RectTransform;
using engine::Vector2;

// Fixture shared by the touch tests. A test builds its canvas and stick, queues pointer events
// with Down, Move and Up, then calls Frames so that they take effect before it checks anything.
class Input : public runnertest::RunnerTest
{
protected:
    // Queues one event without running a frame, so a whole gesture can be pushed and handled in a
    // single Frames(1).
    void Push(PointerPhase phase, Vector2 p)
    {
        eng.GetSystem<engine::EventSystem>().Push({phase, 0, p, time});
        // Each event is stamped 0.05 s after the one before, on a clock separate from Frames, so
        // events queued within one frame still have rising times.
        time += 0.05;
    }
    void Down(Vector2 p) { Push(PointerPhase::Down, p); }
    void Move(Vector2 p) { Push(PointerPhase::Move, p); }
    void Up(Vector2 p) { Push(PointerPhase::Up, p); }

    // A pixel-unit canvas.
    engine::GameObject& Canvas(int sortingOrder = 0)
    {
        engine::GameObject& o = GetScene().CreateGameObject("Canvas");
        RectTransform::Ensure(o);
        auto& canvas = o.AddComponent<engine::Canvas>();
        // Constant pixel size keeps canvas units equal to screen pixels. The tests rely on it when
        // they compare press positions with rect sizes, for instance a 50 pixel offset against a
        // radius of 100.
        canvas.scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
        canvas.sortingOrder = sortingOrder;
        return o;
    }
    // A centred rect of the given size at an anchor of its parent.
    RectTransform& Rect(engine::GameObject& parent, const std::string& name, Vector2 anchor, Vector2 size)
    {
        engine::GameObject& o = GetScene().CreateGameObject(name, &parent.GetTransform());
        RectTransform& rect = RectTransform::Ensure(o);
        // With both anchors on the same point the rect does not stretch with its parent, so the
        // size delta is its full size.
        rect.SetAnchors(anchor, anchor);
        rect.SetSizeDelta(size);
        return rect;
    }
    // A full-screen touch area carrying a floating joystick with a 200 x 200 background and an 80 x 80 handle.
    FloatingJoystick& Floating()
    {
        engine::GameObject& canvas = Canvas();
        RectTransform& area = Rect(canvas, "JoystickArea", {0.5f, 0.5f}, {540, 960});
        // The image is fully transparent yet still catches touches, which gives the invisible area
        // something to be hit on.
        area.GetGameObject().AddComponent<engine::Image>().color = engine::Color::Clear();
        RectTransform& background = Rect(area.GetGameObject(), "Background", {0.5f, 0.5f}, {200, 200});
        // Background and handle are kept out of hit testing so that a press over them still goes
        // to the area, where the joystick component sits.
        background.GetGameObject().AddComponent<engine::Image>().raycastTarget = false;
        RectTransform& handle = Rect(background.GetGameObject(), "Handle", {0.5f, 0.5f}, {80, 80});
        handle.GetGameObject().AddComponent<engine::Image>().raycastTarget = false;
        auto& stick = area.GetGameObject().AddComponent<FloatingJoystick>();
        stick.background = &background;
        stick.handle = &handle;
        return stick;
    }
    // A fixed joystick whose own 200 x 200 rect, centred at (270, 480), is the background.
    engine::Joystick& Fixed()
    {
        engine::GameObject& canvas = Canvas();
        // The middle anchor of the 540 x 960 screen is (270, 480), the point from which the
        // presses on this stick are measured.
        RectTransform& background = Rect(canvas, "Background", {0.5f, 0.5f}, {200, 200});
        background.GetGameObject().AddComponent<engine::Image>();
        RectTransform& handle = Rect(background.GetGameObject(), "Handle", {0.5f, 0.5f}, {80, 80});
        auto& stick = background.GetGameObject().AddComponent<engine::Joystick>();
        stick.background = &background;
        stick.handle = &handle;
        return stick;
    }
    // Averages two opposite corners, so the result does not depend on pivot or anchors. A 200 x
    // 200 rect with corners (0, 100) and (200, 300) gives (100, 200).
    static Vector2 Centre(const RectTransform& rect)
    {
        const auto corners = rect.WorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }

    // Stamp for the next event. It runs on through all gestures of a test, so a second press is
    // later than the first release.
    double time = 0.0;
};

// Writes the five catcher events into one list of strings, so a single comparison checks both
// which events came and in what order. The handlers capture this, so an instance must stay where
// it was constructed and not be copied or moved.
struct Recorded
{
    std::vector<std::string> events;
    // Declared after the list and therefore destroyed before it, as members go in reverse order.
    engine::Subscription down, up, begin, drag, end;

    Recorded()
    {
        // Builds a handler for a named event. Coordinates are cut to whole numbers, so "begin" at
        // (300, 480, 0) is stored as "begin@300,480,0"; test positions should be whole pixels.
        auto record = [this](const char* name) {
            return [this, name](engine::Vector3 p) {
                events.push_back(std::string(name) + "@" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) +
                                 "," + std::to_string(int(p.z)));
            };
        };
        // This event carries no position, so its entry is the bare name.
        down = InputController::PointerDown.Subscribe([this] { events.push_back("down"); });
        up = InputController::PointerUp.Subscribe(record("up"));
        begin = InputController::DragBegin.Subscribe(record("begin"));
        drag = InputController::Dragging.Subscribe(record("drag"));
        end = InputController::DragEnd.Subscribe(record("end"));
    }
};

// The whole gesture is queued before one frame, and all its events must come out of that frame in
// order. The first Move, 30 pixels from the press, raises both the begin and a drag at the same
// point; on release the up event precedes the end of the drag.
TEST_F(Input, CatcherRaisesTheFivePointerEventsWithScreenPositions)
{
    InputController& input = InputController::CreateCatcher(GetScene());
    Frames(1);
    EXPECT_FALSE(engine::Input::MultiTouchEnabled());
    Recorded r;
    Down({270, 480});
    Move({300, 480});
    Move({340, 500});
    Up({340, 500});
    Frames(1);
    EXPECT_EQ(r.events, (std::vector<std::string>{"down", "begin@300,480,0", "drag@300,480,0", "drag@340,500,0",
                                                  "up@340,500,0", "end@340,500,0"}));
    EXPECT_TRUE(input.isActive);
}

// Also checks that the gesture made while switched off is not delivered later: after switching on,
// the list holds just the new tap. That tap has no Move, so it raises neither begin, drag nor end.
TEST_F(Input, SwitchedOffCatcherRaisesNothing)
{
    InputController& input = InputController::CreateCatcher(GetScene());
    Frames(1);
    Recorded r;
    input.Toggle(false);
    Down({270, 480});
    Move({320, 480});
    Up({320, 480});
    Frames(1);
    EXPECT_TRUE(r.events.empty());
    input.Toggle(true);
    Down({270, 480});
    Up({270, 480});
    Frames(1);
    EXPECT_EQ(r.events, (std::vector<std::string>{"down", "up@270,480,0"}));
}

// Walks one stick through its states: hidden and deaf before the level starts, shown under the
// finger on a press, deflected by moves, and hidden and reset on release.
TEST_F(Input, FloatingJoystickWaitsForTheLevelStart)
{
    FloatingJoystick& stick = Floating();
    Frames(1);
    engine::GameObject& background = stick.background->GetGameObject();
    EXPECT_FALSE(background.ActiveSelf()) << "hidden from the start";
    Down({100, 200});
    Move({150, 200});
    Frames(1);
    EXPECT_FALSE(background.ActiveSelf());
    EXPECT_EQ(stick.Input(), Vector2::Zero());
    // Finishes the early gesture, so the press after the level start is a new one and not the rest
    // of an ignored one.
    Up({150, 200});
    Frames(1);

    Talvex::Game::LevelBehaviour::Started.Invoke();
    Down({100, 200});
    Frames(1);
    EXPECT_TRUE(background.ActiveSelf());
    // The background has moved its centre to the press point. The finger is therefore at zero
    // offset and the input stays zero until it moves.
    const Vector2 centre = Centre(*stick.background);
    EXPECT_NEAR(centre.x, 100.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 200.0f, 1e-3f);
    EXPECT_EQ(stick.Input(), Vector2::Zero());

    Move({150, 200});
    Frames(1);
    // The background is 200 wide, so its radius is 100, and a move of 50 pixels gives 50 / 100 =
    // 0.5. The handle follows by the same 50 pixels.
    EXPECT_NEAR(stick.Horizontal(), 0.5f, 1e-5f);
    EXPECT_NEAR(stick.Vertical(), 0.0f, 1e-5f);
    EXPECT_NEAR(stick.handle->AnchoredPosition().x, 50.0f, 1e-3f);
    // 300 pixels from the press is three times the radius. Input is held at 1 and the handle stops
    // at 100, on the rim.
    Move({400, 200});
    Frames(1);
    EXPECT_NEAR(stick.Horizontal(), 1.0f, 1e-5f) << "full deflection caps the input";
    EXPECT_NEAR(stick.handle->AnchoredPosition().x, 100.0f, 1e-3f);

    Up({400, 200});
    Frames(1);
    EXPECT_FALSE(background.ActiveSelf());
    EXPECT_EQ(stick.Input(), Vector2::Zero());
    // The handle has to return to the middle as well, or the next press would show it off centre
    // with no input behind it.
    EXPECT_EQ(stick.handle->AnchoredPosition(), Vector2::Zero());
}

// The catcher passes its switch on to the stick assigned to it, so one Toggle call controls both.
TEST_F(Input, InputSwitchAlsoSwitchesTheJoystick)
{
    FloatingJoystick& stick = Floating();
    InputController& input = InputController::CreateCatcher(GetScene());
    input.joystick = &stick;
    ASSERT_EQ(input.GetJoystick(), &stick);
    Frames(1);
    // The level is started first, so the stick's silence below can come from the switch alone and
    // not from its wait for the start.
    Talvex::Game::LevelBehaviour::Started.Invoke();

    input.Toggle(false);
    Down({300, 300});
    Move({350, 300});
    Frames(1);
    EXPECT_FALSE(stick.background->GetGameObject().ActiveSelf());
    EXPECT_EQ(stick.Input(), Vector2::Zero());
    // Releases the ignored press before switching on, which makes the next Down the start of a
    // fresh gesture.
    Up({350, 300});
    Frames(1);

    input.Toggle(true);
    Down({300, 300});
    Move({350, 300});
    Frames(1);
    EXPECT_NEAR(stick.Horizontal(), 0.5f, 1e-5f);
    // Switched off mid-drag: the stick lets go at once and ignores the rest of the gesture.
    input.Toggle(false);
    // No frame runs between the switch and this check, so Toggle itself must hide the background
    // and clear the input.
    EXPECT_FALSE(stick.background->GetGameObject().ActiveSelf());
    EXPECT_EQ(stick.Input(), Vector2::Zero());
    Move({380, 300});
    Frames(1);
    EXPECT_EQ(stick.Input(), Vector2::Zero());
}

// A null joystick is a valid setup: Toggle must skip it and still change isActive.
TEST_F(Input, ToggleWithoutAJoystickOnlySwitchesTheEvents)
{
    InputController& input = InputController::CreateCatcher(GetScene());
    EXPECT_EQ(input.GetJoystick(), nullptr);
    input.Toggle(false);
    EXPECT_FALSE(input.isActive);
}

// Flow reaches the catcher only through its IInputSwitch: a level turns it on when it starts and off when it
// completes; a scene without a catcher gets none made for it.
TEST_F(Input, ALevelSwitchesTheCatcherThroughTheFlowInputSwitch)
{
    InputController& input = InputController::CreateCatcher(GetScene());
    // Switched off beforehand so that the true found after Initialize can only have been set by
    // the level.
    input.Toggle(false);
    Frames(1);
    auto& level = GetScene().CreateGameObject("Level").AddComponent<Talvex::Game::LevelBehaviour>();
    level.Initialize();
    EXPECT_TRUE(input.isActive);
    int pointerDowns = 0;
    // Listens through the signals class instead of InputController, and counts so that a doubled
    // delivery would show as 2.
    engine::Subscription downs = Talvex::Signals::PointerEvents::PointerDown.Subscribe([&] { ++pointerDowns; });
    Down({100, 100});
    Frames(1);
    EXPECT_EQ(pointerDowns, 1) << "the class-wide event and the leaf's event are one";
    level.LevelComplete(true);
    EXPECT_FALSE(input.isActive);
}

// Initialize and LevelComplete are the two calls that would flip the switch, so both run here and
// must cope with there being none.
TEST_F(Input, ALevelInASceneWithoutACatcherMakesNone)
{
    auto& level = GetScene().CreateGameObject("Level").AddComponent<Talvex::Game::LevelBehaviour>();
    Frames(1);
    level.Initialize();
    level.LevelComplete(false);
    EXPECT_EQ(GetScene().FindObjectOfType<InputController>(true), nullptr);
}

// One press on the fixed stick: its settings, where it lands, and the (Horizontal, Vertical) pair
// it must give.
struct StickCase
{
    // Also becomes part of the test's name, which googletest limits to letters, digits and
    // underscores.
    const char* name;
    float deadZone;
    engine::Joystick::AxisOptions axis;
    bool snapX, snapY;
    Vector2 offset; // of the press from the stick's centre, in pixels (radius 100)
    Vector2 expected;
};

// googletest finds this through argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes, so it must stay in the namespace of StickCase.
void PrintTo(const StickCase& c, std::ostream* os)
{
    *os << c.name;
}

// Joins the fixture's helpers with googletest's parameter access, so each case runs on a newly
// built stick.
class JoystickInput : public Input, public ::testing::WithParamInterface<StickCase>
{};

// The press alone must set the input; no Move follows. Offsets are divided by the radius of 100
// and then shaped by the dead zone, the axis option and snapping.
TEST_P(JoystickInput, PressSetsTheShapedInput)
{
    const StickCase& c = GetParam();
    engine::Joystick& stick = Fixed();
    stick.SetDeadZone(c.deadZone);
    stick.axisOptions = c.axis;
    stick.snapX = c.snapX;
    stick.snapY = c.snapY;
    Frames(1);
    Down(Vector2{270, 480} + c.offset);
    Frames(1);
    EXPECT_NEAR(stick.Horizontal(), c.expected.x, 1e-5f);
    EXPECT_NEAR(stick.Vertical(), c.expected.y, 1e-5f);
}

using Axis = engine::Joystick::AxisOptions;
// With a dead zone of 0.3, an offset of 20 gives 0.2 and reads as zero, while 40 gives 0.4 and is
// kept without rescaling. Snapping turns an axis into -1, 0 or 1 and drops one that is small
// beside the other: {90, 30} becomes {1, 0}, {50, 50} becomes {1, 1}. With snapX alone, {30, 40}
// snaps x to 1 and leaves y at 0.4.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoystickInput,
    ::testing::Values(StickCase{"Half", 0, Axis::Both, false, false, {50, 0}, {0.5f, 0}},
                      StickCase{"BeyondTheRimIsNormalised", 0, Axis::Both, false, false, {60, 80}, {0.6f, 0.8f}},
                      StickCase{"InsideDeadZone", 0.3f, Axis::Both, false, false, {20, 0}, {0, 0}},
                      StickCase{"PastDeadZone", 0.3f, Axis::Both, false, false, {40, 0}, {0.4f, 0}},
                      StickCase{"HorizontalOnly", 0, Axis::Horizontal, false, false, {30, 60}, {0.3f, 0}},
                      StickCase{"VerticalOnly", 0, Axis::Vertical, false, false, {30, 60}, {0, 0.6f}},
                      StickCase{"SnapMostlySideways", 0, Axis::Both, true, true, {90, 30}, {1, 0}},
                      StickCase{"SnapDiagonal", 0, Axis::Both, true, true, {50, 50}, {1, 1}},
                      StickCase{"SnapMostlyDown", 0, Axis::Both, true, true, {-10, -80}, {0, -1}},
                      StickCase{"SnapSingleAxis", 0, Axis::Horizontal, true, false, {-30, 40}, {-1, 0}},
                      StickCase{"SnapOnlyOneAxis", 0, Axis::Both, true, false, {30, 40}, {1, 0.4f}}),
    [](const auto& tested) { return std::string(tested.param.name); });

// A character on a floor, steered by the fixed stick. Body, animator and both controllers share
// one object; the model is a child, so it can turn on its own.
class Walker : public Input
{
protected:
    void SetUp() override
    {
        Input::SetUp();
        Ground();
        stick = &Fixed();
        // Holds back waking until the scope closes at the end of SetUp, so the movement controller
        // wakes with its model and joystick already assigned.
        engine::Scene::BuildScope scope(GetScene());
        engine::GameObject& o = GetScene().CreateGameObject("Walker");
        auto& body = o.AddComponent<engine::CharacterController>();
        body.SetCenter({0, 1, 0});
        animator = &o.AddComponent<engine::Animator>();
        o.AddComponent<SimpleAnimationController>();
        engine::GameObject& model = GetScene().CreateGameObject("Model", &o.GetTransform());
        walker = &o.AddComponent<SimpleMovementController>();
        walker->_model = &model.GetTransform();
        walker->joystick = stick;
    }
    engine::Vector3 Position() const { return walker->GetTransform().Position(); }

    // Filled in by SetUp; plain pointers to components that live in the scene.
    engine::Joystick* stick = nullptr;
    engine::Animator* animator = nullptr;
    SimpleMovementController* walker = nullptr;
};

TEST_F(Walker, WalksWhereTheStickPointsAndTurnsItsModel)
{
    Frames(5);
    EXPECT_FALSE(walker->GetIsMoving());
    EXPECT_FALSE(animator->GetBool("IsRunning"));
    Down({370, 480}); // full right
    // 60 frames of 1/60 s make one second, so at 5 units per second x should be close to 5. The
    // tolerance of 0.3 covers the frames at the start.
    Frames(60);
    EXPECT_TRUE(walker->GetIsMoving());
    EXPECT_TRUE(animator->GetBool("IsRunning"));
    EXPECT_NEAR(Position().x, 5.0f, 0.3f) << "5 units per second";
    EXPECT_NEAR(Position().z, 0.0f, 1e-3f);
    // Facing is read from the model, not from the walker's own transform.
    const engine::Vector3 facing = walker->_model->Forward();
    EXPECT_NEAR(facing.x, 1.0f, 1e-2f);

    Up({370, 480});
    // This frame handles the release. Sampling x after it means that the ten frames that follow
    // must add nothing at all.
    Frames(1);
    const float x = Position().x;
    Frames(10);
    EXPECT_FALSE(walker->GetIsMoving());
    EXPECT_FALSE(animator->GetBool("IsRunning"));
    EXPECT_FLOAT_EQ(Position().x, x);
}

// GetIsMoving reports the stick, whereas the running animation and the actual motion also need
// permission to move.
TEST_F(Walker, StaysPutWhileMovingIsNotAllowed)
{
    walker->SetCanMove(false);
    Frames(2);
    const engine::Vector3 start = Position();
    // 100 pixels above the centre is full deflection upwards, which the walker turns into motion
    // along z.
    Down({270, 580});
    Frames(20);
    EXPECT_TRUE(walker->GetIsMoving()) << "the stick is deflected";
    EXPECT_FALSE(animator->GetBool("IsRunning"));
    EXPECT_NEAR(Position().z, start.z, 1e-4f);
    // The press is still held, so walking must begin without a new event. 20 frames at 5 units per
    // second give about 1.67 units, well over the 1.0 asked for.
    walker->SetCanMove(true);
    Frames(20);
    EXPECT_GT(Position().z, start.z + 1.0f);
}

// No frame runs before the check, so the walker takes its joystick while it is being added. The
// controller must therefore have its joystick by then.
TEST_F(Input, WalkerTakesTheInputControllersJoystick)
{
    FloatingJoystick& floating = Floating();
    InputController& input = InputController::CreateCatcher(GetScene());
    input.joystick = &floating;
    auto& walker = GetScene().CreateGameObject("Walker").AddComponent<SimpleMovementController>();
    EXPECT_EQ(walker.joystick.Get(), &floating);
}

// One wrapper call and the animator parameter it should change. The call is a plain function
// pointer, so its lambda cannot capture anything.
struct AnimatorCall
{
    const char* name;
    void (*call)(BaseAnimator&);
    const char* parameter;
    bool isTrigger;
    bool expected;
};

TEST_F(Input, BaseAnimatorDrivesTheNamedParameters)
{
    auto& animator = GetScene().CreateGameObject("Enemy").AddComponent<engine::Animator>();
    BaseAnimator wrapper(&animator);
    BaseAnimator empty(nullptr);
    // Order matters for the last two: "move" sets IsMoving to true, so "stop" proves that the
    // wrapper clears it and not that it was false from the start.
    const AnimatorCall calls[] = {
        {"shoot", [](BaseAnimator& a) { a.InvokeShootAnimation(); }, "Shoot", true, true},
        {"attack", [](BaseAnimator& a) { a.InvokeAttackAnimation(); }, "Attack", true, true},
        {"hit", [](BaseAnimator& a) { a.InvokeTakeHitAnimation(); }, "TakeHit", true, true},
        {"idle", [](BaseAnimator& a) { a.InvokeIdleAnimation(true); }, "IsIdle", false, true},
        {"move", [](BaseAnimator& a) { a.InvokeMoveAnimation(true); }, "IsMoving", false, true},
        {"stop", [](BaseAnimator& a) { a.InvokeMoveAnimation(false); }, "IsMoving", false, false},
    };
    for (const AnimatorCall& c : calls) {
        c.call(empty); // nothing to drive: no effect, no failure
        c.call(wrapper);
        // Triggers and bools are read through different animator calls. Consuming a trigger also
        // clears it before the next case.
        if (c.isTrigger)
            EXPECT_EQ(animator.ConsumeTrigger(c.parameter), c.expected) << c.name;
        else
            EXPECT_EQ(animator.GetBool(c.parameter), c.expected) << c.name;
    }
    // The count outlives the consumed trigger, and it shows that the shot was fired once although
    // the call was made on both wrappers.
    EXPECT_EQ(animator.TriggerCount("Shoot"), 1);
}

// The animator sits on a child object, so the controller has to look below itself and not just on
// its own object.
TEST_F(Input, SimpleAnimationControllerFindsTheModelsAnimator)
{
    SimpleAnimationController* animation = nullptr;
    engine::Animator* animator = nullptr;
    {
        // The model below is built before the controller wakes.
        engine::Scene::BuildScope scope(GetScene());
        engine::GameObject& o = GetScene().CreateGameObject("Walker");
        animation = &o.AddComponent<SimpleAnimationController>();
        animator = &GetScene().CreateGameObject("Model", &o.GetTransform()).AddComponent<engine::Animator>();
    }
    animation->PlayMoveAnimation();
    EXPECT_TRUE(animator->GetBool("IsRunning"));
    animation->StopMoveAnimation();
    EXPECT_FALSE(animator->GetBool("IsRunning"));
}

} // namespace

// A frame in steady state allocates nothing: 1,000 objects, each with a behaviour, a running tween and a routine; and
// a finger that taps a button and drags across a canvas, from the input system through the bridge to the handlers.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/render/Screen.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/runtime/StandardSystems.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Checks that running frames makes no heap allocations once a scene has settled. Both tests follow
// the same order: build everything, run 120 frames to warm up, reset the allocation counter, run
// 600 frames and read the counter before anything else can allocate. Bobber and Wake give the
// first test its per-object work, while DragCounter and Rect build the interface for the second.
// Counts of ticks, wakes, clicks and drags then prove that the frames did real work, since an idle
// engine would also allocate nothing.
class Bobber final : public engine::Behaviour
{
public:
    int ticks = 0;
    int wakes = 0;

private:
    void Update() override { ++ticks; }
};

// The loop never returns, so each object keeps one coroutine for the whole test and none has to be
// created while allocations are counted. The pointer must stay valid as long as the routine runs.
engine::Routine Wake(Bobber* b)
{
    for (;;) {
        co_await engine::WaitForSeconds{0.25f};
        ++b->wakes;
    }
}

TEST(SteadyState, ThousandObjectSceneFramesAllocateNothing)
{
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    std::vector<Bobber*> bobbers;
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject& o = scene.CreateGameObject("bobber");
        o.GetTransform().SetPosition({float(i), 0, 0});
        Bobber& b = o.AddComponent<Bobber>();
        bobbers.push_back(&b);
        // Endless loops keep the tween alive; one that finished after 0.5 s would leave nothing to
        // measure.
        engine::Tweens::Move(o.GetTransform(), {float(i), 1, 0}, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
        b.StartCoroutine(Wake(&b));
    }
    // Two seconds of game time, enough for several wakes and tween turns, so that one-time growth
    // happens before the count starts.
    for (int i = 0; i < 120; ++i)
        engine.Frame(1.0 / 60.0);
    mr::ResetAllocationCount();
    for (int i = 0; i < 600; ++i)
        engine.Frame(1.0 / 60.0);
    // Read at once, because the test macros and RecordProperty may allocate themselves.
    const long allocations = mr::AllocationCount();
    EXPECT_EQ(allocations, 0) << "allocations in 600 frames";
    RecordProperty("allocations_per_600_frames", int(allocations));
    // One Update per frame, warm-up included: 120 + 600.
    EXPECT_EQ(bobbers[0]->ticks, 720);
    // 720 frames are 12 s, or 48 waits of 0.25 s; one fewer is allowed for rounding and the frame
    // of the start.
    EXPECT_GE(bobbers[999]->wakes, 47);
    EXPECT_EQ(engine::Tweens::ActiveCount(), 1000);
}

class DragCounter final : public engine::Behaviour,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler
{
public:
    int drags = 0;
    int ends = 0;
    void OnBeginDrag(engine::PointerEventData&) override {}
    void OnDrag(engine::PointerEventData&) override { ++drags; }
    void OnEndDrag(engine::PointerEventData&) override { ++ends; }
};

// With a size delta of zero the rectangle fills exactly the span between its anchors, given as
// fractions of the parent. The button's 0.3 to 0.7 of a 540 wide screen is 162 to 378, so a tap at
// x 270 hits its middle.
engine::RectTransform& Rect(engine::GameObject& parent, const char* name, engine::Vector2 min, engine::Vector2 max)
{
    engine::GameObject& o = parent.GetScene().CreateGameObject(name, &parent.GetTransform());
    engine::RectTransform& rt = engine::RectTransform::Ensure(o);
    rt.SetAnchors(min, max);
    rt.SetSizeDelta({0, 0});
    o.AddComponent<engine::Image>();
    return rt;
}

TEST(SteadyState, PointerTapsAndDragsThroughTheUiAllocateNothing)
{
    // The pointer positions below are pixels of this size. The setting is shared beyond this test,
    // hence the reset at the end.
    engine::Screen::SetSize(540, 960);
    engine::Engine engine;
    engine::StandardSystems systems{engine};
    engine::Scene& scene = engine.GetScene();
    engine::GameObject& canvasObject = scene.CreateGameObject("canvas");
    canvasObject.AddComponent<engine::Canvas>().scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    // A board to drag on (lower half) with rows of cells, and a button above it.
    engine::RectTransform& board = Rect(canvasObject, "board", {0, 0}, {1, 0.5f});
    DragCounter& drag = board.GetGameObject().AddComponent<DragCounter>();
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 5; ++col) {
            engine::RectTransform& cell =
                Rect(board.GetGameObject(), "cell", {col * 0.2f, row * 0.2f}, {col * 0.2f + 0.18f, row * 0.2f + 0.18f});
            // Cells cover most of the board, so they are taken out of hit testing and the press
            // reaches the board's DragCounter.
            cell.GetGameObject().GetComponent<engine::Image>()->raycastTarget = false;
        }
    engine::RectTransform& buttonRect = Rect(canvasObject, "button", {0.3f, 0.7f}, {0.7f, 0.8f});
    int clicks = 0;
    engine::Button& button = buttonRect.GetGameObject().AddComponent<engine::Button>();
    engine::Subscription clicked = button.onClick.Subscribe([&clicks] { ++clicks; });

    engine::InputSystem& input = engine.GetSystem<engine::InputSystem>();
    // Every 60 frames: a tap on the button, then a press on the board dragged for 40 frames and released.
    const auto frame = [&](int i) {
        const int t = i % 60;
        if (t == 0) {
            // Down and up are queued for the same frame, and the pair must still count as one
            // click.
            input.QueuePointer({engine::PointerPhase::Down, 0, {270, 720}});
            input.QueuePointer({engine::PointerPhase::Up, 0, {270, 720}});
        } else if (t == 5) {
            input.QueuePointer({engine::PointerPhase::Down, 0, {100, 100}});
        } else if (t > 5 && t < 45) {
            // Moves run from (148, 124) at t 6 to (452, 276) at t 44, 39 in a cycle, and stay on
            // the board.
            input.QueuePointer({engine::PointerPhase::Move, 0, {100.0f + float(t) * 8.0f, 100.0f + float(t) * 4.0f}});
        } else if (t == 45) {
            input.QueuePointer({engine::PointerPhase::Up, 0, {100, 100}});
        }
        engine.Frame(1.0 / 60.0);
    };
    for (int i = 0; i < 120; ++i)
        frame(i);
    mr::ResetAllocationCount();
    // Starting at 120, a multiple of 60, keeps the gestures in step with the warm-up and measures
    // ten whole cycles.
    for (int i = 120; i < 720; ++i)
        frame(i);
    const long allocations = mr::AllocationCount();
    EXPECT_EQ(allocations, 0) << "allocations in 600 frames";
    RecordProperty("allocations_per_600_frames", int(allocations));
    // 720 frames hold 12 cycles, each with one tap and one finished drag.
    EXPECT_EQ(clicks, 12);
    EXPECT_EQ(drag.ends, 12);
    // 12 cycles queue 468 moves; asking for more than 360 leaves room for those used up before a
    // drag begins.
    EXPECT_GT(drag.drags, 12 * 30);
    engine::Screen::ResetSize();
}

} // namespace

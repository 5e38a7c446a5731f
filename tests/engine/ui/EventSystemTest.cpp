/*
 * Checks which UI object a touch reaches and which events that object then receives. Some tests
 * ask RaycastAll directly, which answers at once and lists hits from the topmost down. Others push
 * touches and run a frame, and recorders placed on objects append "name:event" entries to a log
 * shared by the fixture, so one string comparison covers both the receivers and the order. Between
 * them they cover sorting, filtering by groups and masks, bubbling, clicks, drags, several fingers
 * and handlers that change the scene.
 */
#include "UiTestSupport.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::DragRecorder;
using uitest::Joined;
using uitest::PressRecorder;
using uitest::UiTest;

namespace {

TEST_F(UiTest, HigherSortingOrderTakesThePress)
{
    Canvas& high = MakeCanvas("high", 5);
    // Hierarchy order alone would put this canvas on top, so the first tap proves that sorting
    // order is compared before it.
    Canvas& low = MakeCanvas("low", 1); // created later, so later in the hierarchy
    Record(MakeImage("a", high, {0, 0}, {540, 960}), "high");
    Record(MakeImage("b", low, {0, 0}, {540, 960}), "low");

    Tap({100, 100});
    EXPECT_EQ(Joined(log), "high:down high:up high:click");

    log.clear();
    // Changed between taps with nothing rebuilt: the next raycast must read the new order.
    low.sortingOrder = 9;
    Tap({100, 100});
    EXPECT_EQ(Joined(log), "low:down low:up low:click");

    const auto hits = Events().RaycastAll({100, 100});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->Name(), "b");
    EXPECT_EQ(hits[0].sortingOrder, 9);
    EXPECT_EQ(hits[1].gameObject->Name(), "a");
}

TEST_F(UiTest, EqualOrdersFallBackToHierarchyOrder)
{
    Canvas& first = MakeCanvas("first", 0);
    Canvas& second = MakeCanvas("second", 0);
    MakeImage("under", first, {0, 0}, {100, 100});
    MakeImage("over", second, {0, 0}, {100, 100});
    EXPECT_EQ(Events().RaycastAll({50, 50}).front().gameObject->Name(), "over");
    // With equal orders the later sibling wins, so moving this canvas to the front of the sibling
    // list puts it underneath.
    second.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(Events().RaycastAll({50, 50}).front().gameObject->Name(), "under");
}

TEST_F(UiTest, LaterSiblingsAndChildrenAreOnTop)
{
    Canvas& canvas = MakeCanvas("canvas");
    Image& back = MakeImage("back", canvas, {0, 0}, {200, 200});
    Image& front = MakeImage("front", canvas, {50, 50}, {200, 200});
    MakeImage("child of back", back, {0, 0}, {80, 80});

    // All three images cover (60, 60). The hierarchy is walked depth first, so front, a later
    // sibling of back, also lies above back's child.
    EXPECT_EQ(Events().RaycastAll({60, 60}).front().gameObject->Name(), "front");
    EXPECT_EQ(Events().RaycastAll({20, 20}).front().gameObject->Name(), "child of back");
    EXPECT_EQ(Events().RaycastAll({100, 20}).front().gameObject->Name(), "back");

    // The walk now goes front, back, child of back, and the hits come out in the reverse of that.
    front.GetTransform().SetAsFirstSibling();
    const auto hits = Events().RaycastAll({60, 60});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->Name(), "child of back");
    EXPECT_EQ(hits[1].gameObject->Name(), "back");
    EXPECT_EQ(hits[2].gameObject->Name(), "front");
}

TEST_F(UiTest, NestedCanvasOverridingSortingIsItsOwnLayer)
{
    Canvas& root = MakeCanvas("root", 0);
    Canvas& other = MakeCanvas("other", 3);
    RectTransform& holder = MakeRect("holder", root, {0, 0}, {100, 100});
    Canvas& nested = holder.GetGameObject().AddComponent<Canvas>();
    MakeImage("in nested", holder, {0, 0}, {100, 100});
    MakeImage("in other", other, {0, 0}, {100, 100});

    // Without the override the nested canvas sorts with its root at 0, below other at 3. With it,
    // its own 4 counts.
    EXPECT_EQ(Events().RaycastAll({50, 50}).front().gameObject->Name(), "in other");
    nested.overrideSorting = true;
    nested.sortingOrder = 4;
    EXPECT_EQ(Events().RaycastAll({50, 50}).front().gameObject->Name(), "in nested");
    // A disabled nested canvas takes its content out of the raycast; the image does not fall back
    // to the root canvas.
    nested.SetEnabled(false);
    const auto hits = Events().RaycastAll({50, 50});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject->Name(), "in other");
}

TEST_F(UiTest, HitsSkipWhatCannotReceivePointers)
{
    Canvas& canvas = MakeCanvas("canvas");
    MakeImage("bottom", canvas, {0, 0}, {100, 100});
    Image& top = MakeImage("top", canvas, {0, 0}, {100, 100});
    // front() needs at least one hit. The bottom image supplies it while top is switched off, and
    // the last check, where nothing is left, calls RaycastAll itself.
    const auto topName = [&] { return Events().RaycastAll({50, 50}).front().gameObject->Name(); };
    ASSERT_EQ(topName(), "top");

    top.raycastTarget = false;
    EXPECT_EQ(topName(), "bottom");
    // Each switch is restored before the next is tried, so every check tests one cause alone.
    top.raycastTarget = true;

    top.SetEnabled(false);
    EXPECT_EQ(topName(), "bottom");
    top.SetEnabled(true);

    top.GetGameObject().SetActive(false);
    EXPECT_EQ(topName(), "bottom");
    top.GetGameObject().SetActive(true);

    CanvasGroup& group = top.GetGameObject().AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    EXPECT_EQ(topName(), "bottom");
    // A disabled group no longer counts, even though its blocksRaycasts is still false.
    group.SetEnabled(false);
    EXPECT_EQ(topName(), "top");

    canvas.SetEnabled(false);
    EXPECT_TRUE(Events().RaycastAll({50, 50}).empty());
}

TEST_F(UiTest, CanvasGroupBlockingIsInheritedUnlessIgnored)
{
    Canvas& canvas = MakeCanvas("canvas");
    RectTransform& panel = MakeRect("panel", canvas, {0, 0}, {300, 300});
    CanvasGroup& outer = panel.GetGameObject().AddComponent<CanvasGroup>();
    outer.blocksRaycasts = false;
    // The panel has no graphic of its own, so inner is the one possible hit here, and an empty
    // result means the outer group's setting reached it.
    Image& inner = MakeImage("inner", panel, {0, 0}, {100, 100});
    EXPECT_TRUE(Events().RaycastAll({50, 50}).empty());

    CanvasGroup& own = inner.GetGameObject().AddComponent<CanvasGroup>();
    own.ignoreParentGroups = true;
    EXPECT_EQ(Events().RaycastAll({50, 50}).size(), 1u);
}

TEST_F(UiTest, MaskedChildOutsideTheMaskIsNotHit)
{
    Canvas& canvas = MakeCanvas("canvas");
    Image& behind = MakeImage("behind", canvas, {0, 0}, {540, 960});
    Image& viewport = MakeImage("viewport", canvas, {100, 100}, {100, 100});
    Mask& mask = viewport.GetGameObject().AddComponent<Mask>();
    // On screen this covers x 50..350 and y 100..150, while the mask lets through x 100..200. Both
    // 60 and 260 are therefore inside content but masked away.
    Image& content = MakeImage("content", viewport, {-50, 0}, {300, 50}); // pokes out on both sides
    Record(content, "content");
    Record(behind, "behind");

    EXPECT_EQ(Events().RaycastAll({150, 120}).front().gameObject->Name(), "content");
    const auto outside = Events().RaycastAll({260, 120}); // inside content's rect, outside the mask
    ASSERT_EQ(outside.size(), 1u);
    EXPECT_EQ(outside[0].gameObject->Name(), "behind");

    Tap({60, 120}); // also outside, on the left
    EXPECT_EQ(Joined(log), "behind:down behind:up behind:click");

    mask.SetEnabled(false);
    EXPECT_EQ(Events().RaycastAll({260, 120}).front().gameObject->Name(), "content");
    (void)behind;
}

TEST_F(UiTest, EventsBubbleToTheNearestAncestorWithAHandler)
{
    Canvas& canvas = MakeCanvas("canvas");
    RectTransform& card = MakeRect("card", canvas, {0, 0}, {200, 200});
    RectTransform& row = MakeRect("row", card, {0, 0}, {200, 50});
    Image& icon = MakeImage("icon", row, {0, 0}, {50, 50});
    // The icon is what the raycast hits, but neither it nor the row has a handler yet, so the
    // events climb to the card.
    Record(card, "card");
    Tap({10, 10});
    EXPECT_EQ(Joined(log), "card:down card:up card:click");

    log.clear();
    // The row is now nearer than the card and takes the events alone: bubbling stops at the first
    // handler.
    Record(row, "row");
    Tap({10, 10});
    EXPECT_EQ(Joined(log), "row:down row:up row:click");
    (void)icon;
}

TEST_F(UiTest, ClickNeedsPressAndReleaseOnTheSameObject)
{
    Canvas& canvas = MakeCanvas("canvas");
    Record(MakeImage("a", canvas, {0, 0}, {100, 100}), "a");
    Record(MakeImage("b", canvas, {200, 0}, {100, 100}), "b");

    Down({50, 50});
    Move({250, 50});
    Up({250, 50});
    Frame();
    // Up goes where the press went; no click anywhere.
    EXPECT_EQ(Joined(log), "a:down a:up");

    log.clear();
    Down({50, 50});
    Move({250, 50});
    // Coming back before the release restores the click: what counts is the object under the press
    // and under the release, not the path between.
    Move({60, 50});
    Up({60, 50});
    Frame();
    EXPECT_EQ(Joined(log), "a:down a:up a:click");
}

TEST_F(UiTest, DragBeginsPastTheThresholdAndStaysWithItsObject)
{
    Canvas& canvas = MakeCanvas("canvas");
    DragRecorder& pad = Record<DragRecorder>(MakeImage("pad", canvas, {0, 0}, {200, 200}), "pad");
    Record(MakeImage("other", canvas, {300, 0}, {200, 200}), "other");

    Down({100, 100});
    Move({105, 103}); // within 10 px: no drag yet
    Frame();
    EXPECT_EQ(Joined(log), "pad:down");

    // Only 7.6 px from the previous move, so the threshold must be measured from the press. This
    // one move yields both the begin and the first drag.
    Move({112, 100}); // 12 px from the press
    Move({150, 130});
    Move({350, 100}); // over the other object: the drag stays with the pad
    Up({350, 100});
    Frame();
    EXPECT_EQ(Joined(log), "pad:down pad:begin pad:drag pad:drag pad:drag pad:up pad:end");

    // One delta each for begin, three drags and end. The positions below have seven entries
    // because down and up are recorded as well.
    ASSERT_EQ(pad.deltas.size(), 5u);
    const std::vector<Vector2> expectedPositions{{100, 100}, {112, 100}, {112, 100}, {150, 130},
                                                 {350, 100}, {350, 100}, {350, 100}};
    EXPECT_EQ(positions, expectedPositions);
    // From (105, 103) to (112, 100): the move that stayed below the threshold still counts as the
    // previous position.
    EXPECT_EQ(pad.deltas[1], (Vector2{7, -3})); // first drag: from the last move
    EXPECT_EQ(pad.deltas[2], (Vector2{38, 30}));
    EXPECT_EQ(pad.deltas[3], (Vector2{200, -30}));
    for (Vector2 p : pad.pressPositions)
        EXPECT_EQ(p, (Vector2{100, 100}));
}

TEST_F(UiTest, DragTakenByAnAncestorCancelsTheClick)
{
    Canvas& canvas = MakeCanvas("canvas");
    Image& list = MakeImage("list", canvas, {0, 0}, {300, 300});
    Record<DragRecorder>(list, "list");
    Image& item = MakeImage("item", list, {0, 0}, {100, 100});
    Record(item, "item");

    Down({50, 50});
    Move({50, 80});
    Up({50, 80});
    Frame();
    // The item gets its up as soon as the list takes the drag, before list:begin, and not at the
    // real release. No click follows, though the finger lifts at (50, 80), still over the item.
    EXPECT_EQ(Joined(log), "item:down item:up list:begin list:drag list:end");
}

// Which fingers reach the UI is the input system's switch; every finger pushed here counts on its own.
TEST_F(UiTest, EveryFingerPushedCountsOnItsOwn)
{
    Canvas& canvas = MakeCanvas("canvas");
    Record(MakeImage("left", canvas, {0, 0}, {200, 960}), "left");
    Record(MakeImage("right", canvas, {300, 0}, {240, 960}), "right");

    // The second finger presses and releases while the first is held, so the first press must
    // survive it and still end in a click.
    Down({50, 50}, 0);
    Down({400, 50}, 1);
    Up({400, 50}, 1);
    Up({50, 50}, 0);
    Frame();
    EXPECT_EQ(Joined(log), "left:down right:down right:up right:click left:up left:click");
}

TEST_F(UiTest, PointerOverUiFollowsTheLastPosition)
{
    Canvas& canvas = MakeCanvas("canvas");
    MakeImage("button", canvas, {0, 0}, {100, 100});
    EXPECT_FALSE(Events().IsPointerOverUI(0));
    Down({50, 50});
    Frame();
    EXPECT_TRUE(Events().IsPointerOverUI(0));
    EXPECT_TRUE(Events().IsPointerOverUI());
    EXPECT_TRUE(Events().IsPointerPressed(0));
    Up({50, 50});
    Frame();
    // Asked by id, the answer follows the finger's last known position even after release; asked
    // without one, only fingers still down count.
    EXPECT_TRUE(Events().IsPointerOverUI(0)); // where it was released
    EXPECT_FALSE(Events().IsPointerOverUI()); // no finger is on anything
    Down({50, 50});
    Move({300, 300});
    Frame();
    EXPECT_FALSE(Events().IsPointerOverUI(0));
    // An id that was never pushed is simply over nothing.
    EXPECT_FALSE(Events().IsPointerOverUI(7));
    ASSERT_NE(Events().PointerData(0), nullptr);
    // Moving off the button clears the current hit but leaves the press position as it was.
    EXPECT_EQ(Events().PointerData(0)->pressPosition, (Vector2{50, 50}));
    EXPECT_FALSE(Events().PointerData(0)->pointerCurrentRaycast.IsValid());
}

TEST_F(UiTest, InputIsDeliveredInTheInputPhaseOfTheNextFrame)
{
    Canvas& canvas = MakeCanvas("canvas");
    Record(MakeImage("a", canvas, {0, 0}, {100, 100}), "a");
    Down({10, 10});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Events().PendingInputCount(), 1u);
    Frame();
    EXPECT_EQ(Joined(log), "a:down");
    EXPECT_EQ(Events().PendingInputCount(), 0u);
}

// Destroys its own object on click and pushes more input from inside the handler.
class SelfDestroyer : public Behaviour, public IPointerClickHandler
{
public:
    int clicks = 0;
    void OnPointerClick(PointerEventData& e) override
    {
        ++clicks;
        // The object is freed at the end of the frame, not here, so the rest of this handler still
        // runs on a live component.
        GetGameObject().GetScene().Destroy(GetGameObject());
        // Input pushed from a handler waits for the next frame. Handled in the current one, it
        // could click this still living object again, which would push yet more input.
        EventSystem::Current().Push({PointerPhase::Down, e.pointerId, e.position, 0});
        EventSystem::Current().Push({PointerPhase::Up, e.pointerId, e.position, 0});
    }
};

TEST_F(UiTest, HandlersMayDestroyTheirObjectAndPushInput)
{
    Canvas& canvas = MakeCanvas("canvas");
    Image& image = MakeImage("doomed", canvas, {0, 0}, {100, 100});
    // The Ref turns false once its component is gone, so it can be tested after the destruction,
    // where a plain pointer would dangle.
    Ref<SelfDestroyer> d(image.GetGameObject().AddComponent<SelfDestroyer>());
    Tap({10, 10});
    EXPECT_FALSE(d); // freed at the end of that frame
    EXPECT_EQ(Events().PendingInputCount(), 2u);
    Frame(); // the pushed tap finds nothing
    EXPECT_TRUE(Events().RaycastAll({10, 10}).empty());
}

TEST_F(UiTest, TextIsARaycastTargetToo)
{
    Canvas& canvas = MakeCanvas("canvas");
    RectTransform& rt = MakeRect("label", canvas, {0, 0}, {100, 40});
    Text& text = rt.GetGameObject().AddComponent<Text>();
    text.text = "Hi";
    EXPECT_EQ(Events().RaycastAll({10, 10}).size(), 1u);
    text.raycastTarget = false;
    EXPECT_TRUE(Events().RaycastAll({10, 10}).empty());
}

} // namespace

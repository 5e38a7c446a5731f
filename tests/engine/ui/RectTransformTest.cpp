/*
 * Checks that anchors, pivot, size delta and anchored position give the right pixels on screen,
 * and that the same values read back. Two tables drive parameterised tests, one for a child in a
 * known parent and one for canvas scaling; the other tests build a small scene through the UiTest
 * fixture. Most results come from WorldCorners, whose order is bottom left, top left, top right,
 * bottom right, with y pointing up.
 */
#include "UiTestSupport.h"

#include <cmath>

using namespace engine;
using uitest::UiTest;

namespace {

// Only x and y are compared; depth is ignored. The checks are non-fatal, so one run reports each
// wrong corner by its label.
void ExpectNear(Vector3 actual, Vector2 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// Two opposite corners describe the expected result. The test derives the other two from them,
// which holds only while no row rotates the rect.
struct LayoutCase
{
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Vector2 bottomLeft, topRight; // screen pixels
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in failure
// messages.
void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.name;
}

// The parent is 200x100 centred on a 540x960 pixel canvas: x 170..370, y 430..530.
const LayoutCase kLayoutCases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 20}, {0, 0}, {245, 470}, {295, 490}},
    {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {50, 20}, {10, 5}, {180, 435}, {230, 455}},
    {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {50, 20}, {-10, -5}, {310, 505}, {360, 525}},
    {"stretched to fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {170, 430}, {370, 530}},
    {"stretched with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {180, 435}, {360, 525}},
    {"horizontal stretch, bottom pivot", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 30}, {0, 10}, {170, 490}, {370, 520}},
    {"top-left pivot at the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {40, 40}, {0, 0}, {270, 440}, {310, 480}},
    {"anchors spread, offset", {0.25f, 0}, {0.75f, 1}, {0.5f, 0.5f}, {10, -50}, {5, 0}, {220, 455}, {330, 505}},
};

class LayoutTable : public UiTest, public ::testing::WithParamInterface<LayoutCase>
{};

// The size is the anchor span plus sizeDelta, and the pivot sits at its reference point between
// the anchors plus anchoredPosition. In the last row the anchors span x 220..320, so the width is
// 100 + 10 = 110; the centre pivot lands at 270 + 5 = 275, giving x 220..330.
TEST_P(LayoutTable, WorldCornersFollowAnchorsPivotAndSize)
{
    const LayoutCase& c = GetParam();
    Canvas& canvas = MakeCanvas("canvas");
    GameObject& parentObject = GetScene().CreateGameObject("parent", &canvas.GetTransform());
    RectTransform& parent = RectTransform::Ensure(parentObject);
    // Only the size is set, so the parent's place in the middle of the canvas relies on a new
    // RectTransform having centred anchors and pivot.
    parent.SetSizeDelta({200, 100});

    GameObject& childObject = GetScene().CreateGameObject("child", &parent.GetTransform());
    RectTransform& child = RectTransform::Ensure(childObject);
    child.SetAnchors(c.anchorMin, c.anchorMax);
    child.SetPivot(c.pivot);
    child.SetSizeDelta(c.sizeDelta);
    child.SetAnchoredPosition(c.anchoredPosition);

    const auto corners = child.WorldCorners();
    ExpectNear(corners[0], c.bottomLeft, "bottom left");
    ExpectNear(corners[1], {c.bottomLeft.x, c.topRight.y}, "top left");
    ExpectNear(corners[2], c.topRight, "top right");
    ExpectNear(corners[3], {c.topRight.x, c.bottomLeft.y}, "bottom right");

    // Rect() is in the child's own space with the pivot as origin, so a centred pivot on a 50-wide
    // rect puts the left edge at -25.
    const Rect r = child.Rect();
    EXPECT_NEAR(r.width, c.topRight.x - c.bottomLeft.x, 1e-3f);
    EXPECT_NEAR(r.height, c.topRight.y - c.bottomLeft.y, 1e-3f);
    EXPECT_NEAR(r.x, -c.pivot.x * r.width, 1e-3f);
    EXPECT_NEAR(child.AnchoredPosition().x, c.anchoredPosition.x, 1e-4f);
    EXPECT_NEAR(child.AnchoredPosition().y, c.anchoredPosition.y, 1e-4f);
}

// GoogleTest wants only letters, digits and underscores in test names, so "lower-left corner"
// becomes lower_left_corner. Row names must still differ after that replacement.
INSTANTIATE_TEST_SUITE_P(Cases, LayoutTable, ::testing::ValuesIn(kLayoutCases), [](const auto& tested) {
    std::string n = tested.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// A match of 0 takes the scale from the width and 1 from the height. For 540x1200 against
// 1080x1920 the ratios are 0.5 and 0.625, and a match of 0.5 expects their geometric mean,
// sqrt(0.5 * 0.625) = 0.559017, not the average 0.5625.
struct ScaleCase
{
    int screenWidth, screenHeight;
    float match;
    float scale;
};
void PrintTo(const ScaleCase& c, std::ostream* os)
{
    *os << c.screenWidth << "x" << c.screenHeight << " match " << c.match;
}

const ScaleCase kScaleCases[] = {
    {540, 960, 0.0f, 0.5f},   {1080, 1920, 0.0f, 1.0f},      {540, 1200, 0.0f, 0.5f},  {540, 1200, 1.0f, 0.625f},
    {1080, 1920, 1.0f, 1.0f}, {540, 1200, 0.5f, 0.5590170f}, {2160, 1080, 0.0f, 2.0f},
};

class ScaleTable : public UiTest, public ::testing::WithParamInterface<ScaleCase>
{};

TEST_P(ScaleTable, ScaleWithScreenSizeMatchesWidthOrHeight)
{
    const ScaleCase& c = GetParam();
    // Replaces the size set by the fixture's constructor; its destructor resets the screen, so the
    // change does not reach the next test.
    Screen::SetSize(c.screenWidth, c.screenHeight);
    Canvas& canvas = MakeCanvas("canvas");
    canvas.scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = {1080, 1920};
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f);

    // The canvas covers the screen in its own units.
    RectTransform& root = *canvas.GetComponent<RectTransform>();
    // With 540x1200 and a match of 1 the canvas is 540 / 0.625 = 864 units wide and 1920 tall.
    EXPECT_NEAR(root.Rect().width * c.scale, float(c.screenWidth), 1e-2f);
    EXPECT_NEAR(root.Rect().height * c.scale, float(c.screenHeight), 1e-2f);

    // A 100-unit square pinned to the upper-right corner sits in the screen's corner, scaled.
    GameObject& go = GetScene().CreateGameObject("corner", &canvas.GetTransform());
    RectTransform& rt = RectTransform::Ensure(go);
    rt.SetAnchors({1, 1}, {1, 1});
    rt.SetPivot({1, 1});
    rt.SetSizeDelta({100, 100});
    rt.SetAnchoredPosition({0, 0});
    const auto corners = rt.WorldCorners();
    ExpectNear(corners[2], {float(c.screenWidth), float(c.screenHeight)}, "top right");
    ExpectNear(corners[0], {float(c.screenWidth) - 100 * c.scale, float(c.screenHeight) - 100 * c.scale},
               "bottom left");
}

INSTANTIATE_TEST_SUITE_P(Cases, ScaleTable, ::testing::ValuesIn(kScaleCases));

TEST_F(UiTest, ScreenResizeKeepsAnchoredPositions)
{
    Canvas& canvas = MakeCanvas("canvas");
    GameObject& go = GetScene().CreateGameObject("badge", &canvas.GetTransform());
    RectTransform& rt = RectTransform::Ensure(go);
    rt.SetAnchors({0, 1}, {0, 1});
    rt.SetPivot({0, 1});
    rt.SetSizeDelta({40, 20});
    rt.SetAnchoredPosition({10, -10});
    // The badge hangs from the top edge, so its top is at 960 - 10 = 950 here and at 1280 - 10 =
    // 1270 after the resize.
    ExpectNear(rt.WorldCorners()[1], {10, 950}, "before");

    Screen::SetSize(720, 1280);
    Frame();
    ExpectNear(rt.WorldCorners()[1], {10, 1270}, "after");
    EXPECT_NEAR(rt.AnchoredPosition().y, -10.0f, 1e-4f);
}

// Scaling puts the bottom-left corner at (-100, -50) from the pivot. A quarter turn maps (x, y) to
// (-y, x), so it becomes (50, -100) and lands at (320, 380).
TEST_F(UiTest, TransformRotationAndScaleApplyAroundThePivot)
{
    Canvas& canvas = MakeCanvas("canvas");
    GameObject& go = GetScene().CreateGameObject("box", &canvas.GetTransform());
    RectTransform& rt = RectTransform::Ensure(go);
    rt.SetSizeDelta({100, 50});
    go.GetTransform().SetLocalScale({2, 2, 1});
    go.GetTransform().SetLocalEulerAngles({0, 0, 90});
    // Centred at (270, 480); 200x100 after scaling; a quarter turn counter-clockwise makes it 100 wide, 200 tall.
    const auto c = rt.WorldCorners();
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const Vector3& p : c) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    EXPECT_NEAR(minX, 220, 1e-3f);
    EXPECT_NEAR(maxX, 320, 1e-3f);
    EXPECT_NEAR(minY, 380, 1e-3f);
    EXPECT_NEAR(maxY, 580, 1e-3f);
    // The rect's own bottom-left corner turned to the lower right.
    ExpectNear(c[0], {320, 380}, "rotated bottom left");
}

// The parent covers 100..300 on both axes, so the child's anchor is at 300 and a position of 250
// reads back as -50. MakeRect pins the parent by its lower-left corner, so growing it to 300 moves
// the anchor to 400 and the child to 350.
TEST_F(UiTest, MovingTheTransformMovesTheAnchoredPosition)
{
    Canvas& canvas = MakeCanvas("canvas");
    RectTransform& parent = MakeRect("parent", canvas, {100, 100}, {200, 200});
    GameObject& go = GetScene().CreateGameObject("child", &parent.GetTransform());
    RectTransform& rt = RectTransform::Ensure(go);
    rt.SetAnchors({1, 1}, {1, 1});
    rt.SetAnchoredPosition({-20, -20});

    go.GetTransform().SetPosition({250, 250, 0}); // screen pixels under a pixel canvas
    EXPECT_NEAR(rt.AnchoredPosition().x, -50.0f, 1e-3f);
    EXPECT_NEAR(rt.AnchoredPosition().y, -50.0f, 1e-3f);

    // A later parent resize keeps that anchored position.
    parent.SetSizeDelta({300, 300});
    EXPECT_NEAR(go.GetTransform().Position().x, 350.0f, 1e-3f);
    EXPECT_NEAR(rt.AnchoredPosition().x, -50.0f, 1e-3f);
}

TEST_F(UiTest, ReparentingKeepsWorldPoseOrAnchoredPositionAsAsked)
{
    Canvas& canvas = MakeCanvas("canvas");
    RectTransform& a = MakeRect("a", canvas, {0, 0}, {100, 100});
    RectTransform& b = MakeRect("b", canvas, {300, 500}, {200, 200});
    RectTransform& kept = MakeRect("kept", a, {10, 10}, {20, 20});
    RectTransform& local = MakeRect("local", a, {10, 10}, {20, 20});

    // Keeping the world pose means the anchored position is rewritten against b's corner: 10 - 300
    // = -290.
    kept.GetTransform().SetParent(&b.GetTransform(), true);
    ExpectNear(kept.WorldCorners()[0], {10, 10}, "world pose kept");
    EXPECT_NEAR(kept.AnchoredPosition().x, -290.0f, 1e-3f);

    // Keeping the anchored position means the rect moves with its new parent, to 300 + 10 and 500
    // + 10.
    local.GetTransform().SetParent(&b.GetTransform(), false);
    ExpectNear(local.WorldCorners()[0], {310, 510}, "anchored position kept");
    EXPECT_NEAR(local.AnchoredPosition().x, 10.0f, 1e-3f);
}

TEST_F(UiTest, OffsetsEditTheEdgesOfAStretchedRect)
{
    Canvas& canvas = MakeCanvas("canvas");
    RectTransform& panel = MakeRect("panel", canvas, {0, 0}, {400, 300});
    GameObject& go = GetScene().CreateGameObject("inner", &panel.GetTransform());
    RectTransform& rt = RectTransform::Ensure(go);
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    rt.SetOffsetMin({10, 20});
    // The maximum offset is measured from the upper-right anchor, so negative values pull inwards:
    // 400 - 30 = 370 and 300 - 40 = 260.
    rt.SetOffsetMax({-30, -40});
    ExpectNear(rt.WorldCorners()[0], {10, 20}, "bottom left");
    ExpectNear(rt.WorldCorners()[2], {370, 260}, "top right");
    EXPECT_NEAR(rt.OffsetMin().x, 10.0f, 1e-3f);
    EXPECT_NEAR(rt.OffsetMax().y, -40.0f, 1e-3f);

    // The anchors still span 400, so a width of 100 needs a size delta of -300.
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(rt.Rect().width, 100.0f, 1e-3f);
}

TEST_F(UiTest, ScreenPointToLocalPointUndoesTheLayout)
{
    Canvas& canvas = MakeCanvas("canvas");
    canvas.scaleMode = CanvasScaleMode::ScaleWithScreenSize; // 0.5 px per unit on 540x960
    RectTransform& rt = MakeRect("box", canvas, {200, 400}, {100, 100});
    rt.GetTransform().SetLocalEulerAngles({0, 0, 30});
    // The pivot is the lower-left corner, so the rect spans 0..100 locally and (-20, 130) is the
    // one point outside it.
    for (Vector2 local : {Vector2{0, 0}, Vector2{50, 50}, Vector2{99, 1}, Vector2{-20, 130}}) {
        const Vector3 screen = rt.GetTransform().TransformPoint({local.x, local.y, 0});
        Vector2 back;
        ASSERT_TRUE(rt.ScreenPointToLocalPoint({screen.x, screen.y}, back));
        EXPECT_NEAR(back.x, local.x, 1e-2f);
        EXPECT_NEAR(back.y, local.y, 1e-2f);
        EXPECT_EQ(rt.ContainsScreenPoint({screen.x, screen.y}), rt.Rect().Contains(local));
    }
}

// A zero x scale flattens the rect to a line, so a screen point has no single local point to map
// back to. Unscaled, the rect would cover the whole screen and contain (10, 10).
TEST_F(UiTest, ZeroScaleRectContainsNothing)
{
    Canvas& canvas = MakeCanvas("canvas");
    RectTransform& rt = MakeRect("box", canvas, {0, 0}, {540, 960});
    rt.GetTransform().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(rt.ContainsScreenPoint({10, 10}));
}

} // namespace

namespace {

// Neither object calls RectTransform::Ensure, so the component has to come with Canvas and Image.
// The image spans x 220..320, which is why x 270 hits and x 200 misses.
TEST_F(UiTest, CanvasesAndGraphicsBringTheirOwnRectTransform)
{
    GameObject& canvasObject = GetScene().CreateGameObject("canvas");
    canvasObject.AddComponent<Canvas>().scaleMode = CanvasScaleMode::ConstantPixelSize;
    GameObject& imageObject = GetScene().CreateGameObject("image", &canvasObject.GetTransform());
    imageObject.AddComponent<Image>();
    ASSERT_NE(canvasObject.GetComponent<RectTransform>(), nullptr);
    ASSERT_NE(imageObject.GetComponent<RectTransform>(), nullptr);
    // Default: a 100x100 rect at the centre of the screen.
    EXPECT_EQ(Events().RaycastAll({270, 480}).size(), 1u);
    EXPECT_TRUE(Events().RaycastAll({200, 480}).empty());
}

} // namespace

// Layout is cached behind dirty marks: a raycast lays out only what changed. Each case changes one thing a rect's
// layout depends on, with no layout query in between, and the next raycast must already see the new layout.
#include "UiTestSupport.h"

#include "engine/ui/UiRaycaster.h"

#include <functional>

namespace {

using namespace uitest;

struct Scenery
{
    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr; // stretched over the whole first canvas, with one image inside
    RectTransform* image = nullptr; // 100x100 at the panel's lower-left corner
};

struct LayoutChange
{
    const char* name;
    std::function<void(Scenery&, Scene&)> change;
    Vector2 hitAfter;  // where the image must be hit after the change
    Vector2 missAfter; // and where it must no longer be
};

class LayoutCache : public UiTest, public ::testing::WithParamInterface<LayoutChange>
{};

std::string TopmostName(Vector2 point)
{
    const auto hits = UiRaycaster::RaycastAll(point);
    return hits.empty() ? std::string("nothing") : hits.front().gameObject->Name();
}

TEST_P(LayoutCache, TheNextRaycastSeesTheChange)
{
    Scenery s;
    s.canvas = &MakeCanvas("canvas");
    s.panel = &MakeRect("panel", *s.canvas, {0, 0}, {0, 0});
    s.panel->SetAnchors({0, 0}, {1, 1});
    s.panel->SetSizeDelta({0, 0});
    s.image = MakeImage("image", *s.panel, {0, 0}, {100, 100}).GetGameObject().GetComponent<RectTransform>();
    ASSERT_EQ(TopmostName({50, 50}), "image");
    GetParam().change(s, GetScene());
    EXPECT_EQ(TopmostName(GetParam().hitAfter), "image");
    EXPECT_NE(TopmostName(GetParam().missAfter), "image");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LayoutCache,
    ::testing::Values(
        LayoutChange{"ImageAnchoredToTheRightEdgeFollowsAScreenResize",
                     [](Scenery& s, Scene&) {
                         s.image->SetAnchors({1, 0}, {1, 0});
                         s.image->SetAnchoredPosition({-100, 0});
                         Screen::SetSize(1080, 960);
                     },
                     {1030, 50},
                     {490, 50}},
        LayoutChange{"CanvasScaleFactorChangeScalesTheImage",
                     [](Scenery& s, Scene&) { s.canvas->constantScaleFactor = 2.0f; },
                     {150, 150},
                     {250, 250}},
        LayoutChange{"MovedRootCanvasIsPutBackOnTheScreen",
                     [](Scenery& s, Scene&) {
                         s.canvas->GetTransform().SetPosition({400, 400, 0});
                     },
                     {50, 50},
                     {450, 450}},
        // The image keeps its anchored position (100 px in from its parent's upper-right corner), not its local x/y.
        LayoutChange{"ReparentedImageKeepingLocalValuesFollowsItsNewParent",
                     [](Scenery& s, Scene& scene) {
                         s.image->SetAnchors({1, 1}, {1, 1});
                         s.image->SetAnchoredPosition({-100, -100});
                         GameObject& box = scene.CreateGameObject("box", &s.canvas->GetTransform());
                         RectTransform& rt = RectTransform::Ensure(box);
                         rt.SetAnchors({0, 0}, {0, 0});
                         rt.SetPivot({0, 0});
                         rt.SetSizeDelta({300, 300});
                         rt.SetAnchoredPosition({200, 400});
                         s.image->GetTransform().SetParent(&box.GetTransform(), false);
                     },
                     {450, 650},
                     {490, 910}},
        LayoutChange{"StretchedParentResizedMovesItsChildren",
                     [](Scenery& s, Scene&) {
                         s.panel->SetAnchors({0.5f, 0.5f}, {1, 1});
                         s.panel->SetSizeDelta({0, 0});
                     },
                     {320, 530},
                     {50, 50}},
        LayoutChange{"TransformMovedDirectlyMovesTheImage",
                     [](Scenery& s, Scene&) {
                         s.image->GetTransform().SetLocalPosition({300, 300, 0});
                     },
                     {350, 350},
                     {50, 50}}),
    [](const ::testing::TestParamInfo<LayoutChange>& change) { return std::string(change.param.name); });

// A rect added after the canvas was laid out is laid out by the next raycast, and so is one below a canvas that is
// added later to an object that already had rects.
TEST_F(UiTest, RectsAndCanvasesAddedLaterAreLaidOutByTheNextRaycast)
{
    Canvas& canvas = MakeCanvas("canvas");
    MakeImage("first", canvas, {0, 0}, {100, 100});
    ASSERT_EQ(TopmostName({50, 50}), "first");

    GameObject& late = GetScene().CreateGameObject("late", &canvas.GetTransform());
    RectTransform& rt = late.AddComponent<RectTransform>();
    rt.SetAnchors({1, 1}, {1, 1});
    late.AddComponent<Image>();
    EXPECT_EQ(TopmostName({530, 950}), "late");

    GameObject& root = GetScene().CreateGameObject("root");
    RectTransform::Ensure(root);
    GameObject& child = GetScene().CreateGameObject("child", &root.GetTransform());
    RectTransform& childRect = RectTransform::Ensure(child);
    childRect.SetAnchors({0, 1}, {0, 1});
    childRect.SetSizeDelta({40, 40});
    child.AddComponent<Image>();
    root.AddComponent<Canvas>().scaleMode = CanvasScaleMode::ConstantPixelSize;
    EXPECT_EQ(TopmostName({10, 950}), "child");
}

} // namespace

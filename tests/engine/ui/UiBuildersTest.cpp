// The builder helpers: where they place what they make, and that only a built button takes a touch, so a caption or
// an icon built over it never swallows the click.
#include "UiTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilders.h"

using namespace engine;
using uitest::UiTest;

namespace {

using UiBuildersTest = UiTest;

TEST_F(UiBuildersTest, ACaptionAndAnIconOverAButtonLeaveTheClickToTheButton)
{
    Canvas& canvas = MakeCanvas("canvas");
    GameObject& panel = CreateChild(canvas.GetGameObject(), "Panel");
    Stretch(panel);
    Button& button = CreateButton(panel, "Start", {0.5f, 0.5f}, {200, 100}, Color::Green(), {0, -100});
    int clicks = 0;
    Subscription subscription = button.onClick.Subscribe([&clicks] { ++clicks; });
    Text& caption = CreateLabel(button.GetGameObject(), "Caption", "START", {0.5f, 0.5f}, {400, 200}, 40);
    Image& icon = CreateImage(panel, "Icon", {0.5f, 0.5f}, {300, 300}, {0, -100});
    Frame();

    EXPECT_EQ(caption.text, "START");
    EXPECT_EQ(caption.fontSize, 40);
    EXPECT_EQ(button.GetGameObject().Parent(), &panel);
    EXPECT_EQ(button.GetGameObject().GetComponent<Image>()->color, Color::Green());
    // The button's rect: centred at (270, 380) on the 540x960 screen, 200 x 100.
    const RectTransform& rect = *button.GetGameObject().GetComponent<RectTransform>();
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{0, -100}));
    Tap({270, 380});
    EXPECT_EQ(clicks, 1) << "the caption and the icon are no raycast targets";
    Tap({270, 480});
    EXPECT_EQ(clicks, 1) << "above the button, only the icon is there";

    icon.raycastTarget = true;
    Tap({270, 380});
    EXPECT_EQ(clicks, 1) << "an icon made a target takes the touch";
}

TEST_F(UiBuildersTest, ColoursFromDataFallBackOnBadText)
{
    EXPECT_EQ(ColorFromHex("FF000080"), Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(ColorFromHex("00FF00"), Color::Green());
    EXPECT_EQ(ColorFromHex("gold"), Color::White());
    EXPECT_EQ(ColorFromHex("", Color::Clear()), Color::Clear());
}

} // namespace

/*
 * Drives Button and Slider with simulated touches on a canvas and checks the clicks, values,
 * notifications and fill rectangle that result. Each fixture builds its widget in the constructor
 * and subscribes a callback that records into a member, which the test bodies then compare. Pushed
 * input waits for a frame, so a test that calls Down, Move or Up itself must run Frame before it
 * looks at the outcome.
 */
#include "UiTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"

#include <cmath>

using namespace engine;
using uitest::UiTest;

namespace {

class ButtonTest : public UiTest
{
protected:
    ButtonTest()
    {
        Canvas& canvas = MakeCanvas("canvas");
        Image& image = MakeImage("button", canvas, {100, 100}, {200, 80}); // x 100..300, y 100..180
        button = &image.GetGameObject().AddComponent<Button>();
        subscription = button->onClick.Subscribe([this] { ++clicks; });
    }

    Button* button = nullptr;
    int clicks = 0;
    // Declared after clicks, so it is destroyed first: its callback writes to clicks through the
    // captured this.
    Subscription subscription;
};

// path needs at least one point, because the test reads its front and back. A single point is a
// press and release in place, with no move between them.
struct Gesture
{
    const char* name;
    std::vector<Vector2> path; // press at the first point, moves through the rest, release at the last
    bool interactable;
    bool groupInteractable;
    int clicks;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in Gesture's namespace. A
// failing case then prints its name instead of raw bytes.
void PrintTo(const Gesture& g, std::ostream* os)
{
    *os << g.name;
}

// kOnEdge is the button's far corner (100 + 200, 100 + 80), so the maximum edges count as inside.
// kFarOn lies 100 px across from kOn but still on the button: a long slide that never leaves it
// must click.
const Vector2 kOn{150, 140}, kOnEdge{300, 180}, kOff{400, 140}, kFarOn{250, 110};
const Gesture kGestures[] = {
    {"tap", {kOn}, true, true, 1},
    {"tap on the edge", {kOnEdge}, true, true, 1},
    {"press on, release off", {kOn, kOff}, true, true, 0},
    {"press off, release on", {kOff, kOn}, true, true, 0},
    {"slide off and back", {kOn, kOff, kFarOn}, true, true, 1},
    {"long slide across it", {kOn, kFarOn}, true, true, 1},
    {"not interactable", {kOn}, false, true, 0},
    {"group not interactable", {kOn}, true, false, 0},
};

class ButtonGestures : public ButtonTest, public ::testing::WithParamInterface<Gesture>
{};

TEST_P(ButtonGestures, ClickOnlyOnPressAndReleaseOverAnInteractableButton)
{
    const Gesture& g = GetParam();
    button->interactable = g.interactable;
    // The group sits on the button's own object while the button's own flag stays true, so the
    // refusal can come from the group alone.
    if (!g.groupInteractable) button->GetGameObject().AddComponent<CanvasGroup>().interactable = false;
    Down(g.path.front());
    for (std::size_t i = 1; i < g.path.size(); ++i)
        Move(g.path[i]);
    Up(g.path.back());
    Frame();
    EXPECT_EQ(clicks, g.clicks);
    // Holds for the refused and cancelled gestures too: none may leave the button stuck in its
    // pressed state.
    EXPECT_FALSE(button->IsPressed());
}

// Test names may hold only letters, digits and underscores, and must be unique within the suite.
// "press on, release off" becomes "press_on__release_off".
INSTANTIATE_TEST_SUITE_P(Cases, ButtonGestures, ::testing::ValuesIn(kGestures), [](const auto& tested) {
    std::string n = tested.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST_F(ButtonTest, NonInteractableButtonStillSwallowsTheClick)
{
    // A handler behind the button in the hierarchy must not get the click the button refused.
    Record(button->GetGameObject().Parent()->GetTransform(), "canvas");
    button->interactable = false;
    Tap(kOn);
    EXPECT_EQ(clicks, 0);
    // The recorder also logs down and up, so an empty log shows that no part of the tap bubbled
    // past the button.
    EXPECT_TRUE(log.empty());
}

TEST_F(ButtonTest, PressedWhileHeld)
{
    Down(kOn);
    Frame();
    EXPECT_TRUE(button->IsPressed());
    Up(kOn);
    Frame();
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(ButtonTest, ListenersAreAddedAndRemovedById)
{
    std::vector<std::string> calls;
    const ListenerId a = button->AddListener([&] { calls.push_back("a"); });
    const ListenerId b = button->AddListener([&] { calls.push_back("b"); });
    EXPECT_NE(a, b);
    EXPECT_NE(a, ListenerId{0});
    Tap(kOn);
    EXPECT_EQ(uitest::Joined(calls), "a b");

    // An id is good for one removal; a second try, or the id 0 that AddListener does not hand out,
    // reports false.
    EXPECT_TRUE(button->RemoveListener(a));
    EXPECT_FALSE(button->RemoveListener(a));
    EXPECT_FALSE(button->RemoveListener(0));
    Tap(kOn);
    EXPECT_EQ(uitest::Joined(calls), "a b b");

    button->RemoveAllListeners();
    EXPECT_EQ(button->ListenerCount(), 0u);
    Tap(kOn);
    EXPECT_EQ(uitest::Joined(calls), "a b b");
    EXPECT_EQ(clicks, 3); // the scoped subscription is not a listener of RemoveAllListeners
}

TEST_F(ButtonTest, ListenerRemovingItselfDuringTheClickRunsOnce)
{
    int runs = 0;
    ListenerId self = 0;
    // The id is known only once AddListener returns, so self is captured by reference and read
    // later, during the click.
    self = button->AddListener([&] {
        ++runs;
        button->RemoveListener(self);
    });
    Tap(kOn);
    Tap(kOn);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, OwnerBoundListenerStopsWithItsOwner)
{
    GameObject& owner = GetScene().CreateGameObject("owner");
    int runs = 0;
    button->AddListener(owner, [&runs] { ++runs; });
    Tap(kOn);
    GetScene().Destroy(owner);
    // Destruction takes effect during a frame, so this one must run before the second tap.
    Frame();
    Tap(kOn);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(clicks, 2);
}

class SliderTest : public UiTest
{
protected:
    SliderTest()
    {
        Canvas& canvas = MakeCanvas("canvas");
        Image& track = MakeImage("slider", canvas, {100, 100}, {200, 20}); // x 100..300
        slider = &track.GetGameObject().AddComponent<Slider>();
        fill = &MakeRect("fill", track, {0, 0}, {0, 0});
        // Starts fully stretched, so an AnchorMax x of 0.75 later on must have been written by the
        // slider.
        fill->SetAnchors({0, 0}, {1, 1});
        slider->fillRect = Ref<RectTransform>(*fill);
        sub = slider->onValueChanged.Subscribe([this](float v) { values.push_back(v); });
    }

    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    std::vector<float> values;
    Subscription sub;
};

TEST_F(SliderTest, PressAndDragSetTheValueAlongTheTrack)
{
    Down({250, 110}); // three quarters along the fill's parent (the track)
    Frame();
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-5f);
    EXPECT_NEAR(fill->AnchorMax().x, 0.75f, 1e-5f);

    // Along a track 200 px wide from x 100, 252 gives 152 / 200 = 0.76 and 500 gives 2.0, cut to
    // 1. The y of 300 is far off the track, yet the drag goes on.
    Move({252, 110}); // short of the drag threshold, yet the slider follows at once
    Move({500, 300}); // past the end: clamped
    Up({500, 300});
    Frame();
    EXPECT_NEAR(values.at(1), 0.76f, 1e-4f);
    EXPECT_EQ(values.back(), 1.0f);
    EXPECT_EQ(slider->Value(), 1.0f);
}

TEST_F(SliderTest, ValueIsClampedRoundedAndNotifiedOnlyOnChange)
{
    slider->SetMaxValue(10);
    slider->SetValue(4.0f);
    slider->SetValue(4.0f);
    EXPECT_EQ(values, (std::vector<float>{4.0f}));
    slider->SetValue(99.0f);
    EXPECT_EQ(slider->Value(), 10.0f);
    // NaN fails every ordered comparison, so a plain clamp could let it through; it must end at
    // the low end of the range instead.
    slider->SetValue(std::nanf(""));
    EXPECT_EQ(slider->Value(), 0.0f);
    slider->SetWholeNumbers(true);
    slider->SetValue(2.6f);
    EXPECT_EQ(slider->Value(), 3.0f);
    EXPECT_NEAR(slider->NormalizedValue(), 0.3f, 1e-6f);
    // The value is now 5 while the last notification still says 3, so the shrink to 2 below is a
    // real change and must notify.
    slider->SetValueWithoutNotify(5.0f);
    EXPECT_EQ(values.back(), 3.0f);
    slider->SetMaxValue(2.0f); // shrinking the range pulls the value in, with a notification
    EXPECT_EQ(slider->Value(), 2.0f);
    EXPECT_EQ(values.back(), 2.0f);
}

TEST_F(SliderTest, ReversedDirectionCountsFromTheOtherEnd)
{
    slider->direction = Slider::Direction::RightToLeft;
    // x 150 is a quarter of the way from the left, so counted from the right the value is 1 - 0.25
    // = 0.75 and the fill spans 0.25 to 1.
    Tap({150, 110});
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-5f);
    EXPECT_NEAR(fill->AnchorMin().x, 0.25f, 1e-5f);
    EXPECT_NEAR(fill->AnchorMax().x, 1.0f, 1e-5f);
}

TEST_F(SliderTest, NonInteractableSliderIgnoresThePointer)
{
    slider->interactable = false;
    Tap({250, 110});
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(slider->Value(), 0.0f);
}

} // namespace

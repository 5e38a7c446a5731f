/*
 * Drives the overlay manager and the dimming background through the shared navigation fixture,
 * then checks what is active, what was logged and how the events were ordered. The overlay tests
 * open, refuse, queue and close overlays. The background tests run a chain of popups and overlays
 * and compare the background's parent, alpha and touch blocking with a table row after each step.
 * A further fixture adds objects that are lifted onto the background. Animated openings and
 * closings need game time to pass before their end state can be read.
 */
#include "NavigationTestSupport.h"

#include <functional>

namespace navtest {
namespace {

using OverlayTest = NavigationTest;

TEST_F(OverlayTest, OpenShowsAnOverlayAtOnceAndRefusesASecondOne)
{
    OverlayView* view = overlays->Open(CommonContentTypes::LoadingOverlay);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(ActiveOverlay(), "LoadingOverlay");
    // Read before any time passes, so this is the starting scale of the pop-in.
    EXPECT_NEAR(view->GetTransform().LocalScale().x, 0.3f, 1e-6f) << "pops in";
    // A refused overlay is not queued: the caller gets null and the first overlay stays active.
    EXPECT_EQ(overlays->Open(CommonContentTypes::NoInternetOverlay), nullptr);
    EXPECT_TRUE(Logged("Can NOT open NoInternetOverlay overlay because LoadingOverlay is ALREADY active!"));
    // The pop-in has to finish before the close button shows and its click closes the overlay.
    Seconds(0.5f);
    EXPECT_TRUE(view->IsCloseButtonShown());
    view->CloseButton->onClick.Invoke();
    Seconds(0.5f);
    EXPECT_EQ(ActiveOverlay(), "-");
    EXPECT_EQ(overlays->PreviousOverlayView(), view);
}

TEST_F(OverlayTest, WithoutAnimationAnOverlayOpensAndClosesWithinTheCall)
{
    Watch(*overlays, "overlays");
    auto params = std::make_shared<OverlayParams>("NoInternetOverlay", false, true, false, NavigationType::Stack);
    // No time passes in this test, so full scale, the close button and the Closed event must all
    // be reached inside Open and Close themselves.
    OverlayView* view = overlays->Open(params);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsCloseButtonShown());
    EXPECT_FLOAT_EQ(view->GetTransform().LocalScale().x, 1.0f);
    overlays->Close();
    EXPECT_EQ(ActiveOverlay(), "-");
    EXPECT_EQ(Joined(journal), "overlays.Opening(NoInternetOverlay) overlays.ActiveViewChanged(NoInternetOverlay) "
                               "overlays.Opened(NoInternetOverlay) overlays.Closing(NoInternetOverlay) "
                               "overlays.Closed(NoInternetOverlay)");
}

TEST_F(OverlayTest, RegisteredOverlaysFollowOneAnotherThenReportAllClosed)
{
    int allClosed = 0;
    subscriptions.push_back(overlays->AllOverlaysClosed.Subscribe([&allClosed] { ++allClosed; }));
    // The repeated type is dropped, which leaves two entries: LoadingOverlay, then
    // NoInternetOverlay.
    overlays->Register("LoadingOverlay", NavigationType::Queue);
    overlays->Register("LoadingOverlay", NavigationType::Queue);
    EXPECT_TRUE(Logged("Same content with type LoadingOverlay exists in queue. Discarding..."));
    overlays->Register("NoInternetOverlay", NavigationType::Queue);
    Seconds(0.5f);
    EXPECT_EQ(ActiveOverlay(), "LoadingOverlay");
    overlays->Close();
    Seconds(0.5f);
    EXPECT_EQ(ActiveOverlay(), "NoInternetOverlay");
    overlays->Close();
    Seconds(0.5f);
    EXPECT_EQ(ActiveOverlay(), "-");
    // Two overlays were closed but the event came once, because it is held back while another
    // overlay still waits.
    EXPECT_EQ(allClosed, 1);
    // With nothing active the click is only logged; the message speaks of a popup for overlays
    // too.
    overlays->CloseButtonClicked();
    EXPECT_TRUE(Logged("ActivePopupView is NULL!"));
}

// The dimming background through a sequence of openings and closings.
class BlackenTest : public NavigationTest
{
protected:
    // Parent, alpha and raycast are compared only when active is true, so rows for a hidden
    // background hold fillers there.
    struct Expected
    {
        bool active;
        const char* parent;
        float alpha;
        bool raycast;
    };
    // The step name goes into the trace, so a failure inside the loop tells which row it belongs
    // to.
    void ExpectBackground(const Expected& e, const std::string& step)
    {
        SCOPED_TRACE(step);
        engine::Transform& background = *blacken->backgroundObject;
        EXPECT_EQ(background.GetGameObject().ActiveSelf(), e.active);
        if (!e.active) return;
        EXPECT_EQ(background.Parent()->Name(), e.parent);
        EXPECT_EQ(background.GetSiblingIndex(), 0) << "behind the views";
        const engine::Image& image = *blacken->backgroundObjectImage;
        EXPECT_FLOAT_EQ(image.color.a, e.alpha);
        EXPECT_EQ(image.raycastTarget, e.raycast);
    }
    void ShowPopup(const char* type)
    {
        popups->Register(type, NavigationType::Stack);
        ASSERT_TRUE(WaitForPopup(type));
    }
    // Takes the base manager so that popups and overlays share it; the wait lets the closing
    // animation end before the background is checked.
    void CloseAll(ContentManagerBase& manager)
    {
        manager.Close();
        Seconds(0.5f);
    }
};

TEST_F(BlackenTest, BackgroundFollowsTheTopMostDimmedLayer)
{
    struct Step
    {
        const char* name;
        std::function<void()> action;
        Expected expected;
    };
    const float a = BackgroundAlpha;
    // Each row starts from the state the row before it left, so rows cannot be reordered or
    // removed on their own. For example, PopupT sets alpha 0, the overlay keeps 0 and moves the
    // background to OverlayCanvas, and PopupN then raises alpha to a and turns touch blocking off
    // without moving it back.
    const Step steps[] = {
        {"nothing shown", [] {}, {false, "", 0, false}},
        {"popup", [&] { ShowPopup("PopupA"); }, {true, "PopupCanvas", a, true}},
        {"last popup closed", [&] { CloseAll(*popups); }, {false, "", 0, false}},
        {"transparent popup", [&] { ShowPopup("PopupT"); }, {true, "PopupCanvas", 0.0f, true}},
        {"overlay over it keeps the transparency",
         [&] {
             overlays->Open("LoadingOverlay");
             Seconds(0.5f);
         },
         {true, "OverlayCanvas", 0.0f, true}},
        {"popup closed under the overlay", [&] { CloseAll(*popups); }, {true, "OverlayCanvas", 0.0f, true}},
        {"popup opening under the overlay changes alpha and touches only",
         [&] { ShowPopup("PopupN"); },
         {true, "OverlayCanvas", a, false}},
        {"overlay closed while a popup shows", [&] { CloseAll(*overlays); }, {true, "PopupCanvas", a, false}},
        {"everything closed", [&] { CloseAll(*popups); }, {false, "", 0, false}},
    };
    for (const Step& step : steps) {
        step.action();
        ExpectBackground(step.expected, step.name);
    }
}

class LiftTest : public BlackenTest
{
protected:
    // Hud's children end up as HudBack, CoinCounter, Hand. Both listed objects name PopupA, so
    // their order in the list decides which is lifted; only Hand names LoadingOverlay.
    void ConfigureBlacken(BlackenManager& manager) override
    {
        engine::GameObject& hud = GetScene().CreateGameObject("Hud");
        GetScene().CreateGameObject("HudBack", &hud.GetTransform());
        first = &GetScene().CreateGameObject("CoinCounter", &hud.GetTransform()).GetTransform();
        second = &GetScene().CreateGameObject("Hand", &hud.GetTransform()).GetTransform();
        manager.nonBlockedObjects.push_back({first, nullptr, {"PopupA"}});
        manager.nonBlockedObjects.push_back({second, nullptr, {"PopupA", "LoadingOverlay"}});
    }
    engine::Ref<engine::Transform> first;
    engine::Ref<engine::Transform> second;
};

TEST_F(LiftTest, OnlyTheFirstMatchingObjectIsLiftedAboveTheDimming)
{
    ShowPopup("PopupA");
    engine::Transform& background = *blacken->backgroundObject;
    EXPECT_EQ(first->Parent(), &background);
    EXPECT_EQ(first->GetSiblingIndex(), static_cast<int>(background.ChildCount()) - 1) << "drawn above the image";
    EXPECT_EQ(second->Parent()->Name(), "Hud") << "the walk stops at the first match";
    // Closing returns CoinCounter to Hud and puts both listed objects in front, which pushes
    // HudBack from index 0 to index 2.
    CloseAll(*popups);
    EXPECT_EQ(first->Parent()->Name(), "Hud");
    // Objects that are not lifted are put back as first children, ahead of their parent's own children.
    EXPECT_EQ(first->Parent()->GetChild(2).Name(), "HudBack");

    // CoinCounter does not name this overlay, so the walk goes past it and lifts Hand. No time
    // passes, so the lift happens within Open.
    overlays->Open("LoadingOverlay");
    EXPECT_EQ(first->Parent()->Name(), "Hud");
    EXPECT_EQ(second->Parent(), &background);
}

} // namespace
} // namespace navtest

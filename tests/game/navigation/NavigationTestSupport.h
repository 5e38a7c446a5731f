// Shared fixture of the navigation tests: an engine with the routine runner, the three managers on their canvases,
// the dimming background, view templates built through the prefab registry, a journal of notifications and the
// log lines (loggers switched on).
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/navigation/BlackenManager.h"
#include "game/navigation/ContentTypes.h"
#include "game/navigation/IPanelAnimationsHandler.h"
#include "game/navigation/Nav.h"
#include "game/navigation/OverlayManager.h"
#include "game/navigation/PanelManager.h"
#include "game/navigation/PopupManager.h"
#include "game/utilities/ZepLog.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <string_view>
#include <vector>

namespace navtest {

using namespace ZephonNavigation;

// Each content type needs its own view class (the type table allows one content type per class).
template <int Id> class TestPanel : public PanelView
{
public:
    // Stays 0 while the view is inactive, so tests can tell a view that was merely built from one
    // that was opened.
    int awakeCount = 0;

private:
    void Awake() override { ++awakeCount; }
};

// A panel whose animations are under the test's control. The flag and the event are independent:
// invoking the event does not set done, so a test that needs both has to do both.
class AnimatedPanel : public PanelView, public IPanelAnimationsHandler
{
public:
    engine::Event<bool> finished;
    bool done = false;
    engine::Event<bool>& AllAnimationsFinished() override { return finished; }
    bool IsAnimationsFinished() const override { return done; }
};

// Records how often and with what the popup was restored, and still runs the normal restore. The
// number only makes the classes distinct.
template <int Id> class TestPopup : public PopupView
{
public:
    int restoreCount = 0;
    std::any restoreArgs;
    void Restore(std::any info) override
    {
        ++restoreCount;
        // Copied before the next line moves the argument into the base class.
        restoreArgs = info;
        PopupView::Restore(std::move(info));
    }
};

// Reports its closing from its close path, as the game's upgrade popup does.
class ReportingPopup : public PopupView
{
public:
    // Shared by all instances of the class, so a listener can subscribe before the popup exists.
    // Being inline, it can be defined in this header.
    static inline engine::Event<> PopupClosed;
    void CloseButtonClicked() override
    {
        // The base class goes first, so listeners are called after the close has been requested.
        PopupView::CloseButtonClicked();
        PopupClosed.Invoke();
    }
};

template <int Id> class TestOverlay : public OverlayView
{};

// The constructor registers the templates and SetUp builds the scene from them. A derived fixture
// that overrides SetUp has to call this one before it uses the managers.
class NavigationTest : public ::testing::Test
{
protected:
    static constexpr char InGame[] = "InGamePanel";
    static constexpr char GameOver[] = "GameOverPanel";
    static constexpr char Shop[] = "ShopPanel";
    static constexpr float BackgroundAlpha = 0.7f;

    NavigationTest()
    {
        // The flag is static and would carry over to the next test, so the destructor switches it
        // off again.
        ZephonLog::ZepLog::IsDebugModeOn = true;
        eng.GetSystem<engine::RoutineRunner>();
        // Has to come before BuildScene, because loading the definitions builds the views from
        // these templates.
        RegisterTemplates();
    }
    // Here rather than in the constructor so that a derived fixture's ConfigureBlacken takes part.
    void SetUp() override { BuildScene(); }
    ~NavigationTest() override { ZephonLog::ZepLog::IsDebugModeOn = false; }

    // Registers a recipe, not an object: the lambda runs for each instantiation and therefore
    // captures the flag by value.
    template <class View>
    static void RegisterView(engine::PrefabRegistry& prefabs, const std::string& name, bool withCloseButton)
    {
        prefabs.Register(name, [withCloseButton](engine::GameObject& root) {
            engine::RectTransform::Ensure(root);
            View& view = root.AddComponent<View>();
            // Decided at compile time: for a view class without a CloseButton member the block is
            // dropped, so the same helper serves panels too.
            if constexpr (requires { view.CloseButton; }) {
                // Leaves the view without a close button; "UI/Bare" relies on this for the popup
                // that the back key cannot close.
                if (!withCloseButton) return;
                engine::Scene& scene = root.GetScene();
                engine::GameObject& close = scene.CreateGameObject("Close", &root.GetTransform());
                engine::RectTransform::Ensure(close);
                close.AddComponent<engine::Image>();
                view.CloseButton = &close.AddComponent<engine::Button>();
                // The icon is a sibling of the button, not its child, so the view has to switch it
                // through closeButtonElements.
                engine::GameObject& icon = scene.CreateGameObject("CloseIcon", &root.GetTransform());
                view.closeButtonElements.push_back(&icon);
            }
        });
    }

    // Names follow the "UI/" plus content type form that Definitions produces. The main menu and
    // the animated panel are registered here but not defined in BuildScene, so a test has to add
    // them itself.
    void RegisterTemplates()
    {
        engine::PrefabRegistry& prefabs = eng.Prefabs();
        RegisterView<TestPanel<1>>(prefabs, "UI/InGamePanel", false);
        RegisterView<TestPanel<2>>(prefabs, "UI/GameOverPanel", false);
        RegisterView<TestPanel<3>>(prefabs, "UI/ShopPanel", false);
        RegisterView<TestPanel<4>>(prefabs, "UI/MainMenuPanel", false);
        RegisterView<AnimatedPanel>(prefabs, "UI/AnimatedPanel", false);
        RegisterView<ReportingPopup>(prefabs, "UI/UpgradePopup", true);
        RegisterView<TestPopup<1>>(prefabs, "UI/PopupA", true);
        RegisterView<TestPopup<2>>(prefabs, "UI/PopupB", true);
        RegisterView<TestPopup<3>>(prefabs, "UI/PopupC", true);
        RegisterView<TestPopup<4>>(prefabs, "UI/PopupX", true);
        RegisterView<TestPopup<5>>(prefabs, "UI/LeaderboardPopup", true);
        RegisterView<TestPopup<6>>(prefabs, "UI/PopupT", true);
        RegisterView<TestPopup<7>>(prefabs, "UI/PopupN", true);
        RegisterView<TestPopup<8>>(prefabs, "UI/Bare", false);
        RegisterView<TestOverlay<1>>(prefabs, "UI/LoadingOverlay", true);
        RegisterView<TestOverlay<2>>(prefabs, "UI/NoInternetOverlay", true);
    }

    // Maps each type to its template in the default variation, for example "PopupA" to
    // "UI/PopupA". A type without a registered template would be skipped when loading.
    static ContentDefinitionsConfig Definitions(std::vector<std::string> types)
    {
        ZephonUtils::SerializableDictionary<std::string, std::string> templates;
        for (const std::string& type : types)
            templates.Set(type, "UI/" + type);
        ContentDefinitionsConfig config;
        config.variations.Set(ContentManagerBase::DefaultVariation, templates);
        return config;
    }

    engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder)
    {
        engine::GameObject& go = GetScene().CreateGameObject(name);
        engine::RectTransform::Ensure(go);
        engine::Canvas& canvas = go.AddComponent<engine::Canvas>();
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }

    void BuildScene()
    {
        // Nothing wakes before the scope ends, so the managers receive their definitions,
        // configuration and references first.
        engine::Scene::BuildScope scope(GetScene());
        engine::Canvas& panelCanvas = MakeCanvas("PanelCanvas", 0);
        panels = &panelCanvas.GetGameObject().AddComponent<PanelManager>();
        panels->LoadDefinitions(Definitions({InGame, GameOver, Shop}));

        engine::Canvas& popupCanvas = MakeCanvas("PopupCanvas", 10);
        popups = &popupCanvas.GetGameObject().AddComponent<PopupManager>();
        popups->LoadDefinitions(Definitions(
            {"UpgradePopup", "PopupA", "PopupB", "PopupC", "PopupX", "LeaderboardPopup", "PopupT", "PopupN", "Bare"}));
        // Each special rule gets a popup of its own: PopupT for the transparent background, PopupN
        // for the one without raycasts, LeaderboardPopup for the panel black list and UpgradePopup
        // for duplicates. The others stay free of special rules, so a test can use them for the
        // ordinary behaviour.
        PopupManagerConfig popupConfig;
        popupConfig.popupsWithTransparentBackground = {"PopupT"};
        popupConfig.popupsWithNoRaycastingBackground = {"PopupN"};
        popupConfig.panelBlackListDictionary.Set(GameOver, ListContainer({"LeaderboardPopup"}));
        popupConfig.noDuplicateList = ListContainer({"UpgradePopup"});
        popups->Configure(popupConfig);

        engine::Canvas& overlayCanvas = MakeCanvas("OverlayCanvas", 20);
        overlays = &overlayCanvas.GetGameObject().AddComponent<OverlayManager>();
        overlays->LoadDefinitions(Definitions({"LoadingOverlay", "NoInternetOverlay"}));
        OverlayManagerConfig overlayConfig;
        // NoInternetOverlay is not listed, which leaves one overlay with the duplicate rule and
        // one without it.
        overlayConfig.noDuplicateList = ListContainer({"LoadingOverlay"});
        overlays->Configure(overlayConfig);

        // The dimming image starts below the popup canvas and switched off, so the screen is
        // undimmed at the beginning of a test.
        engine::GameObject& background = GetScene().CreateGameObject("Background", &popupCanvas.GetTransform());
        engine::RectTransform::Ensure(background);
        background.AddComponent<engine::Image>().color = engine::Color(0, 0, 0, BackgroundAlpha);
        background.SetActive(false);
        engine::GameObject& blackenObject = GetScene().CreateGameObject("Blacken");
        blacken = &blackenObject.AddComponent<BlackenManager>();
        blacken->popupRoot = &popupCanvas.GetTransform();
        blacken->overlayRoot = &overlayCanvas.GetTransform();
        blacken->backgroundObject = &background.GetTransform();
        // Called last, when the roots and the background are set, so an override can use or
        // replace them.
        ConfigureBlacken(*blacken.Get());
    }

    // Hook for fixtures that lift objects above the dimming (runs before the manager wakes).
    virtual void ConfigureBlacken(BlackenManager&) {}

    engine::Scene& GetScene() { return eng.GetScene(); }
    // Each frame advances the engine by a fixed 1/60 second, whatever the real time is, so
    // animations take the same number of frames in each run.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            eng.Frame(1.0 / 60.0);
    }
    // Adding a half rounds to the nearest frame: 0.5 seconds give 30.5, cut to 30 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // Records the manager's notifications as "<name>.<event>(<type>)".
    void Watch(ContentManagerBase& manager, const std::string& name)
    {
        // Builds one handler per event. The name is copied into it because the handler outlives
        // this call, while what points to a string literal and needs no copy.
        auto add = [this, name](const char* what) {
            return [this, name, what](const std::string& type) {
                journal.push_back(name + "." + what + "(" + type + ")");
            };
        };
        subscriptions.push_back(manager.Opening.Subscribe(add("Opening")));
        subscriptions.push_back(manager.Opened.Subscribe(add("Opened")));
        subscriptions.push_back(manager.Closing.Subscribe(add("Closing")));
        subscriptions.push_back(manager.Closed.Subscribe(add("Closed")));
        subscriptions.push_back(manager.ActiveViewChanged.Subscribe(add("ActiveViewChanged")));
    }
    // Records the view's notifications as "<name>:<event>".
    void Watch(ContentBase& view, const std::string& name)
    {
        subscriptions.push_back(view.Opening.Subscribe([this, name] { journal.push_back(name + ":Opening"); }));
        subscriptions.push_back(view.Opened.Subscribe([this, name] { journal.push_back(name + ":Opened"); }));
        subscriptions.push_back(view.Closing.Subscribe([this, name] { journal.push_back(name + ":Closing"); }));
        // The bool that comes with this event is dropped, so tests that care about it need their
        // own subscription.
        subscriptions.push_back(view.Closed.Subscribe([this, name](bool) { journal.push_back(name + ":Closed"); }));
    }

    // Searches for a part of any line captured since the fixture was created. Lines are not used
    // up, so a message from an earlier step of the same test matches as well.
    bool Logged(std::string_view text) const
    {
        for (const std::string& line : logLines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // The dash for "nothing active" cannot be confused with a view whose content type is empty.
    std::string ActivePanel() const { return panels->ActiveView() ? panels->ActiveView()->ContentType : "-"; }
    std::string ActivePopup() const { return popups->ActiveView() ? popups->ActiveView()->ContentType : "-"; }
    std::string ActiveOverlay() const { return overlays->ActiveView() ? overlays->ActiveView()->ContentType : "-"; }
    // Frames until a popup is fully open (its close button shows) or the limit passes.
    bool WaitForPopup(const std::string& type, int frameLimit = 120)
    {
        // The state is checked before a frame runs, so a popup that is already open returns
        // without advancing time. The default limit of 120 frames is two seconds.
        for (int i = 0; i < frameLimit; ++i) {
            // The type comparison comes first: it is false while nothing is active, so the view
            // pointer is not followed then.
            if (popups->CompareActiveContentType(type) && popups->ActivePopupView()->IsCloseButtonShown()) return true;
            Frames(1);
        }
        return false;
    }

    static std::string Joined(const std::vector<std::string>& lines)
    {
        std::string s;
        for (const std::string& line : lines)
            s += (s.empty() ? "" : " ") + line;
        return s;
    }

    // Declared before the engine: they outlive the components that write to them.
    std::vector<std::string> journal;
    std::vector<std::string> logLines;
    std::vector<engine::Subscription> subscriptions;
    // Placed between the list it writes to and the engine. Members are destroyed in reverse order,
    // so lines logged while the engine is created or torn down still reach a living list.
    engine::ScopedLogSink sink{[this](engine::LogChannel, std::string_view line) { logLines.emplace_back(line); }};
    engine::Engine eng;
    // The references come after the engine and are therefore released before it is destroyed.
    engine::Ref<PanelManager> panels;
    engine::Ref<PopupManager> popups;
    engine::Ref<OverlayManager> overlays;
    engine::Ref<BlackenManager> blacken;
};

} // namespace navtest

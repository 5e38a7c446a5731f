/*
 * Exercises the content managers at the level of their definitions, their active view and the
 * action that waits for a popup to close. The table-driven test opens a popup if its case asks for
 * one, calls CloseAndDo once per listed action and compares what ran at once with what ran after
 * the close. The remaining tests use the managers of the shared fixture, or add another
 * PanelManager when loading has to start from an empty table. Results are read from the active
 * view and parameters, from the journal that Watch fills and from the captured log lines. Work
 * that belongs to a manager's start needs a frame to run before it can be checked.
 */
#include "NavigationTestSupport.h"

#include "engine/core/Time.h"
#include "engine/json/JsonUtility.h"

#include <stdexcept>

namespace navtest {
namespace {

// Both expected results are action names joined by spaces, with an empty string when nothing ran.
struct CloseAndDoCase
{
    const char* name;
    bool withActivePopup;
    std::vector<std::string> actions; // "" passes a null action
    // Compared right after the first CloseAndDo call, before any frame runs; calls that follow
    // count towards ranAtEnd.
    const char* ranAtOnce;
    const char* ranAtEnd;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const CloseAndDoCase& c, std::ostream* os)
{
    *os << c.name;
}

// Without an active popup there is no close to wait for, so the action runs inside the call. In
// the last case "b" arrives while the close started for "a" is still running and takes its place,
// so "a" does not run at all.
const CloseAndDoCase kCloseAndDoCases[] = {
    {"NothingActiveRunsTheActionBeforeReturning", false, {"a"}, "a", "a"},
    {"NullActionStillClosesAndNothingRunsAfterwards", true, {""}, "", ""},
    {"SecondCallDuringTheSameClosingReplacesTheFirstAndRunsOnce", true, {"a", "b"}, "", "b"},
};

class CloseAndDoTest : public NavigationTest, public ::testing::WithParamInterface<CloseAndDoCase>
{};

TEST_P(CloseAndDoTest, RunsThePendingActionOnceAfterTheClose)
{
    const CloseAndDoCase& c = GetParam();
    if (c.withActivePopup) {
        popups->Register("PopupA", NavigationType::Queue);
        // Waits until the popup is fully open, so the close starts from a settled state and not
        // from the opening animation.
        ASSERT_TRUE(WaitForPopup("PopupA"));
    }
    std::vector<std::string> ran;
    // Times before the start of the engine stand for "has not happened", which lets the check on
    // closedAt below detect a missing Closed notification.
    double closedAt = -1, ranAt = -1;
    subscriptions.push_back(
        popups->Closed.Subscribe([&](const std::string&) { closedAt = engine::Time::RealtimeSinceStartup(); }));
    for (std::size_t i = 0; i < c.actions.size(); ++i) {
        const std::string& name = c.actions[i];
        // Stays an empty std::function when the name is empty; that is the null action of the
        // second case.
        std::function<void()> action;
        if (!name.empty())
            action = [&ran, &ranAt, name] {
                ran.push_back(name);
                ranAt = engine::Time::RealtimeSinceStartup();
            };
        popups->CloseAndDo(action);
        if (i == 0) {
            EXPECT_EQ(Joined(ran), c.ranAtOnce);
        }
        // One frame separates two calls, short enough for the first closing to be still under way.
        // The last call gets no such frame because the wait below follows it.
        if (i + 1 < c.actions.size()) Frames(1);
    }
    Seconds(1.0f);
    EXPECT_EQ(Joined(ran), c.ranAtEnd);
    EXPECT_EQ(ActivePopup(), "-");
    if (c.withActivePopup && !ran.empty()) {
        ASSERT_GE(closedAt, 0.0);
        // The action has to run at least one fixed time step after Closed, not in the same moment.
        // The small tolerance absorbs rounding in the subtraction of two times.
        EXPECT_GE(ranAt - closedAt, engine::Time::FixedDeltaTime() - 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CloseAndDoTest, ::testing::ValuesIn(kCloseAndDoCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

using ContentManagerTest = NavigationTest;

TEST_F(ContentManagerTest, InitializeWithAnUnregisteredTypeOrNoParamsChangesNothing)
{
    panels->Open(InGame);
    // Watching starts after the panel was opened, so the journal stays empty unless the failed
    // calls below raise something.
    Watch(*panels, "panels");
    const auto params = panels->ActiveParams();
    // Both failures return null and log their reason; the active panel, its parameter object and
    // the notifications must be as if the calls had not been made.
    EXPECT_EQ(panels->Initialize(std::make_shared<ContentParams>("Nope")), nullptr);
    EXPECT_TRUE(Logged("Content Definition could NOT be found!"));
    EXPECT_EQ(panels->Initialize(nullptr), nullptr);
    EXPECT_TRUE(Logged("Content Params could NOT be found!"));
    EXPECT_EQ(ActivePanel(), InGame);
    EXPECT_EQ(panels->ActiveParams(), params);
    EXPECT_EQ(Joined(journal), "");
}

// The empty string belongs to the tried types because a manager without an active view must not
// treat it as a match for "nothing".
TEST_F(ContentManagerTest, CompareActiveContentTypeIsFalseForEveryTypeWhileNothingIsActive)
{
    for (ContentManagerBase* manager :
         {static_cast<ContentManagerBase*>(panels.Get()), static_cast<ContentManagerBase*>(popups.Get()),
          static_cast<ContentManagerBase*>(overlays.Get())})
        for (const char* type : {"", InGame, "PopupA", "LoadingOverlay", "Nope"})
            EXPECT_FALSE(manager->CompareActiveContentType(type)) << type;
    panels->Open(InGame);
    EXPECT_TRUE(panels->CompareActiveContentType(InGame));
    EXPECT_FALSE(panels->CompareActiveContentType(GameOver));
}

TEST_F(ContentManagerTest, AddDefinitionAddsMissingVariationsAndKeepsAnExistingEntry)
{
    PanelView* inGame = panels->GetPanelView(InGame);
    PanelView* gameOver = panels->GetPanelView(GameOver);
    // The third argument names a variation that does not exist yet. It is created with its own
    // table, so the entry is not visible through Definitions, which reads the selected variation.
    panels->AddDefinition("Extra", *inGame, "Winter");
    EXPECT_TRUE(Logged("Variation Winter does not exist. Adding new."));
    ASSERT_TRUE(panels->Variations.ContainsKey("Winter"));
    EXPECT_EQ(panels->Variations["Winter"]["Extra"].Get(), inGame);
    EXPECT_FALSE(panels->Definitions().ContainsKey("Extra")) << "the selected variation stays Default";

    // The type is already defined in the selected variation: the call logs this and keeps the
    // first view instead of replacing it.
    panels->AddDefinition(InGame, *gameOver);
    EXPECT_TRUE(Logged("InGamePanel alreadys EXISTS in definitions!"));
    EXPECT_EQ(panels->GetPanelView(InGame), inGame);
}

TEST_F(ContentManagerTest, GetDefinitionFindsTheViewByItsClassOnceStarted)
{
    // The lookup by class is filled when the managers start, which takes a frame.
    Frames(1);
    EXPECT_EQ(panels->GetDefinition<TestPanel<2>>(), panels->GetPanelView(GameOver));
    EXPECT_EQ(popups->GetDefinition<ReportingPopup>(), popups->GetPopupView("UpgradePopup"));
    // TestPanel<4> has a registered template, but the fixture gives the panel manager no
    // definition that uses it.
    EXPECT_THROW(panels->GetDefinition<TestPanel<4>>(), std::out_of_range);
}

TEST_F(ContentManagerTest, TwoDefinitionsOfOneViewClassMakeTheStartFail)
{
    engine::GameObject& object = GetScene().CreateGameObject("SecondPanels");
    PanelManager& second = object.AddComponent<PanelManager>();
    ContentDefinitionsConfig config;
    // Two content types share one template, so both views are of class TestPanel<3>. Loading
    // accepts this and counts 2; the clash appears when the start enters both under the same
    // class.
    config.variations.Set(ContentManagerBase::DefaultVariation, {{"One", "UI/ShopPanel"}, {"Two", "UI/ShopPanel"}});
    EXPECT_EQ(second.LoadDefinitions(config), 2);
    Frames(1);
    EXPECT_TRUE(Logged("an item with the same key has already been added"));
    // The start stopped at the second definition: the table holds the first one only.
    EXPECT_EQ(second.GetDefinition<TestPanel<3>>(), second.GetPanelView("One"));
}

TEST_F(ContentManagerTest, LoadDefinitionsSkipsMissingTemplatesAndViewsWakeWhenFirstOpened)
{
    engine::GameObject& object = GetScene().CreateGameObject("MorePanels");
    PanelManager& more = object.AddComponent<PanelManager>();
    ContentDefinitionsConfig config;
    config.variations.Set(ContentManagerBase::DefaultVariation,
                          {{"MainMenuPanel", "UI/MainMenuPanel"}, {"Ghost", "UI/DoesNotExist"}});
    // The result counts the views that were built: the template of "Ghost" is not registered, so
    // one of two remains and the other entry is left out of the table.
    EXPECT_EQ(more.LoadDefinitions(config), 1);
    EXPECT_TRUE(Logged("View template UI/DoesNotExist of Ghost could NOT be built!"));
    EXPECT_FALSE(more.Definitions().ContainsKey("Ghost"));
    auto* view = dynamic_cast<TestPanel<4>*>(more.GetPanelView("MainMenuPanel"));
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    // The view is created inactive and has not woken yet; opening it activates the object and
    // wakes it once.
    EXPECT_EQ(view->awakeCount, 0);
    more.Open("MainMenuPanel");
    EXPECT_EQ(view->awakeCount, 1);
    EXPECT_TRUE(view->GetGameObject().ActiveInHierarchy());
}

TEST_F(ContentManagerTest, UpdateContentReinitialisesOnlyTheActiveType)
{
    auto first = std::make_shared<PanelParams>(InGame);
    panels->Open(first);
    Watch(*panels, "panels");
    auto second = std::make_shared<PanelParams>(InGame);
    panels->UpdateContent(second);
    EXPECT_EQ(panels->ActiveParams(), second);
    EXPECT_EQ(panels->ActiveView()->Params(), second);
    // The view stays the same, so the journal holds no Closing or Closed; the new parameters are
    // announced as another opening.
    EXPECT_EQ(Joined(journal), "panels.Opening(InGamePanel) panels.ActiveViewChanged(InGamePanel)");
    journal.clear();
    // Another type than the active one, so the call must leave the parameters alone and raise
    // nothing.
    panels->UpdateContent(GameOver);
    EXPECT_EQ(panels->ActiveParams(), second);
    EXPECT_EQ(Joined(journal), "");
}

// Dictionaries are written as two parallel lists, where the key at one position belongs to the
// value at the same position. Writing the parsed objects back must give the identical text, so
// field order and spacing count too.
TEST_F(ContentManagerTest, ConfigurationReadsFromItsJsonForm)
{
    const std::string definitionsText =
        R"({"variations":{"m_keys":["Default"],"m_values":[{"m_keys":["MainMenuPanel"],"m_values":["UI/MainMenuPanel"]}]}})";
    const std::string popupText =
        R"({"popupsWithTransparentBackground":["PopupT"],"popupsWithNoRaycastingBackground":[],)"
        R"("panelBlackListDictionary":{"m_keys":["GameOverPanel"],"m_values":[{"List":["LeaderboardPopup"]}]},)"
        R"("noDuplicateList":{"List":["UpgradePopup"]}})";
    const auto definitions = engine::JsonUtility::FromJson<ContentDefinitionsConfig>(definitionsText);
    const auto popupConfig = engine::JsonUtility::FromJson<PopupManagerConfig>(popupText);
    EXPECT_EQ(engine::JsonUtility::ToJson(definitions), definitionsText);
    EXPECT_EQ(engine::JsonUtility::ToJson(popupConfig), popupText);
    EXPECT_TRUE(popupConfig.panelBlackListDictionary[GameOver].Contains("LeaderboardPopup"));

    engine::GameObject& object = GetScene().CreateGameObject("JsonPanels");
    EXPECT_EQ(object.AddComponent<PanelManager>().LoadDefinitions(definitions), 1);
}

} // namespace
} // namespace navtest

// The in-game panel (level label, year bar, stat messages) and the praise word, built from the shipped layout.
#include "ScreensTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilders.h"
#include "game/persistence/StatKeys.h"
#include "game/screens/Compliment.h"
#include "game/screens/InGamePanel.h"
#include "game/screens/ScreenBuilders.h"
#include "game/screens/ScreensConfig.h"
#include "game/signals/LevelEvents.h"
#include "game/signals/PlayerEvents.h"
#include "game/signals/RunEvents.h"

#include <algorithm>
#include <string>
#include <vector>

using Talvex::Screens::Compliment;
using Talvex::Screens::InGamePanel;
using Talvex::Screens::ScreensConfig;
using namespace screens_test;

namespace {

// Opens the in-game panel built from the shipped layout and drives it through the game's static
// signals, checking the label, the year bar, the stat messages and the praise word. Build() loads
// the config, stores a player level, and returns a panel that is still closed, so each test calls
// OpenPanel() itself before sending signals. Messages() collects the texts under the spawn points,
// and time moves on only through Frames() and Seconds().
class InGamePanelFixture : public ScreensFixture
{
protected:
    InGamePanel& Build(int playerLevel)
    {
        std::string error;
        EXPECT_TRUE(
            Talvex::Screens::LoadScreensConfig(std::string(MR_SOURCE_DATA_DIR) + "/screens.json", config, error))
            << error;
        // The level goes into the store before Initialize(), so the stats start out with it and
        // the label can show it on opening.
        store.SetInt(Talvex::Persistence::StatKeys::PlayerLevel, playerLevel);
        Initialize();
        engine::GameObject& root = eng.GetScene().CreateGameObject("InGamePanel");
        InGamePanel& panel = Talvex::Screens::BuildInGamePanel(root, config);
        // A bare object serves as the year bar, since the tests look only at its active flag.
        panel.yearBar = &eng.GetScene().CreateGameObject("YearBar", &root.GetTransform());
        // The root is switched off so that OpenPanel() has to be what shows it.
        root.SetActive(false);
        Frames(1);
        return panel;
    }
    // The stat messages alive now, under any spawn point.
    static std::vector<engine::Text*> Messages(const InGamePanel& panel)
    {
        // The pointers are good only while the messages live, so call this again after time has
        // passed instead of keeping the list.
        std::vector<engine::Text*> out;
        for (const auto& point : panel.damageNumberSpawnPoints)
            for (engine::Text* t : point->GetGameObject().GetComponentsInChildren<engine::Text>())
                out.push_back(t);
        return out;
    }

    ScreensConfig config;
};

TEST_F(InGamePanelFixture, ShowsTheStoredLevelAndFollowsLevelStarts)
{
    InGamePanel& panel = Build(7);
    panel.OpenPanel(std::make_shared<Talvex::Screens::InGamePanelParams>());
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
    EXPECT_EQ(panel.levelText->text, "LEVEL 7");
    Player().SetPlayerLevel(8);
    // The label is checked after the signal, which is what makes an open panel read the new level.
    Talvex::Signals::LevelEvents::Started.Invoke();
    EXPECT_EQ(panel.levelText->text, "LEVEL 8");
    panel.ClosePanel();
    Player().SetPlayerLevel(9);
    Talvex::Signals::LevelEvents::Started.Invoke();
    EXPECT_EQ(panel.levelText->text, "LEVEL 8") << "a closed panel no longer listens";
}

TEST_F(InGamePanelFixture, TheYearBarShowsOnlyDuringARun)
{
    InGamePanel& panel = Build(1);
    panel.OpenPanel(std::make_shared<Talvex::Screens::InGamePanelParams>());
    EXPECT_FALSE(panel.yearBar->ActiveSelf());
    Talvex::Signals::RunEvents::GameStarted.Invoke();
    EXPECT_TRUE(panel.yearBar->ActiveSelf());
    Talvex::Signals::RunEvents::GameEnded.Invoke(false);
    EXPECT_FALSE(panel.yearBar->ActiveSelf());
    // Opening again hides a bar left showing by a run that was cut short.
    Talvex::Signals::RunEvents::GameStarted.Invoke();
    // The panel closes while the run is still on and no GameEnded arrives, so hiding the bar is
    // left to the next opening.
    panel.ClosePanel();
    panel.OpenPanel(std::make_shared<Talvex::Screens::InGamePanelParams>());
    EXPECT_FALSE(panel.yearBar->ActiveSelf());
}

// One row of the message test: the sign flag and the text are sent with the signal, and the same
// text is expected on screen unchanged.
struct StatChangeCase
{
    bool isPositive;
    const char* text;
};

// Joins the panel fixture with GoogleTest's parameter interface, so that each row gets a newly
// built panel.
class StatMessages : public InGamePanelFixture, public ::testing::WithParamInterface<StatChangeCase>
{};

TEST_P(StatMessages, PopAtASpawnPointInTheirColourAndGoAway)
{
    InGamePanel& panel = Build(1);
    panel.OpenPanel(std::make_shared<Talvex::Screens::InGamePanelParams>());
    // Each configured spawn point must have become one object in the panel.
    ASSERT_EQ(panel.damageNumberSpawnPoints.size(), config.statMessageSpawnPoints.size());
    EXPECT_EQ(panel.positiveColor.g, engine::ColorFromHex(config.positiveColor).g);
    EXPECT_EQ(panel.negativeColor.r, engine::ColorFromHex(config.negativeColor).r);
    // What the player announces for each gate it passes.
    Talvex::Signals::PlayerEvents::PlayerReceivedStatChange.Invoke(GetParam().isPositive, GetParam().text);
    Frames(1);
    const std::vector<engine::Text*> messages = Messages(panel);
    // This has to be an ASSERT, because front() on an empty list is undefined.
    ASSERT_EQ(messages.size(), 1u);
    engine::Text& message = *messages.front();
    EXPECT_EQ(message.text, GetParam().text);
    EXPECT_EQ(message.fontSize, Talvex::Screens::Ui::StatMessageSize);
    const engine::Color expected = GetParam().isPositive ? panel.positiveColor : panel.negativeColor;
    EXPECT_EQ(message.color.r, expected.r);
    EXPECT_EQ(message.color.g, expected.g);
    // The extra 0.2 s lets the message's removal finish. The list is then collected afresh, as the
    // earlier pointer may no longer be valid.
    Seconds(InGamePanel::StatMessageSeconds + 0.2);
    EXPECT_TRUE(Messages(panel).empty());
}

// Only a strictly positive change is positive: the player marks zero as negative.
INSTANTIATE_TEST_SUITE_P(Changes, StatMessages,
                         ::testing::Values(StatChangeCase{true, "+5 Fire Rate"}, StatChangeCase{false, "-3 Range"},
                                           StatChangeCase{false, "+0 Coin"}));

TEST_F(InGamePanelFixture, StatMessagesSpreadOverTheSpawnPoints)
{
    InGamePanel& panel = Build(1);
    panel.OpenPanel(std::make_shared<Talvex::Screens::InGamePanelParams>());
    // No frame passes between the forty calls, so no message times out before the points are
    // counted.
    for (int i = 0; i < 40; ++i)
        panel.OnPlayerReceivedStatChange(true, "+1 Range");
    std::size_t used = 0;
    for (const auto& point : panel.damageNumberSpawnPoints)
        if (point->GetGameObject().ChildCount() > 0) ++used;
    // Every point must have received at least one message; a choice stuck on a few points would
    // leave the count short.
    EXPECT_EQ(used, panel.damageNumberSpawnPoints.size());
    // Messages sit at x = 0 relative to their own point, so the sideways spread comes from the
    // points alone.
    for (const auto& point : panel.damageNumberSpawnPoints)
        for (std::size_t i = 0; i < point->GetGameObject().ChildCount(); ++i)
            EXPECT_EQ(point->GetGameObject().Child(i).GetComponent<engine::RectTransform>()->AnchoredPosition().x,
                      0.0f);
}

TEST_F(InGamePanelFixture, APraiseWordPopsInAndOutAndANewOneCutsTheOldShort)
{
    InGamePanel& panel = Build(1);
    panel.OpenPanel(std::make_shared<Talvex::Screens::InGamePanelParams>());
    Frames(1);
    Compliment* compliment = panel.compliment.Get();
    ASSERT_NE(compliment, nullptr);
    engine::Text& word = *compliment->successWord;
    EXPECT_FALSE(word.GetGameObject().ActiveSelf());

    int starts = 0;
    int firstCompleted = 0;
    int secondCompleted = 0;
    compliment->ShootRandomWord([&] { ++starts; }, [&] { ++firstCompleted; });
    EXPECT_TRUE(word.GetGameObject().ActiveSelf());
    // Which word comes up is not fixed, so the test only asks that it is one of the configured
    // words.
    EXPECT_NE(std::find(compliment->successWords.begin(), compliment->successWords.end(), word.text),
              compliment->successWords.end());
    // The wait ends after the word has grown but before it has gone, so the next call interrupts
    // it while its completion is still due.
    Seconds(Compliment::PopSeconds + 0.5); // grown, waiting
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(word.GetTransform().LocalScale().x, 1.0f, 1e-3f);
    // A null start callback is allowed. The scale drops to 0 within the call itself, so the new
    // word grows from nothing and does not take over the old size.
    compliment->ShootRandomWord(nullptr, [&] { ++secondCompleted; });
    EXPECT_EQ(word.GetTransform().LocalScale().x, 0.0f);
    // A full showing is grow, hold and shrink, hence two pops and one hold, with 0.2 s to spare.
    // The interrupted word must never report completion, even after its own time would have run
    // out.
    Seconds(Compliment::PopSeconds * 2 + Compliment::HoldSeconds + 0.2);
    EXPECT_EQ(firstCompleted, 0);
    EXPECT_EQ(secondCompleted, 1);
    EXPECT_FALSE(word.GetGameObject().ActiveSelf());
}

} // namespace

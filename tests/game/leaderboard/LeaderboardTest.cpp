// The leaderboard popup in a small scene (popup manager on its canvas, the stat store on memory): the stored league
// index and rank and what the table shows and stores for them, new competitors at each opening, the flags, and the
// end of the opening (closing itself or showing the close button).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/leaderboard/CountryFlagsContainer.h"
#include "game/leaderboard/LeaderboardBuilders.h"
#include "game/leaderboard/LeaderboardPopup.h"
#include "game/navigation/ContentManagerBase.h"
#include "game/navigation/ContentTypes.h"
#include "game/navigation/Nav.h"
#include "game/navigation/PopupManager.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/StatKeys.h"
#include "game/persistence/velstats/PlayerStats.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Talvex::Leaderboard;
using Talvex::Persistence::PlayerData;
using Talvex::Persistence::StatKeys;
using ZephonNavigation::GameContentTypes;

// Waits in these tests count simulated frames of this fixed length, not wall-clock time, so a slow
// machine sees the same sequence.
constexpr double kFrame = 1.0 / 60.0;

// Holds the row's texts as strings of its own, so what was read from one opening can still be
// compared after that popup has closed or its engine is gone.
struct Row
{
    std::string name;
    std::string position;
    std::string score;
    // The label shown on the flag, not the country code.
    std::string flag;
};

// The store belongs to the fixture and the engine is replaceable: Start tears down the running
// engine and builds another over the same store, which is how a test plays a relaunch. Open then
// shows the popup, and Rows, Indicators and StoredInt read back what it displays and stores.
class LeaderboardTest : public ::testing::Test
{
protected:
    void TearDown() override { Stop(); }

    // A new process on the same store: a fresh stat registry read from it, and the popup manager's scene.
    void Start(std::optional<int> leagueIndex, std::optional<int> rank, std::uint32_t seed = 7, int score = 0)
    {
        // The running engine goes first, so no part of it is alive while the keys change and its
        // successor is built.
        Stop();
        // An empty optional leaves the key untouched: absent on a cleared store, or whatever the
        // last opening stored when the test relaunches.
        if (leagueIndex) store.SetInt(StatKeys::LeaderboardLeagueTypeIndex, *leagueIndex);
        if (rank) store.SetInt(StatKeys::LeaderboardPosition, *rank);
        // Unlike the two keys above, the score is written on every call, so a Start without one
        // puts it back to 0.
        store.SetInt(StatKeys::LeaderboardScore, score);
        engine::EngineConfig config;
        // The seed decides the competitors drawn; two engines given the same one must draw the
        // same rows.
        config.seed = seed;
        eng = std::make_unique<engine::Engine>(config);
        eng->GetSystem<engine::RoutineRunner>();
        eng->GetSystem<engine::TweenManager>();
        // The store has to be in place before Initialize, since the stats take their values from
        // it.
        VelStats::PlayerStats::SetPreferenceStore(*eng, &store);
        VelStats::PlayerStats::Initialize(PlayerData::Stats());
        // The builder reads autoClose when the popup is built, not here, so a test must set the
        // flag before it shows the popup.
        eng->Prefabs().Register(
            std::string("UI/") + GameContentTypes::LeaderboardPopup,
            [this](engine::GameObject& root) { BuildLeaderboardPopup(root)._autoClose = autoClose; });
        engine::Scene& scene = eng->GetScene();
        engine::Scene::BuildScope scope(scene);
        engine::GameObject& canvas = scene.CreateGameObject("PopupCanvas");
        engine::RectTransform::Ensure(canvas);
        canvas.AddComponent<engine::Canvas>();
        auto& popups = canvas.AddComponent<ZephonNavigation::PopupManager>();
        ZephonUtils::SerializableDictionary<std::string, std::string> templates;
        // The value must be the very path registered as a prefab above; it is what leads the
        // manager from the content type to the builder.
        templates.Set(GameContentTypes::LeaderboardPopup, std::string("UI/") + GameContentTypes::LeaderboardPopup);
        ZephonNavigation::ContentDefinitionsConfig definitions;
        definitions.variations.Set(ZephonNavigation::ContentManagerBase::DefaultVariation, templates);
        popups.LoadDefinitions(definitions);
    }
    // Does nothing without an engine, so Start can call it the first time and TearDown after any
    // test. Shutdown runs while the engine object still exists.
    void Stop()
    {
        if (!eng) return;
        eng->Shutdown();
        eng.reset();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            eng->Frame(kFrame);
    }
    // Adding 0.5 rounds to the nearest frame; the bare cast would cut a quotient such as 23.999
    // down to 23. For example, 0.4 s gives 24 frames and 1.3 s gives 78.
    void Seconds(double s) { Frames(int(s / kFrame + 0.5)); }

    // Opens the popup as the debug action does and lets the pop-in end.
    LeaderboardPopup& Open()
    {
        EXPECT_TRUE(LeaderboardPopup::Show());
        // Callers read the rows straight after this, so they must be filled within these two
        // frames.
        Frames(2);
        LeaderboardPopup* popup = Popup();
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    // Gives null when there is no popup manager, no view of this type, or a view of another class.
    LeaderboardPopup* Popup()
    {
        auto* popups = ZephonNavigation::Nav::Popup();
        return popups ? dynamic_cast<LeaderboardPopup*>(popups->GetPopupView(GameContentTypes::LeaderboardPopup))
                      : nullptr;
    }
    // Returns the rows from top to bottom, hidden ones included: with the player at rank 1, row 0
    // is still there and reads "#0".
    std::vector<Row> Rows(const LeaderboardPopup& popup)
    {
        std::vector<Row> rows;
        for (const auto& ref : popup._element->_competitorsFrame->_competitorElements) {
            const LeaderboardCompetitorElement& row = *ref;
            rows.push_back({row._playerNameText->text, row._playerPositionText->text, row._highScore->text,
                            row._countryFlagLabel->text});
        }
        return rows;
    }
    std::vector<LeagueIndicatorState> Indicators(const LeaderboardPopup& popup)
    {
        std::vector<LeagueIndicatorState> states;
        for (const auto& indicator : popup._element->_leagueIndicatorElements)
            states.push_back(indicator->State());
        return states;
    }
    int StoredInt(std::string_view key) { return VelStats::PlayerStats::Get<std::int32_t>(key); }

    // Declared before the engine so that it is destroyed after it; the stats hold a pointer to
    // this store while the engine lives.
    engine::PreferenceStore store;
    std::unique_ptr<engine::Engine> eng;
    bool autoClose = false;
};

using S = LeagueIndicatorState;

// Stored league index and rank before an opening -> what the table shows and stores.
struct LeagueCase
{
    const char* what;
    // Empty means the key is missing from the store, as on a first start.
    std::optional<int> index, rank;
    int shownIndex;
    const char* leagueText;
    int shownRank;
    // These match the shown values except where the stored index lies past the list: 7 stays
    // stored while league 4 is shown.
    int storedIndex, storedRank;
    // Counted from 0. It is 1 at ranks 1 and 2, and 2 at the lower ranks in the table.
    int playerRow;
    std::vector<S> indicators;
};

TEST_F(LeaderboardTest, RankAndLeagueMoves)
{
    const std::vector<LeagueCase> cases = {
        {"fresh install: into the first league at its entry rank",
         {},
         {},
         0,
         "BRONZE LEAGUE",
         100,
         0,
         100,
         2,
         {S::Current, S::Locked, S::Locked, S::Locked, S::Locked}},
        {"same league and rank again",
         0,
         100,
         0,
         "BRONZE LEAGUE",
         100,
         0,
         100,
         2,
         {S::Current, S::Locked, S::Locked, S::Locked, S::Locked}},
        {"mid league: the player in the third row",
         2,
         37,
         2,
         "GOLD LEAGUE",
         37,
         2,
         37,
         2,
         {S::Passed, S::Passed, S::Current, S::Locked, S::Locked}},
        {"rank 2 shows in the second row",
         1,
         2,
         1,
         "SILVER LEAGUE",
         2,
         1,
         2,
         1,
         {S::Passed, S::Current, S::Locked, S::Locked, S::Locked}},
        {"rank 1 moves into the next league",
         0,
         1,
         1,
         "SILVER LEAGUE",
         80,
         1,
         80,
         2,
         {S::Passed, S::Current, S::Locked, S::Locked, S::Locked}},
        {"rank 1 in the fourth league moves into the last",
         3,
         1,
         4,
         "DIAMOND LEAGUE",
         20,
         4,
         20,
         2,
         {S::Passed, S::Passed, S::Passed, S::Passed, S::Current}},
        {"rank 1 in the last league: completed, nothing moves",
         4,
         1,
         4,
         "DIAMOND LEAGUE",
         1,
         4,
         1,
         1,
         {S::Passed, S::Passed, S::Passed, S::Passed, S::Current}},
        {"a stored index past the list shows the last league and stores nothing",
         7,
         5,
         4,
         "DIAMOND LEAGUE",
         5,
         7,
         5,
         2,
         {S::Passed, S::Passed, S::Passed, S::Passed, S::Current}},
    };
    for (const LeagueCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case needs both keys absent, and no case may inherit what the one before it
        // stored.
        store.DeleteAll();
        Start(c.index, c.rank);
        LeaderboardPopup& popup = Open();
        const LeaderboardTableElement& table = *popup._element;
        EXPECT_EQ(table.CurrentLeagueDataIndex(), c.shownIndex);
        EXPECT_EQ(table._leagueIndicatorText->text, c.leagueText);
        EXPECT_EQ(Indicators(popup), c.indicators);
        const LeaderboardCompetitorsFrame& frame = *table._competitorsFrame;
        EXPECT_EQ(frame.PlayerArrayPosition(), c.playerRow);
        const std::vector<Row> rows = Rows(popup);
        ASSERT_EQ(rows.size(), std::size_t(LeaderboardRowCount));
        for (int i = 0; i < LeaderboardRowCount; ++i) {
            // Ranks count outwards from the player's row. With rank 37 in row 2, rows 0 to 3 show
            // 35, 36, 37 and 38. With rank 1 in row 1, row 0 comes to 0, which is the row that
            // must be hidden.
            const int rank = c.shownRank + i - c.playerRow;
            EXPECT_EQ(rows[std::size_t(i)].position, "#" + std::to_string(rank)) << i;
            EXPECT_EQ(rows[std::size_t(i)].name == "YOU", i == c.playerRow) << i;
            // No row shows a rank below 1 (at rank 1 the row above the player is hidden).
            EXPECT_EQ(frame._competitorElements[std::size_t(i)]->GetGameObject().ActiveSelf(), rank >= 1) << i;
        }
        // The player's row alone is framed, the first rank's way only at rank 1.
        for (int i = 0; i < LeaderboardRowCount; ++i)
            EXPECT_EQ(frame._competitorElements[std::size_t(i)]->_outerFrame->GetGameObject().ActiveSelf(),
                      i == c.playerRow);
        const auto& playerFrame = *frame.PlayerElement()->_outerFrame;
        EXPECT_EQ(playerFrame.color, c.shownRank == 1 ? frame.PlayerElement()->_outerFrameForFirstPosition
                                                      : frame.PlayerElement()->_outerFrameForNonFirstPosition);
        Seconds(2.0);
        EXPECT_EQ(StoredInt(StatKeys::LeaderboardLeagueTypeIndex), c.storedIndex);
        EXPECT_EQ(StoredInt(StatKeys::LeaderboardPosition), c.storedRank);
        // What was stored survives a relaunch: the next opening shows the same league and rank.
        Start({}, {});
        LeaderboardPopup& again = Open();
        // A promotion must not repeat. Index 0 at rank 1 was stored as index 1 at rank 80, so the
        // relaunch shows league 1 at 80 again. Stored index 7 again shows league 4.
        EXPECT_EQ(again._element->CurrentLeagueDataIndex(), c.shownIndex);
        EXPECT_EQ(again._element->PlayerCurrentPosition(), c.shownRank);
    }
}

TEST_F(LeaderboardTest, FirstOpeningShowsThePlayerAtTheEntryRank)
{
    Start({}, {});
    const std::vector<Row> rows = Rows(Open());
    const CountryFlagsContainer flags = CountryFlagsContainer::Standard();
    const CountryFlag& defaultFlag = flags.DefaultFlag();
    EXPECT_EQ(rows[2].name, "YOU");
    EXPECT_EQ(rows[2].position, "#100");
    EXPECT_EQ(rows[2].score, "0m");
    EXPECT_EQ(rows[2].flag, defaultFlag.label); // "row" is no key of the map
    EXPECT_EQ(rows[1].position, "#99");
    // std::stoi stops at the first character that is no digit, so "12m" gives 12.
    const int above = std::stoi(rows[1].score);
    // Scores are drawn at random, so ranges are checked. Over the player's 0, the row above lies
    // in 10 to 14 and the top row in 20 to 24; the ranges don't overlap, so the order holds for
    // any draw.
    EXPECT_GE(above, 10);
    EXPECT_LE(above, 14);
    const int top = std::stoi(rows[0].score);
    EXPECT_GE(top, 20);
    EXPECT_LE(top, 24);
    // With the player at 0, the rows below are expected to stay at 0 and not go negative.
    for (std::size_t i = 3; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].score, "0m") << i;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i == 2) continue;
        EXPECT_NE(std::find(LeaderboardDatabase::names.begin(), LeaderboardDatabase::names.end(), rows[i].name),
                  LeaderboardDatabase::names.end())
            << rows[i].name;
        // The label serves as the code here, which works because the look-up ignores case. A label
        // missing from the map would come back as the default flag and fail.
        EXPECT_NE(flags.GetFlag(rows[i].flag), defaultFlag) << rows[i].flag;
    }
}

TEST_F(LeaderboardTest, TheStoredScoreIsThePlayersScore)
{
    Start(1, 30, 7, 4321);
    // Rank 30 puts the player in row 2.
    EXPECT_EQ(Rows(Open())[2].score, "4321m");
}

TEST_F(LeaderboardTest, EachOpeningDrawsNewCompetitorsAndTheSameSeedTheSameOnes)
{
    // Rank 50 puts the player in row 2. That row is the same at each opening, so it is taken out,
    // from a copy, before the draws are compared.
    auto others = [](std::vector<Row> rows) {
        rows.erase(rows.begin() + 2);
        return rows;
    };
    // Position is left out because it follows from the rank and would not tell two draws apart.
    auto key = [](const std::vector<Row>& rows) {
        std::string s;
        for (const Row& r : rows)
            s += r.name + "/" + r.flag + "/" + r.score + ";";
        return s;
    };
    Start(0, 50, 11);
    const std::string first = key(others(Rows(Open())));
    Seconds(2.0);
    // The first popup has to be closed before the next Show, so that the second reading comes from
    // a new opening and not from the rows already on screen.
    ZephonNavigation::Nav::Popup()->CloseNow();
    Frames(1);
    const std::string second = key(others(Rows(Open())));
    EXPECT_NE(first, second);
    EXPECT_EQ(Popup()->_element->PlayerCurrentPosition(), 50);

    // A new engine starts the generator again from seed 11, so its first opening must repeat the
    // first draw, not the second.
    Start(0, 50, 11);
    EXPECT_EQ(key(others(Rows(Open()))), first);
}

TEST_F(LeaderboardTest, FlagLookUp)
{
    const CountryFlagsContainer flags = CountryFlagsContainer::Standard();
    struct Case
    {
        const char* code;
        const char* label;
    };
    const Case cases[] = {{"tr", "TR"}, {"TR", "TR"},  {"De", "DE"}, {"", "??"},
                          {"xx", "??"}, {"row", "??"}, {"nan", "??"}};
    for (const Case& c : cases)
        EXPECT_EQ(flags.GetFlag(c.code).label, c.label) << '"' << c.code << '"';
    EXPECT_GE(flags.Flags().size(), 10u);
    // With no flags but the default, a look-up still finds an answer and the random code is an
    // empty string.
    const CountryFlagsContainer none(flags.DefaultFlag(), {});
    EXPECT_EQ(none.GetFlag("tr"), flags.DefaultFlag());
    EXPECT_EQ(none.GetRandomCountryCode(), "");
}

TEST_F(LeaderboardTest, TheOpeningEndsWithTheCloseButtonOrClosesItself)
{
    for (const bool isAutoClose : {false, true}) {
        SCOPED_TRACE(isAutoClose ? "auto close" : "close button");
        // Set before Show, because the prefab builder copies it into the popup.
        autoClose = isAutoClose;
        store.DeleteAll();
        Start(0, 60);
        ASSERT_TRUE(LeaderboardPopup::Show());
        // The pop-in, then the player's row scales up, waits and scales back: 1.5 s.
        Seconds(0.3 + 0.1);
        LeaderboardPopup* popup = Popup();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->GetGameObject().ActiveSelf());
        EXPECT_FALSE(popup->IsCloseButtonShown());
        // This brings the clock to 1.7 s, just short of the 1.8 s that the 0.3 s pop-in and the
        // 1.5 s row animation take together, so neither ending may have happened yet.
        Seconds(1.3);
        EXPECT_TRUE(popup->GetGameObject().ActiveSelf());
        EXPECT_FALSE(popup->IsCloseButtonShown());
        Seconds(0.2 + 0.3);
        // At 2.2 s exactly one ending must have come: the close button on a popup still active, or
        // a popup that closed itself. The view is still read after closing, so the test counts on
        // closing to deactivate it and not destroy it.
        EXPECT_EQ(popup->IsCloseButtonShown(), !isAutoClose);
        EXPECT_EQ(popup->GetGameObject().ActiveSelf(), !isAutoClose);
        EXPECT_EQ(ZephonNavigation::Nav::Popup()->ActivePopupView() == popup, !isAutoClose);
    }
}

} // namespace

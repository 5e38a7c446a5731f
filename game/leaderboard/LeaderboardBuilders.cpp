/*
 * Builds the leaderboard popup in code, from the outside in: the root panel and title, the row of
 * league indicators, the list of competitor rows, and last the table and popup components that tie
 * them together. The helpers create the child objects of one indicator or one row and store
 * pointers to them in its component. The objects belong to the scene tree under the given root,
 * and the components only refer to them. Positions are offsets from an anchor given as a fraction
 * of the parent.
 */
#include "game/leaderboard/LeaderboardBuilders.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilders.h"
#include "game/leaderboard/LeaderboardCompetitorElement.h"
#include "game/leaderboard/LeaderboardCompetitorsFrame.h"
#include "game/leaderboard/LeaderboardDatabase.h"
#include "game/leaderboard/LeaderboardLeagueIndicatorElement.h"
#include "game/leaderboard/LeaderboardPopup.h"
#include "game/leaderboard/LeaderboardTableElement.h"

#include <string>

namespace Talvex::Leaderboard {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Rows and their spacing at twice the frame's unit sizes, in the popup's reference pixels.
constexpr float kRowHeight = 2.0f * LeaderboardCompetitorsFrame::CompetitorElementHeight;
// Distance from one row to the next. The row offsets and the list height both use it, so they stay
// in step when the frame's unit sizes change.
constexpr float kRowStep = 2.0f * LeaderboardCompetitorsFrame::OneUnitMovementAmount;
constexpr Vector2 kPopupSize{900, 1200};

// Adds the colour and the centred alignment shared by all of the popup's texts to the engine's
// label.
engine::Text& Label(GameObject& parent, const std::string& name, const std::string& text, Vector2 anchor, Vector2 size,
                    int fontSize, Color color, Vector2 position = Vector2::Zero())
{
    engine::Text& label = engine::CreateLabel(parent, name, text, anchor, size, fontSize, position);
    label.color = color;
    label.alignment = engine::TextAnchor::MiddleCenter;
    return label;
}

// Makes one league badge and hands its component back through out, which is written only at the
// end, when the badge is complete.
void BuildIndicator(GameObject& row, LeaderboardLeagueIndicatorElement*& out, const LeagueData& league, int index,
                    int count)
{
    // Centres the badges around the middle of the row at 150 apart. With 5 leagues index 0 lies at
    // -300, index 2 at 0 and index 4 at 300; with 2 they lie at -75 and 75.
    const float x = (float(index) - float(count - 1) * 0.5f) * 150.0f;
    GameObject& object = engine::CreateChild(row, "League_" + league.LeagueName);
    engine::PlaceAt(object, {0.5f, 0.5f}, {130, 130}, {x, 0});
    engine::Image& frame = engine::CreateImage(object, "OuterFrame", {0.5f, 0.5f}, {130, 130});
    frame.color = Color(1.0f, 1.0f, 1.0f, 1);
    // The background is 16 smaller than the frame, which leaves a border of 8 on each side.
    engine::Image& background = engine::CreateImage(object, "Background", {0.5f, 0.5f}, {114, 114});
    // Shows the first letter only, "B" for BRONZE. An empty name gives an empty label, since
    // substr accepts position 0 on an empty string.
    Label(object, "Name", league.LeagueName.substr(0, 1), {0.5f, 0.5f}, {114, 114}, 56, Color::Black());
    auto& indicator = object.AddComponent<LeaderboardLeagueIndicatorElement>();
    indicator._background = &background;
    indicator._outerFrame = &frame;
    // The component carries the league's name as well, so a badge can be matched to its league
    // without relying on its position.
    indicator.LeagueName = league.LeagueName;
    out = &indicator;
}

// Makes one competitor row with empty texts. Only the layout is fixed here; the component receives
// pointers to the parts that change with the competitor.
LeaderboardCompetitorElement& BuildRow(GameObject& list, int index)
{
    GameObject& object = engine::CreateChild(list, "Row_" + std::to_string(index));
    // Anchored to the top of the list and counted downwards: row 0 lies half a step below the
    // edge, row 1 one and a half steps. Half a step is thus left over at both ends of the list.
    engine::PlaceAt(object, {0.5f, 1.0f}, {780, kRowHeight}, {0, -kRowStep * (float(index) + 0.5f)});
    // Larger than the row by 16 in both directions, so it stands out by 8 on each side.
    engine::Image& frame = engine::CreateImage(object, "OuterFrame", {0.5f, 0.5f}, {796, kRowHeight + 16});
    engine::Image& background = engine::CreateImage(object, "Background", {0.5f, 0.5f}, {780, kRowHeight});
    background.color = Color(0.85f, 0.88f, 0.95f, 1);
    engine::Text& position =
        Label(object, "Position", "", {0.0f, 0.5f}, {130, kRowHeight}, 40, Color::Black(), {75, 0});
    // Added before the flag is built, because the loop takes the number of bands from the
    // component and fills its array.
    auto& element = object.AddComponent<LeaderboardCompetitorElement>();
    for (std::size_t band = 0; band < element._countryFlag.size(); ++band) {
        // Bands are 30 wide and 30 apart, at 185, 215 and 245, so they touch without a gap.
        engine::Image& stripe = engine::CreateImage(object, "FlagBand_" + std::to_string(band), {0.0f, 0.5f}, {30, 60},
                                                    {185.0f + 30.0f * float(band), 0});
        element._countryFlag[band] = &stripe;
    }
    // As wide as the three bands together and placed at 215, the middle one, so the code is
    // centred over the whole flag.
    element._countryFlagLabel = &Label(object, "FlagCode", "", {0.0f, 0.5f}, {90, 60}, 28, Color::Black(), {215, 0});
    element._playerNameText = &Label(object, "Name", "", {0.5f, 0.5f}, {300, kRowHeight}, 44, Color::Black(), {30, 0});
    element._highScore = &Label(object, "Score", "", {1.0f, 0.5f}, {180, kRowHeight}, 40, Color::Black(), {-100, 0});
    element._playerPositionText = &position;
    element._background = &background;
    element._outerFrame = &frame;
    // A new row starts without its outer frame; the component keeps the pointer, so the frame can
    // be turned on later.
    frame.GetGameObject().SetActive(false);
    return element;
}

} // namespace

// The order counts: the popup lays the badges out from left to right in this order and passes the
// same order to the table.
std::vector<LeagueData> StandardLeagues()
{
    return {
        {"BRONZE", 100, 1000}, {"SILVER", 80, 1600}, {"GOLD", 60, 2400}, {"PLATINUM", 40, 3200}, {"DIAMOND", 20, 4000}};
}

// Fills the given root and returns the popup component added to it. The leagues are taken by
// value, because the table keeps them in the end.
LeaderboardPopup& BuildLeaderboardPopup(GameObject& root, std::vector<LeagueData> leagues)
{
    engine::RectTransform& rect = engine::RectTransform::Ensure(root);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(kPopupSize);
    root.AddComponent<engine::Image>().color = Color(0.95f, 0.95f, 1.0f, 1);
    Label(root, "Title", "LEADERBOARD", {0.5f, 0.93f}, {700, 120}, 72, Color::Black());

    GameObject& leagueRow = engine::CreateChild(root, "Leagues");
    engine::PlaceAt(leagueRow, {0.5f, 0.8f}, {800, 150});
    // Filled in the order of the leagues, so indicator i belongs to league i. This has to be done
    // before the leagues are moved into the table.
    std::vector<engine::Ref<LeaderboardLeagueIndicatorElement>> indicators;
    for (std::size_t i = 0; i < leagues.size(); ++i) {
        LeaderboardLeagueIndicatorElement* indicator = nullptr;
        BuildIndicator(leagueRow, indicator, leagues[i], int(i), int(leagues.size()));
        indicators.emplace_back(indicator);
    }
    engine::Text& leagueText = Label(root, "LeagueText", "", {0.5f, 0.69f}, {800, 100}, 60, Color::Black());

    GameObject& list = engine::CreateChild(root, "Competitors");
    // Exactly as high as all rows at their step, so the last row ends half a gap above the lower
    // edge.
    engine::PlaceAt(list, {0.5f, 0.36f}, {800, kRowStep * float(LeaderboardRowCount)});
    list.AddComponent<engine::Image>().color = Color(0.75f, 0.78f, 0.88f, 1);
    list.AddComponent<engine::Mask>();
    auto& database = list.AddComponent<LeaderboardDatabase>();
    auto& frame = list.AddComponent<LeaderboardCompetitorsFrame>();
    // References are set after AddComponent returns, so code that runs inside AddComponent does
    // not see them yet.
    frame._database = &database;
    // Rows are added from top to bottom, so element i is the row at position i in the list.
    for (int i = 0; i < LeaderboardRowCount; ++i)
        frame._competitorElements.emplace_back(&BuildRow(list, i));

    auto& table = root.AddComponent<LeaderboardTableElement>();
    table._competitorsFrame = &frame;
    table._leagueIndicatorElements = std::move(indicators);
    table._leagueIndicatorText = &leagueText;
    // Moved only now: the badges above were built from this vector, and it must not be read after
    // this line.
    table._leagueData = std::move(leagues);

    auto& popup = root.AddComponent<LeaderboardPopup>();
    popup._element = &table;
    engine::Button& close = engine::CreateButton(root, "Close", {0.9f, 0.95f}, {140, 140}, Color(0.2f, 0.75f, 0.3f, 1));
    // Made a child of the button rather than of the root, so it moves and hides together with it.
    Label(close.GetGameObject(), "CloseText", "X", {0.5f, 0.5f}, {140, 140}, 56, Color::White());
    popup.CloseButton = &close;
    return popup;
}

} // namespace Talvex::Leaderboard

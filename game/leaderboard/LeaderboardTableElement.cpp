/*
 * Turns the stored league, rank and score into what the table shows. UpdateLeaderboard loads them,
 * promotes a player at rank 1, corrects an index outside the list, marks the league row and hands
 * the rank to the frame. PlayUpdateAnimation comes afterwards, since it works on the rank and
 * progress left by that call; it stores the rank and starts the frame's animation.
 */
#include "game/leaderboard/LeaderboardTableElement.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/leaderboard/LeaderboardCompetitorsFrame.h"
#include "game/leaderboard/LeaderboardLeagueIndicatorElement.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/StatKeys.h"
#include "game/persistence/velstats/PlayerStats.h"

#include <algorithm>

namespace Talvex::Leaderboard {

namespace {

Persistence::PlayerData& Data()
{
    return Persistence::PlayerData::Instance();
}

} // namespace

void LeaderboardTableElement::Initialize()
{
    if (VelStats::PlayerStats::HasStat(Persistence::StatKeys::LeaderboardLeagueTypeIndex)) return;
    Data().SetLeaderboardLeagueIndex(0);
    // The entry rank is the league's PlayerCount, so a new player starts at the bottom of the
    // first league, at 100 with the standard list.
    if (!_leagueData.empty()) Data().SetLeaderboardPosition(_leagueData.front().PlayerCount);
}

void LeaderboardTableElement::UpdateLeaderboard()
{
    _playerCurrentPosition = Data().LeaderboardPosition();
    _playerCurrentScore = Data().LeaderboardScore();
    _currentLeagueDataIndex = Data().LeaderboardLeagueIndex();
    // Promotion comes before the range check and the lookup, so both work on the new index. In the
    // last league rank 1 is final and nothing moves.
    if (_playerCurrentPosition == 1 && !IsLeaderboardCompleted()) SetNextLeague();
    if (_currentLeagueDataIndex < 0 || _currentLeagueDataIndex >= std::int32_t(_leagueData.size())) {
        // A stored index outside the configured list (a shorter list than the one it was stored with): the last
        // league, so the table shows something that exists.
        engine::Log::Warning("LeaderboardTableElement: league index " + std::to_string(_currentLeagueDataIndex) +
                             " is outside the " + std::to_string(_leagueData.size()) + " configured leagues");
        // With no leagues there is no valid index to clamp to, so the indicators and rows stay as
        // they were.
        if (_leagueData.empty()) return;
        // An index of 7 with five leagues becomes 4. The correction is held in memory and is not
        // written back here.
        _currentLeagueDataIndex = std::clamp(_currentLeagueDataIndex, 0, std::int32_t(_leagueData.size()) - 1);
    }
    // Has to be set before SetLeague, which takes the league's name from this copy.
    _currentLeagueData = _leagueData[std::size_t(_currentLeagueDataIndex)];
    SetLeague();
    _progressAmount = std::min(_playerCurrentPosition - 1, 0);
    // GetMovementTime reads _progressAmount, so the progress is assigned before this call.
    if (LeaderboardCompetitorsFrame* frame = _competitorsFrame.Get())
        frame->UpdateProgress(_playerCurrentPosition, GetMovementTime(), _progressAmount);
}

// With five leagues this holds at index 4 and rank 1. An empty list would need index -1.
bool LeaderboardTableElement::IsLeaderboardCompleted() const
{
    return _currentLeagueDataIndex + 1 == std::int32_t(_leagueData.size()) && _playerCurrentPosition == 1;
}

// From rank 1 in league 0 the standard list leads to league 1 at rank 80. The index is stored
// here; the rank stays in memory until PlayUpdateAnimation stores it.
void LeaderboardTableElement::SetNextLeague()
{
    ++_currentLeagueDataIndex;
    Data().SetLeaderboardLeagueIndex(_currentLeagueDataIndex);
    if (_currentLeagueDataIndex >= 0 && _currentLeagueDataIndex < std::int32_t(_leagueData.size())) {
        _currentLeagueData = _leagueData[std::size_t(_currentLeagueDataIndex)];
        _playerCurrentPosition = _currentLeagueData.PlayerCount;
    }
}

// Indicators are matched to leagues by their place in the vector: with league 2 current, 0 and 1
// are passed and 3 and 4 locked. The name is written when the current league's indicator is
// reached, so the text keeps its old value if that one is unassigned.
void LeaderboardTableElement::SetLeague()
{
    for (std::size_t i = 0; i < _leagueIndicatorElements.size(); ++i) {
        LeaderboardLeagueIndicatorElement* indicator = _leagueIndicatorElements[i].Get();
        if (!indicator) continue;
        const auto index = std::int32_t(i);
        if (index < _currentLeagueDataIndex) {
            indicator->SetState(LeagueIndicatorState::Passed);
        } else if (index == _currentLeagueDataIndex) {
            indicator->SetState(LeagueIndicatorState::Current);
            SetLeagueName(_currentLeagueData.LeagueName);
        } else {
            indicator->SetState(LeagueIndicatorState::Locked);
        }
    }
}

void LeaderboardTableElement::SetLeagueName(const std::string& leagueName)
{
    if (engine::Text* text = _leagueIndicatorText.Get()) text->text = leagueName + " LEAGUE";
}

// Linear between the two limits, with the progress held to 1 to 20: 10 gives 9 * 1.5 / 19 + 0.5,
// about 1.21 s, and 35 gives the same 2.0 s as 20.
float LeaderboardTableElement::GetMovementTime() const
{
    const float m = float(std::clamp(_progressAmount, 1, 20));
    return (m - 1.0f) * (PlayerElementMoveMaxTime - PlayerElementMoveMinTime) / 19.0f + PlayerElementMoveMinTime;
}

void LeaderboardTableElement::PlayUpdateAnimation(std::function<void()> onUpdateAnimationComplete)
{
    // A finished leaderboard has no move left to play, so the caller's callback runs at once and
    // ProgressUpdateCompleted is not raised.
    if (IsLeaderboardCompleted()) {
        if (onUpdateAnimationComplete) onUpdateAnimationComplete();
        return;
    }
    _playerCurrentPosition -= _progressAmount;
    // Stored before the animation starts, so the saved rank does not depend on its finishing.
    Data().SetLeaderboardPosition(_playerCurrentPosition);
    LeaderboardCompetitorsFrame* frame = _competitorsFrame.Get();
    if (!frame) {
        if (onUpdateAnimationComplete) onUpdateAnimationComplete();
        return;
    }
    // Subscribed before ReorderCompetitors, because the frame raises the event within that call
    // when it has no player row. The handler serves one play and drops its own subscription.
    _orderingCompleted = frame->OrderingCompleted.Subscribe([this] {
        _orderingCompleted.Reset();
        ProgressUpdateCompleted.Invoke();
    });
    // The frame raises OrderingCompleted before it runs this callback, so ProgressUpdateCompleted
    // reaches its listeners first.
    frame->ReorderCompetitors(std::move(onUpdateAnimationComplete));
}

void LeaderboardTableElement::Reset()
{
    if (LeaderboardCompetitorsFrame* frame = _competitorsFrame.Get()) frame->Reset();
}

} // namespace Talvex::Leaderboard

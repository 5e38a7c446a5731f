// The leaderboard's table: reads the stored league index, rank and score, moves the player into the next league on
// reaching rank 1, marks the league row and has the frame fill and animate the rows. Only the league index and the
// rank are ever written back.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/leaderboard/LeaderboardCompetitorsFrame.h"
#include "game/leaderboard/LeaderboardLeagueIndicatorElement.h"
#include "game/leaderboard/LeagueData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Talvex::Leaderboard {

class LeaderboardTableElement : public engine::Behaviour
{
public:
    static constexpr float PlayerElementMoveMinTime = 0.5f;
    static constexpr float PlayerElementMoveMaxTime = 2.0f;

    engine::Event<> ProgressUpdateCompleted;

    // Scene data: one indicator per league, in league order.
    engine::Ref<LeaderboardCompetitorsFrame> _competitorsFrame;
    std::vector<engine::Ref<LeaderboardLeagueIndicatorElement>> _leagueIndicatorElements;
    engine::Ref<engine::Text> _leagueIndicatorText;
    std::vector<LeagueData> _leagueData;

    // Without a stored league index: league 0 at its entry rank. The game registers the key, so this never writes.
    void Initialize();
    void UpdateLeaderboard();
    // In the last league at rank 1.
    bool IsLeaderboardCompleted() const;
    void SetNextLeague();
    void SetLeague();
    void SetLeagueName(const std::string& leagueName);
    // From 0.5 s (progress 0 or 1) to 2.0 s (progress 20).
    float GetMovementTime() const;
    void PlayUpdateAnimation(std::function<void()> onUpdateAnimationComplete);
    void Reset();
    const std::vector<LeagueData>& LeagueDataList() const { return _leagueData; }

    std::int32_t PlayerCurrentPosition() const { return _playerCurrentPosition; }
    std::int32_t CurrentLeagueDataIndex() const { return _currentLeagueDataIndex; }
    const LeagueData& CurrentLeagueData() const { return _currentLeagueData; }

private:
    std::int32_t _playerCurrentPosition = 0;
    std::int32_t _playerCurrentScore = 0;
    std::int32_t _progressAmount = 0;
    std::int32_t _currentLeagueDataIndex = 0;
    LeagueData _currentLeagueData;
    engine::Subscription _orderingCompleted;
};

} // namespace Talvex::Leaderboard

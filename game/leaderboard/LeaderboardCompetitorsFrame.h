// The list of rows of the leaderboard: fills them around the player's row and plays the player's row lifting and
// settling back (on real time). The rows are its configured children, top to bottom.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/leaderboard/LeaderboardCompetitorElement.h"
#include "game/leaderboard/LeaderboardDatabase.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Talvex::Leaderboard {

class LeaderboardCompetitorsFrame : public engine::Behaviour
{
public:
    static constexpr float CompetitorElementScaleAmount = 1.1f;
    static constexpr float CompetitorElementScaleTime = 0.5f;
    static constexpr float CompetitorElementHeight = 54.0f;
    static constexpr float GapBetweenCompetitorElements = 8.5f;
    static constexpr float BottomToTopTransferringGap = 187.5f;
    static constexpr float OneUnitMovementAmount = 62.5f;
    static constexpr int CompetitorElementCountAboveTheFirstPosition = 1;

    engine::Event<> OrderingCompleted;

    // Scene data.
    engine::Ref<LeaderboardDatabase> _database;
    std::vector<engine::Ref<LeaderboardCompetitorElement>> _competitorElements;
    float _reorderingTime = 0.5f;

    // Stores the movement and fills the rows.
    void UpdateProgress(std::int32_t playerCurrentPosition, float movementTime, std::int32_t progressAmount);
    // The player's row is the second at ranks 1 and 2 and the third from rank 3 on; a row whose rank would be below 1
    // (above the player at rank 1) is hidden.
    void SetCompetitors(std::int32_t playerCurrentPosition, std::int32_t progressAmount);
    // Scale up, hold for the reordering time, scale down, then OrderingCompleted; onSequenceCompleted at the end.
    void ReorderCompetitors(std::function<void()> onSequenceCompleted);
    void Reset();
    float MovementAmount() const;

    LeaderboardCompetitorElement* PlayerElement() const { return _playerElement.Get(); }
    // The index of the player's row among the rows.
    std::int32_t PlayerArrayPosition() const { return _playerArrayPosition; }

private:
    engine::Ref<LeaderboardCompetitorElement> _playerElement;
    std::int32_t _progressAmount = 0;
    std::int32_t _playerNewPosition = 0;
    std::int32_t _playerArrayPosition = 0;
};

} // namespace Talvex::Leaderboard

/*
 * Lays out a window of consecutive ranks around the player and plays the lift of the player's row.
 * UpdateProgress stores the timing and progress, then SetCompetitors picks the player's row and
 * fills all the others relative to it. ReorderCompetitors animates the row chosen there, so the
 * rows have to be filled first. It reports through OrderingCompleted and then through the caller's
 * callback.
 */
#include "game/leaderboard/LeaderboardCompetitorsFrame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/leaderboard/LeaderboardCompetitorElement.h"
#include "game/leaderboard/LeaderboardDatabase.h"
#include "game/persistence/PlayerData.h"

#include <algorithm>

namespace Talvex::Leaderboard {

void LeaderboardCompetitorsFrame::UpdateProgress(std::int32_t playerCurrentPosition, float movementTime,
                                                 std::int32_t progressAmount)
{
    _reorderingTime = movementTime;
    _progressAmount = progressAmount;
    SetCompetitors(playerCurrentPosition, progressAmount);
}

// Each row's rank follows from its distance to the player's row. At rank 50 with no progress the
// player is at index 2 and six rows read 48 to 53; at rank 1 the index is 1 and the ranks run from
// 0 to 5, the first of them hidden.
void LeaderboardCompetitorsFrame::SetCompetitors(std::int32_t playerCurrentPosition, std::int32_t progressAmount)
{
    const LeaderboardDatabase* database = _database.Get();
    _playerNewPosition = playerCurrentPosition - progressAmount;
    // The player shows in the second row at ranks 1 and 2 and in the third from rank 3 on.
    const std::int32_t p = std::clamp(_playerNewPosition, 2, 3) - 1;
    _playerArrayPosition = p;
    // Drops the row of the previous fill. If the slot at index p is unassigned, no player row
    // remains and ReorderCompetitors takes its short path.
    _playerElement.Reset();
    const auto n = std::int32_t(_competitorElements.size());
    for (std::int32_t i = 0; i < n; ++i) {
        LeaderboardCompetitorElement* row = _competitorElements[std::size_t(i)].Get();
        if (!row) continue;
        const bool isPlayer = i == p;
        if (isPlayer) {
            _playerElement = row;
            // The last sibling draws on top, so the enlarged row covers its neighbours during the
            // animation.
            row->GetTransform().SetAsLastSibling();
        }
        // Has to precede SetOuterFrame, which shows the frame only when the player flag is already
        // set.
        row->SetIsPlayer(isPlayer);
        row->SetOuterFrame(_playerNewPosition == 1);
        std::int32_t score = 0;
        if (isPlayer) {
            score = Persistence::PlayerData::Instance().LeaderboardScore();
        } else {
            // Ten points per row above the player plus a small random part: two rows above starts
            // from 20. Below the player the sum is negative and is clamped to 0.
            score = std::max((p - i) * 10 + engine::Random::Range(0, 5), 0);
        }
        const std::string name = database ? database->GetName(isPlayer) : std::string();
        const CountryFlag flag = database ? database->GetFlag(isPlayer) : CountryFlag{};
        const std::int32_t position = playerCurrentPosition + i - p;
        row->SetData(name, position, flag, score);
        // At rank 1 the player still shows in the second row; the row above would read "#0", and no one holds it.
        row->GetGameObject().SetActive(position >= 1);
    }
}

// With the default hold of 0.5 s the sequence lasts 0.5 + 0.5 + 0.5 = 1.5 s.
void LeaderboardCompetitorsFrame::ReorderCompetitors(std::function<void()> onSequenceCompleted)
{
    Reset();
    LeaderboardCompetitorElement* player = _playerElement.Get();
    // Without a player row both notifications still go out, at once and in the usual order, so a
    // caller waiting to continue is not left hanging.
    if (!player) {
        OrderingCompleted.Invoke();
        if (onSequenceCompleted) onSequenceCompleted();
        return;
    }
    // The callback runs later, so it holds references that it tests again instead of raw pointers
    // to the frame and the row.
    const engine::Ref<LeaderboardCompetitorsFrame> self(this);
    const engine::Ref<LeaderboardCompetitorElement> row(player);
    engine::Transform& target = player->GetTransform();
    engine::Tweens::Sequence()
        .Append(engine::Tweens::Scale(target, CompetitorElementScaleAmount, CompetitorElementScaleTime)
                    .SetEase(engine::Ease::Linear))
        .AppendInterval(_reorderingTime)
        .Append(engine::Tweens::Scale(target, 1.0f, CompetitorElementScaleTime)
                    .SetEase(engine::Ease::Linear)
                    .OnComplete([self, row] {
                        if (self) self->OrderingCompleted.Invoke();
                        // Once the row is back at its normal size, it is marked as clipped like
                        // the others until the next fill.
                        if (row) row->SetElementMask(true);
                    }))
        .SetUpdate(engine::TweenTime::Unscaled)
        .SetTarget(engine::Ref<engine::Object>(this))
        .OnComplete(std::move(onSequenceCompleted));
}

void LeaderboardCompetitorsFrame::Reset()
{
    for (const auto& element : _competitorElements)
        if (LeaderboardCompetitorElement* row = element.Get()) row->Reset();
}

// The list height is shared out over the rows: with six rows and a progress of 2 this is 2 * 375 /
// 6 = 125, or 62.5 a row, which equals OneUnitMovementAmount. An empty list returns 0 and avoids
// the division by zero.
float LeaderboardCompetitorsFrame::MovementAmount() const
{
    if (_competitorElements.empty()) return 0.0f;
    return float(_progressAmount) * 375.0f / float(_competitorElements.size());
}

} // namespace Talvex::Leaderboard

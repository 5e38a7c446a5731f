/*
 * Chooses from plain values alone, with no scene access and no stored state, so equal input gives
 * equal answers. NextBoardMove tries merge, fill and swap in turn and returns a single drag, so
 * the board has to be read again after each one. BetterGate ranks a row by the score GateWorth
 * gives each gate.
 */
#include "game/autoplay/PlayPolicy.h"

#include <algorithm>
#include <cstddef>

namespace Talvex::Autoplay {

namespace {

bool IsOpen(const BoardSight& board, std::int32_t id)
{
    return id >= board.assemblySlots || id < board.unlockedSlots;
}

// A closed assembly slot reads as 0, so it never takes part in a merge. The id must lie within
// levels, as it is not checked here.
std::int32_t LevelAt(const BoardSight& board, std::int32_t id)
{
    return IsOpen(board, id) ? board.levels[std::size_t(id)] : 0;
}

} // namespace

BoardMove NextBoardMove(const BoardSight& board)
{
    const auto count = static_cast<std::int32_t>(board.levels.size());
    // Merge: the lowest level that two open nodes hold.
    BoardMove merge;
    std::int32_t mergeLevel = 0;
    // With two open assembly slots and levels {2, 0, 1, 2, 1}, a = 0 first gives the drag 3 to 0
    // at level 2, then a = 2 replaces it with 4 to 2 at level 1.
    for (std::int32_t a = 0; a < count; ++a) {
        const std::int32_t level = LevelAt(board, a);
        if (level <= 0 || (board.maxLevel > 0 && level >= board.maxLevel)) continue;
        if (mergeLevel != 0 && level >= mergeLevel) continue;
        // Only a bullet on an extra slot can be picked up; a < b, so when either is in the assembly it is a.
        for (std::int32_t b = std::max(a + 1, board.assemblySlots); b < count; ++b) {
            if (LevelAt(board, b) != level) continue;
            merge = {b, a};
            mergeLevel = level;
            break;
        }
    }
    if (merge.IsDrag()) return merge;

    std::int32_t bestExtra = -1;
    for (std::int32_t id = board.assemblySlots; id < count; ++id)
        if (LevelAt(board, id) > 0 && (bestExtra < 0 || LevelAt(board, id) > LevelAt(board, bestExtra))) bestExtra = id;
    // Past this point an extra slot exists in levels, so the assembly ids below are within it too.
    if (bestExtra < 0) return {};
    // Fill: the first empty open assembly slot.
    std::int32_t weakest = -1;
    for (std::int32_t id = 0; id < board.unlockedSlots && id < board.assemblySlots; ++id) {
        // The loop stays among the unlocked slots, so 0 means empty here and not closed.
        if (LevelAt(board, id) == 0) return {bestExtra, id};
        if (weakest < 0 || LevelAt(board, id) < LevelAt(board, weakest)) weakest = id;
    }
    // Swap: the best extra bullet for the weakest in the assembly.
    if (weakest >= 0 && LevelAt(board, bestExtra) > LevelAt(board, weakest)) return {bestExtra, weakest};
    return {};
}

float GateWorth(const GateSight& gate)
{
    // Stays in force for MovementSpeed and AttackPower, whose cases only break.
    float weight = 0.5f;
    switch (gate.stat) {
    case Runner::StatType::FireRate:
        weight = 1.0f;
        break;
    case Runner::StatType::Range:
        weight = 0.8f;
        break;
    case Runner::StatType::Year:
        weight = 0.7f;
        break;
    case Runner::StatType::Coin:
        weight = 0.3f;
        break;
    case Runner::StatType::MovementSpeed:
    case Runner::StatType::AttackPower:
        break;
    }
    float worth = gate.amount * weight;
    // A loss weighs double: FireRate -10 scores -20, while +10 scores 10, or 2.5 when locked. The
    // quarter is kept to positive scores, since it would lift a locked -20 to -5 and make a bad
    // gate look better.
    if (gate.amount < 0.0f) worth *= 2.0f;
    if (gate.locked && worth > 0.0f) worth *= 0.25f;
    return worth;
}

int BetterGate(const std::vector<GateSight>& row)
{
    int best = -1;
    float bestWorth = 0.0f;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const float worth = GateWorth(row[i]);
        // The first gate is taken whatever its score, so a row of nothing but bad gates still
        // yields the least bad one.
        if (best < 0 || worth > bestWorth) {
            best = static_cast<int>(i);
            bestWorth = worth;
        }
    }
    return best;
}

} // namespace Talvex::Autoplay

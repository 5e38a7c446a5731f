// What the built-in player decides from what a person sees, kept apart from the scene so that it can be checked on
// its own: the next drag on the merge board, and which gate of a coming row is the better one.
#pragma once

#include "game/runner/StatType.h"

#include <cstdint>
#include <vector>

namespace Talvex::Autoplay {

// The board as the player sees it. Node ids as on the board: assembly slots 0 .. assemblySlots-1, then the extra
// slots. levels[id] is the level of the bullet on the node, 0 when empty.
struct BoardSight
{
    std::int32_t assemblySlots = 0;
    // Assembly slots [0, unlockedSlots) are open; the others take no bullet.
    std::int32_t unlockedSlots = 0;
    // Bullets of this level (or above) merge no further; 0 for no limit.
    std::int32_t maxLevel = 0;
    std::vector<std::int32_t> levels;
};

struct BoardMove
{
    std::int32_t from = -1;
    std::int32_t to = -1;
    bool IsDrag() const { return from >= 0 && to >= 0; }
};

// Bullets are picked up from extra slots only. In order of preference: merge the lowest pair of equal levels (onto an
// open assembly slot when one of the pair is there), move the best extra bullet into an empty open assembly slot, swap
// an extra bullet with a weaker one in the assembly. No move (IsDrag false) when none of these is left.
BoardMove NextBoardMove(const BoardSight& board);

// A gate as its face shows it: the stat it changes, its number, whether a lock still holds it, and where it is.
struct GateSight
{
    Runner::StatType stat = Runner::StatType::FireRate;
    float amount = 0.0f;
    bool locked = false;
    float x = 0.0f;
};

// How much the player wants a gate: its number weighted by how much its stat helps a run; a locked gate counts for
// little (its lock may not break in time), a bad one for less than nothing.
float GateWorth(const GateSight& gate);
// The index of the better gate of a row (the first of equals), or -1 for an empty row.
int BetterGate(const std::vector<GateSight>& row);

} // namespace Talvex::Autoplay

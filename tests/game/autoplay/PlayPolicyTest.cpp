// The built-in player's choices: the next board drag over a table of boards, and the better gate of a row.
#include "game/autoplay/PlayPolicy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Talvex::Autoplay::BetterGate;
using Talvex::Autoplay::BoardMove;
using Talvex::Autoplay::BoardSight;
using Talvex::Autoplay::GateSight;
using Talvex::Autoplay::NextBoardMove;
using Talvex::Runner::StatType;

namespace {

struct BoardCase
{
    std::string name;
    BoardSight board;
    int from;
    int to;
};

class NextBoardMoveTable : public ::testing::TestWithParam<BoardCase>
{};

TEST_P(NextBoardMoveTable, PicksTheExpectedDrag)
{
    const BoardMove move = NextBoardMove(GetParam().board);
    EXPECT_EQ(move.from, GetParam().from);
    EXPECT_EQ(move.to, GetParam().to);
}

// Three assembly slots (ids 0-2), four extra slots (ids 3-6).
INSTANTIATE_TEST_SUITE_P(
    Boards, NextBoardMoveTable,
    ::testing::Values(BoardCase{"EmptyBoard", {3, 1, 0, {0, 0, 0, 0, 0, 0, 0}}, -1, -1},
                      BoardCase{"ExtraOntoAssemblyOfEqualLevel", {3, 2, 0, {1, 2, 0, 0, 2, 0, 0}}, 4, 1},
                      BoardCase{"LowestPairFirst", {3, 1, 0, {0, 0, 0, 3, 3, 1, 1}}, 6, 5},
                      // Bullets in the assembly cannot be picked up: two equal ones there stay.
                      BoardCase{"NoMergeWithinTheAssembly", {3, 3, 0, {1, 1, 2, 0, 0, 0, 0}}, -1, -1},
                      // A bullet in a locked slot is not looked at.
                      BoardCase{"LockedSlotIgnored", {3, 1, 0, {2, 0, 1, 1, 0, 0, 0}}, -1, -1},
                      BoardCase{"MaxLevelDoesNotMerge", {3, 1, 4, {1, 0, 0, 4, 4, 0, 0}}, 3, 0},
                      BoardCase{"FillTheFirstEmptyOpenSlotWithTheBest", {3, 2, 0, {1, 0, 0, 2, 3, 0, 0}}, 4, 1},
                      BoardCase{"SwapWithTheWeakest", {3, 2, 0, {3, 1, 0, 2, 0, 0, 0}}, 3, 1},
                      BoardCase{"NothingBetterToSwap", {3, 2, 0, {3, 2, 0, 1, 0, 0, 0}}, -1, -1}),
    [](const ::testing::TestParamInfo<BoardCase>& param) { return param.param.name; });

TEST(BetterGate, WeighsTheStatAndTheNumber)
{
    EXPECT_EQ(BetterGate({}), -1);
    // A bad gate loses to any good one; of two bad gates the smaller loss wins.
    EXPECT_EQ(BetterGate({{StatType::FireRate, -20.0f, false, -2.0f}, {StatType::Coin, 20.0f, false, 2.0f}}), 1);
    EXPECT_EQ(BetterGate({{StatType::Range, -15.0f, false, -2.0f}, {StatType::FireRate, -5.0f, false, 2.0f}}), 1);
    // Fire rate is worth more than coins of the same number, less than far more coins.
    EXPECT_EQ(BetterGate({{StatType::Coin, 10.0f, false, -2.0f}, {StatType::FireRate, 10.0f, false, 2.0f}}), 1);
    EXPECT_EQ(BetterGate({{StatType::Coin, 60.0f, false, -2.0f}, {StatType::FireRate, 10.0f, false, 2.0f}}), 0);
    // A lock still holding counts against an equal open gate; equals keep the first.
    EXPECT_EQ(BetterGate({{StatType::Range, 10.0f, true, -2.0f}, {StatType::Range, 10.0f, false, 2.0f}}), 1);
    EXPECT_EQ(BetterGate({{StatType::Year, 10.0f, false, -2.0f}, {StatType::Year, 10.0f, false, 2.0f}}), 0);
}

} // namespace

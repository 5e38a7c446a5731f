// Builds the leaderboard popup's view under a template root: the league row, the league text, the masked list of
// rows and the close button, with the game's five leagues. Used by the scene's "LeaderboardPopup" template.
#pragma once

#include "game/leaderboard/LeagueData.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace Talvex::Leaderboard {

class LeaderboardPopup;

// Bronze 100, Silver 80, Gold 60, Platinum 40, Diamond 20.
std::vector<LeagueData> StandardLeagues();

// The number of rows the list shows (the frame's movement constants assume six).
inline constexpr int LeaderboardRowCount = 6;

LeaderboardPopup& BuildLeaderboardPopup(engine::GameObject& root, std::vector<LeagueData> leagues = StandardLeagues());

} // namespace Talvex::Leaderboard

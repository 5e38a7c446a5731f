// The leaderboard popup; its content (the generated league) comes with the leaderboard.
#pragma once

#include "game/navigation/PopupView.h"

namespace Talvex::Leaderboard {

class LeaderboardPopup : public ZephonNavigation::PopupView
{};

} // namespace Talvex::Leaderboard

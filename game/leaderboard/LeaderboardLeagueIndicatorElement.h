// One mark of the league row: locked, current (framed, full size) or passed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/leaderboard/LeagueData.h"

#include <string>

namespace Talvex::Leaderboard {

class LeaderboardLeagueIndicatorElement : public engine::Behaviour
{
public:
    static constexpr float InactiveScale = 0.9f;

    // Scene data: the images and the colours standing for the active and inactive backgrounds.
    engine::Ref<engine::Image> _background;
    engine::Ref<engine::Image> _outerFrame;
    engine::Color _activeBackgroundSprite = engine::Color(1.0f, 0.75f, 0.2f, 1);
    engine::Color _deactiveBackgroundSprite = engine::Color(0.45f, 0.45f, 0.5f, 1);
    // Nothing reads it.
    std::string LeagueName;

    void SetState(LeagueIndicatorState state);
    LeagueIndicatorState State() const { return _state; }

private:
    LeagueIndicatorState _state = LeagueIndicatorState::Locked;
};

} // namespace Talvex::Leaderboard

/*
 * Shows one league mark in one of three states by switching its frame, scale and background
 * colour.
 */
#include "game/leaderboard/LeaderboardLeagueIndicatorElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace Talvex::Leaderboard {

void LeaderboardLeagueIndicatorElement::SetState(LeagueIndicatorState state)
{
    _state = state;
    engine::Image* background = _background.Get();
    engine::Image* frame = _outerFrame.Get();
    // Every call first returns to the common look, with no frame and reduced scale, so nothing of
    // the former state survives. Only Current then undoes both; the other two states just pick a
    // colour.
    if (frame) frame->GetGameObject().SetActive(false);
    GetTransform().SetLocalScale(engine::Vector3::One() * InactiveScale);
    if (background) background->GetGameObject().SetActive(true);
    switch (state) {
    case LeagueIndicatorState::Passed:
        if (background) background->color = _activeBackgroundSprite;
        break;
    case LeagueIndicatorState::Current:
        if (frame) frame->GetGameObject().SetActive(true);
        GetTransform().SetLocalScale(engine::Vector3::One());
        // Current and Passed share the active colour; the frame and the full size set them apart.
        if (background) background->color = _activeBackgroundSprite;
        break;
    case LeagueIndicatorState::Locked:
        if (background) background->color = _deactiveBackgroundSprite;
        break;
    }
}

} // namespace Talvex::Leaderboard

// The leaderboard popup ("LeaderboardPopup"): at each opening the table reads the stored league and rank and draws
// new competitors; once the pop-in is over the player's row plays its animation (1.5 s), after which the popup
// closes itself (_autoClose) or shows its close button. Nothing in the release levels opens it; the debug action
// OpenLeaderboard does.
#pragma once

#include "engine/core/Object.h"
#include "game/leaderboard/LeaderboardTableElement.h"
#include "game/navigation/PopupView.h"

#include <memory>

namespace Talvex::Leaderboard {

class LeaderboardPopup : public ZephonNavigation::PopupView
{
public:
    // Scene data.
    engine::Ref<LeaderboardTableElement> _element;
    bool _autoClose = false;

    bool OpenPopup(std::shared_ptr<ZephonNavigation::PopupParams> params) override;
    using PopupView::Open;
    void Open(std::shared_ptr<ZephonNavigation::PopupParams> popupParams) override;
    void OnOpened() override;
    void OpeningAnimation() override;

    // Opens the popup through the scene's popup manager (on its stack); false without a manager.
    static bool Show();
};

} // namespace Talvex::Leaderboard

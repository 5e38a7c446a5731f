/*
 * Runs the popup from opening to closing. OpenPopup refreshes the table through Open and starts
 * the pop-in; the end of the pop-in calls OnOpened, which plays the table's animation. When that
 * finishes, the popup either closes or reveals its close button.
 */
#include "game/leaderboard/LeaderboardPopup.h"

#include "engine/core/Transform.h"
#include "engine/platform/EventLog.h"
#include "engine/tween/Tweens.h"
#include "game/leaderboard/LeaderboardTableElement.h"
#include "game/navigation/ContentPresentation.h"
#include "game/navigation/ContentTypes.h"
#include "game/navigation/Nav.h"
#include "game/navigation/PopupManager.h"

namespace Talvex::Leaderboard {

bool LeaderboardPopup::OpenPopup(std::shared_ptr<ZephonNavigation::PopupParams> params)
{
    Open(std::move(params));
    SetCloseButtonVisibility(false);
    OpeningAnimation();
    return true;
}

void LeaderboardPopup::Open(std::shared_ptr<ZephonNavigation::PopupParams> popupParams)
{
    PopupView::Open(std::move(popupParams));
    SetCloseButtonVisibility(false);
    LeaderboardTableElement* table = _element.Get();
    if (!table) return;
    // Rows go back to their starting places, then Initialize supplies a league if none is stored,
    // and only then does UpdateLeaderboard read the stored values.
    table->Reset();
    table->Initialize();
    table->UpdateLeaderboard();
    // Written after the update, so it reports the league and rank after a promotion: a player
    // stored at rank 1 in league 0 is logged in league 1.
    engine::EventLog::Write("leaderboard_opened",
                            {{"league", table->CurrentLeagueDataIndex()}, {"rank", table->PlayerCurrentPosition()}});
}

void LeaderboardPopup::OpeningAnimation()
{
    // Unlike the base popup, the close button waits for the table's animation, not for the pop-in.
    engine::Transform& transform = GetTransform();
    // Ends tweens still running on this transform, which would otherwise compete with the new
    // pop-in for it.
    engine::Tweens::KillTweensOf(engine::Ref<engine::Object>(&transform));
    ZephonNavigation::ContentPresentation::PopIn(transform, [self = engine::Ref<LeaderboardPopup>(this)] {
        if (self) self->OnOpened();
    });
}

void LeaderboardPopup::OnOpened()
{
    PopupView::OnOpened();
    // Runs after the animation, when the popup may be gone, hence the reference tested on entry.
    auto done = [self = engine::Ref<LeaderboardPopup>(this)] {
        LeaderboardPopup* popup = self.Get();
        if (!popup) return;
        if (!popup->_autoClose) {
            popup->SetCloseButtonVisibility(true);
            return;
        }
        // Closing goes through the manager when there is one; the popup closes itself directly
        // only without it.
        if (ZephonNavigation::PopupManager* popups = ZephonNavigation::Nav::Popup())
            popups->Close(popup->ContentType);
        else
            popup->ClosePopup();
    };
    if (LeaderboardTableElement* table = _element.Get())
        table->PlayUpdateAnimation(done);
    else
        done();
}

bool LeaderboardPopup::Show()
{
    ZephonNavigation::PopupManager* popups = ZephonNavigation::Nav::Popup();
    if (!popups) return false;
    popups->Register(ZephonNavigation::GameContentTypes::LeaderboardPopup, ZephonNavigation::NavigationType::Stack);
    return true;
}

} // namespace Talvex::Leaderboard

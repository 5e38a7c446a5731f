#include "game/merge/UpgradePopup.h"

#include "engine/platform/EventLog.h"

namespace Talvex::Merge {

void UpgradePopup::CloseButtonClicked()
{
    PopupView::CloseButtonClicked();
    PopupClosed.Invoke();
}

} // namespace Talvex::Merge

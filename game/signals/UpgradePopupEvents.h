// Raised when the upgrade popup (merge's UpgradePopup) is closed through its close button; the run controller
// completes the level on it.
#pragma once

#include "engine/core/Event.h"

namespace Talvex::Signals {

struct UpgradePopupEvents
{
    UpgradePopupEvents() = delete;

    static inline engine::Event<> PopupClosed;
};

} // namespace Talvex::Signals

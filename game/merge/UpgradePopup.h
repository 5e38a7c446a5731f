// The popup that sells the upgrades after a run (from player level 2 on). Closing it through its close button raises
// PopupClosed, which completes the level.
#pragma once

#include "engine/core/Event.h"
#include "game/navigation/PopupView.h"

namespace Talvex::Merge {

class UpgradePopup : public ZephonNavigation::PopupView
{
public:
    static inline engine::Event<> PopupClosed;

    // The base closing, then PopupClosed.
    void CloseButtonClicked() override;
};

} // namespace Talvex::Merge

// The popup that sells the upgrades after a run (from player level 2 on). Opening refreshes every element in list
// order; closing it through its close button raises PopupClosed, which completes the level.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/navigation/PopupView.h"
#include "game/signals/UpgradePopupEvents.h"

#include <memory>
#include <vector>

namespace Talvex::Merge {

class BaseUpgradeElement;

class UpgradePopup : public ZephonNavigation::PopupView
{
public:
    // Defined in the signals leaf, so that flow hears it without including merge.
    static inline engine::Event<>& PopupClosed = Signals::UpgradePopupEvents::PopupClosed;

    // Scene data: the elements the popup holds (its descendants).
    void SetUpgradeElements(std::vector<engine::Ref<BaseUpgradeElement>> elements);
    const std::vector<engine::Ref<BaseUpgradeElement>>& UpgradeElements() const { return _upgradeElements; }

    // The base opening, then every element refreshed; always true.
    bool OpenPopup(std::shared_ptr<ZephonNavigation::PopupParams> popupParams) override;
    // The base closing, then PopupClosed.
    void CloseButtonClicked() override;
    void UpdateUpgradeElements();

private:
    std::vector<engine::Ref<BaseUpgradeElement>> _upgradeElements;
};

} // namespace Talvex::Merge

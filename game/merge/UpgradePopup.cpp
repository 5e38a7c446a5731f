/*
 * Holds references to upgrade elements and refreshes them after the base popup has opened; the
 * close signal likewise follows the base class's own handling.
 */
#include "game/merge/UpgradePopup.h"

#include "game/merge/upgrades/BaseUpgradeElement.h"

namespace Talvex::Merge {

void UpgradePopup::SetUpgradeElements(std::vector<engine::Ref<BaseUpgradeElement>> elements)
{
    _upgradeElements = std::move(elements);
}

bool UpgradePopup::OpenPopup(std::shared_ptr<ZephonNavigation::PopupParams> popupParams)
{
    PopupView::OpenPopup(std::move(popupParams));
    UpdateUpgradeElements();
    return true;
}

void UpgradePopup::CloseButtonClicked()
{
    PopupView::CloseButtonClicked();
    PopupClosed.Invoke();
}

void UpgradePopup::UpdateUpgradeElements()
{
    // The list holds Refs, so an empty one is skipped instead of being dereferenced.
    for (const auto& element : _upgradeElements)
        if (element) element->UpdateElement();
}

} // namespace Talvex::Merge

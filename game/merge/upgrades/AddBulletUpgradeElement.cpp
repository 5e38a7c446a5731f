/*
 * Adapts the common upgrade element to selling bullets, where the board's free space matters as
 * well as the coins. Prices and affordability use the unclamped level, and a purchase pays first,
 * then adds the bullet, then raises BulletBought.
 */
#include "game/merge/upgrades/AddBulletUpgradeElement.h"

#include "engine/text/NumberText.h"
#include "game/merge/GridController.h"
#include "game/merge/PlaceableNode.h"
#include "game/merge/model/UpgradeContainer.h"

#include <cmath>

namespace Talvex::Merge {

void AddBulletUpgradeElement::Start()
{
    // A node change affects free space but not level or price, so only the button is refreshed.
    _nodeChanged = PlaceableNode::NodeChanged.Subscribe([this](PlaceableNode&) { UpdateInteractivity(); });
}

void AddBulletUpgradeElement::OnDestroy()
{
    // NodeChanged is static and its callback captures this element, so the subscription must end
    // with the element.
    _nodeChanged.Reset();
}

std::int32_t AddBulletUpgradeElement::GetPriceOfUpgrade()
{
    UpgradeContainer* container = Container();
    if (!container) return 0;
    // The fraction is dropped, so a price of 12.9 is shown as 12.
    return static_cast<std::int32_t>(
        std::trunc(container->GetPriceOfUpgradeType(UpgradeType::AddBullet, GetLevelOfUpgrade())));
}

void AddBulletUpgradeElement::UpdatePriceText()
{
    SetPriceText(engine::NumberText::ToString(GetPriceOfUpgrade()));
}

bool AddBulletUpgradeElement::CanInteract()
{
    UpgradeContainer* container = Container();
    if (!container || !container->CanAfford(UpgradeType::AddBullet, GetLevelOfUpgrade())) return false;
    GridController* board = GridController::instance();
    return board && board->GetHasEmptyExtraSlot();
}

bool AddBulletUpgradeElement::Upgrade()
{
    // A failed purchase returns before the board is touched or the event raised.
    if (!BaseUpgradeElement::Upgrade()) return false;
    if (GridController* board = GridController::instance()) board->AddPlaceableItem();
    BulletBought.Invoke();
    return true;
}

} // namespace Talvex::Merge

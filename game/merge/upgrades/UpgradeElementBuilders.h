// Builders of the upgrade elements and of the upgrade popup's content. Each element is a row (title, level label,
// and a buy button that carries the price) at an anchor of its parent; the button's object is named after the kind
// ("AttackSpeed", "AttackRange", "Year", "AddBullet", "Slot") so scripts can press it. Call them while building.
#pragma once

#include "engine/core/Math.h"
#include "game/merge/model/Constants.h"

namespace engine {
class GameObject;
}

namespace Talvex::Merge {

class AddBulletUpgradeElement;
class AttackRangeUpgradeElement;
class AttackSpeedUpgradeElement;
class SlotUpgradeElement;
class UpgradePopup;
class YearUpgradeElement;

// Where a row sits in its parent: the anchor point and the row's size in reference pixels.
struct UpgradeElementPlacement
{
    engine::Vector2 anchor{0.5f, 0.5f};
    engine::Vector2 size{820.0f, 170.0f};
};

AttackSpeedUpgradeElement& BuildAttackSpeedElement(engine::GameObject& parent, UpgradeElementPlacement placement);
AttackRangeUpgradeElement& BuildAttackRangeElement(engine::GameObject& parent, UpgradeElementPlacement placement);
// circleCount circles under the level label; one per level of a weapon model by default.
YearUpgradeElement& BuildYearElement(engine::GameObject& parent, UpgradeElementPlacement placement,
                                     int circleCount = Constants::WeaponLevelPerModel);
AddBulletUpgradeElement& BuildAddBulletElement(engine::GameObject& parent, UpgradeElementPlacement placement);
SlotUpgradeElement& BuildSlotElement(engine::GameObject& parent, UpgradeElementPlacement placement);

// The five rows in a column under the popup's root (AttackSpeed, AttackRange, Year, AddBullet, Slot, top to
// bottom, below a title area), handed to the popup in that order.
void BuildUpgradePopupElements(engine::GameObject& popupRoot, UpgradePopup& popup);

// A whole popup on root: frame, title "UPGRADES", the close button "Close" and the five rows.
UpgradePopup& BuildUpgradePopup(engine::GameObject& root);

} // namespace Talvex::Merge

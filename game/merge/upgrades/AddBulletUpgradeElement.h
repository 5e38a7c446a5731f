// Sells a bullet for the merge board: never maxed (past its table the price follows the formula), usable only while
// the board has an empty extra slot, and a successful purchase puts a new bullet there. Follows the board's free
// space from its start until it is destroyed.
#pragma once

#include "engine/core/Event.h"
#include "game/merge/upgrades/BaseUpgradeElement.h"

namespace Talvex::Merge {

class AddBulletUpgradeElement : public BaseUpgradeElement
{
public:
    // After each bullet bought through any AddBullet element.
    static inline engine::Event<> BulletBought;

    UpgradeType TargetUpgradeType() const override { return UpgradeType::AddBullet; }
    bool Upgrade() override;
    // Always the price, never "MAX".
    void UpdatePriceText() override;
    // The price at the current level, the formula price past the table.
    std::int32_t GetPriceOfUpgrade() override;
    bool CanInteract() override;

private:
    void Start() override;
    void OnDestroy() override;

    engine::Subscription _nodeChanged;
};

} // namespace Talvex::Merge

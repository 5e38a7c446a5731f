// A view that sells one upgrade kind: a level label, a price label and a buy button that is usable only while the
// purchase is possible. Stateless over UpgradeContainer and PlayerData: it refreshes 0.1 s after it is enabled, on
// every coin change while enabled, and after its own clicks.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "game/merge/model/UpgradeType.h"

#include <cstdint>
#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace Talvex::Merge {

class UpgradeContainer;

class BaseUpgradeElement : public engine::Behaviour
{
public:
    // Scene data, set before the element is enabled.
    void SetViews(engine::Text* upgradeLevelText, engine::Text* upgradePrice, engine::Button* upgradeButton);
    engine::Text* UpgradeLevelText() const;
    engine::Text* UpgradePriceText() const;
    engine::Button* UpgradeButton() const;

    virtual UpgradeType TargetUpgradeType() const = 0;
    virtual void UpdateElement();
    // The purchase through the container; true when it went through.
    virtual bool Upgrade();
    // "MAX" once maxed, else the price.
    virtual void UpdatePriceText();
    // The price at the current level, or at the maximum level once past it; truncated.
    virtual std::int32_t GetPriceOfUpgrade();
    virtual bool CanInteract();

    std::int32_t GetLevelOfUpgrade() const;
    bool IsUpgradeMaxed() const;
    // "Level N", then the price.
    void UpdateTexts();
    void UpdateInteractivity();
    void OnUpgradeButtonClicked();
    void OnCoinChanged();

protected:
    BaseUpgradeElement() = default;

    void OnEnable() override;
    void OnDisable() override;

    // Null once the application quits; every operation then does nothing.
    static UpgradeContainer* Container();
    void SetPriceText(const std::string& text);

private:
    engine::Routine WaitAndUpdateElement();

    engine::Ref<engine::Text> _upgradeLevelText;
    engine::Ref<engine::Text> _upgradePrice;
    engine::Ref<engine::Button> _upgradeButton;
    engine::Subscription _currencyChanged;
};

} // namespace Talvex::Merge

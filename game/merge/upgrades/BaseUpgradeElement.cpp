/*
 * Shows one upgrade's level and price and passes clicks on to UpgradeContainer as purchases.
 * Enabling starts a delayed refresh and connects the button and the coin event; disabling
 * disconnects both. Each of these triggers ends in the virtual UpdateElement, which reads
 * everything afresh from the container, so subclasses change the behaviour by overriding the
 * price, the check, the purchase or the refresh itself.
 */
#include "game/merge/upgrades/BaseUpgradeElement.h"

#include "engine/text/NumberText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/merge/model/UpgradeContainer.h"
#include "game/signals/CurrencyEvents.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Talvex::Merge {

namespace {
constexpr float RefreshDelay = 0.1f;
}

void BaseUpgradeElement::SetViews(engine::Text* upgradeLevelText, engine::Text* upgradePrice,
                                  engine::Button* upgradeButton)
{
    _upgradeLevelText = upgradeLevelText;
    _upgradePrice = upgradePrice;
    _upgradeButton = upgradeButton;
}

engine::Text* BaseUpgradeElement::UpgradeLevelText() const
{
    return _upgradeLevelText.Get();
}

engine::Text* BaseUpgradeElement::UpgradePriceText() const
{
    return _upgradePrice.Get();
}

engine::Button* BaseUpgradeElement::UpgradeButton() const
{
    return _upgradeButton.Get();
}

UpgradeContainer* BaseUpgradeElement::Container()
{
    return UpgradeContainer::instance();
}

void BaseUpgradeElement::OnEnable()
{
    // Until the delayed refresh runs, the labels keep the texts they were built with, unless a
    // coin change comes first.
    StartCoroutine(WaitAndUpdateElement());
    // The listener is added only if the button is already set, so SetViews has to run before this.
    if (_upgradeButton) _upgradeButton->AddListener(*this, [this] { OnUpgradeButtonClicked(); });
    _currencyChanged = Signals::CurrencyEvents::CurrencyChanged.Subscribe([this] { OnCoinChanged(); });
}

void BaseUpgradeElement::OnDisable()
{
    if (_upgradeButton) _upgradeButton->RemoveAllListeners();
    _currencyChanged.Reset();
}

engine::Routine BaseUpgradeElement::WaitAndUpdateElement()
{
    co_await engine::WaitForSeconds{RefreshDelay};
    UpdateElement();
}

std::int32_t BaseUpgradeElement::GetLevelOfUpgrade() const
{
    const UpgradeContainer* container = Container();
    // Without a container the element reads as level 1 and not maxed, with price 0 and the button
    // disabled.
    return container ? container->GetLevelOfUpgrade(TargetUpgradeType()) : 1;
}

bool BaseUpgradeElement::IsUpgradeMaxed() const
{
    const UpgradeContainer* container = Container();
    // The top level itself counts as maxed: with an amount of 5, level 4 can still be bought from
    // and level 5 cannot.
    return container && GetLevelOfUpgrade() >= container->GetAmountOfUpgrade(TargetUpgradeType());
}

std::int32_t BaseUpgradeElement::GetPriceOfUpgrade()
{
    UpgradeContainer* container = Container();
    if (!container) return 0;
    const UpgradeType type = TargetUpgradeType();
    // The clamp keeps the lookup within the table: with an amount of 5, a stored level of 7 is
    // priced as level 5.
    const std::int32_t level = std::min(GetLevelOfUpgrade(), container->GetAmountOfUpgrade(type));
    return container->GetCoinPriceOfUpgradeType(type, level);
}

bool BaseUpgradeElement::CanInteract()
{
    UpgradeContainer* container = Container();
    // The maxed test comes first, so the container is not asked whether a level past the end is
    // affordable.
    return container && !IsUpgradeMaxed() && container->CanAfford(TargetUpgradeType(), GetLevelOfUpgrade());
}

bool BaseUpgradeElement::Upgrade()
{
    UpgradeContainer* container = Container();
    return container && container->TryUpgradeByType(TargetUpgradeType());
}

void BaseUpgradeElement::SetPriceText(const std::string& text)
{
    if (_upgradePrice) _upgradePrice->text = text;
}

void BaseUpgradeElement::UpdatePriceText()
{
    // GetPriceOfUpgrade is virtual, so a subclass's own price is the one shown here.
    SetPriceText(IsUpgradeMaxed() ? std::string("MAX") : engine::NumberText::ToString(GetPriceOfUpgrade()));
}

void BaseUpgradeElement::UpdateTexts()
{
    if (_upgradeLevelText) _upgradeLevelText->text = "Level " + engine::NumberText::ToString(GetLevelOfUpgrade());
    UpdatePriceText();
}

void BaseUpgradeElement::UpdateInteractivity()
{
    if (_upgradeButton) _upgradeButton->interactable = CanInteract();
}

void BaseUpgradeElement::UpdateElement()
{
    UpdateTexts();
    UpdateInteractivity();
}

void BaseUpgradeElement::OnUpgradeButtonClicked()
{
    Upgrade();
    // Refreshes whether or not the purchase succeeded. Upgrade has by then finished any board
    // change a subclass adds, so the button reflects the new state.
    UpdateElement();
}

void BaseUpgradeElement::OnCoinChanged()
{
    UpdateElement();
}

} // namespace Talvex::Merge

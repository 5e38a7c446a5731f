// The one source of the five permanent upgrades: the configured tables of prices and coefficients, the player's
// level of each kind (read and written through PlayerData), the purchase and its announcement. A scene singleton;
// the table is set by the builder before Awake. Stored levels outside a table are clamped when the table is read.
#pragma once

#include "engine/core/Event.h"
#include "game/merge/model/UpgradeDictionary.h"
#include "game/merge/model/UpgradeType.h"
#include "game/utilities/Singleton.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Talvex::Persistence {
class PlayerData;
}

namespace Talvex::Merge {

class UpgradeContainer : public ZephonUtils::Singleton<UpgradeContainer>
{
public:
    // Raised after every successful purchase with the kind just raised.
    static inline engine::Event<UpgradeType> UpgradedStat;

    float multiplier = 1.03f;
    float multiplierPastThreshold = 1.01f;
    std::int32_t priceThreshold = 1200;

    UpgradeContainer();

    void SetUpgradeDictionary(UpgradeDictionary dictionary);
    const UpgradeDictionary& GetUpgradeDictionary() const { return _upgradeDictionary; }

    // The stored level, at least 1 (the stat's minimum keeps it there, but a damaged store may hold anything).
    std::int32_t GetLevelOfUpgrade(UpgradeType upgradeType) const;
    // The number of rows of the kind: its maximum level.
    std::int32_t GetAmountOfUpgrade(UpgradeType upgradeType) const;
    // AddBullet past its rows: the formula price. Otherwise the row's price, with the level clamped to the table.
    float GetPriceOfUpgradeType(UpgradeType upgradeType, std::int32_t level);
    // The same price in whole coins, truncated, saturating at the integer range (a float price of 2^31 or more
    // does not convert).
    std::int32_t GetCoinPriceOfUpgradeType(UpgradeType upgradeType, std::int32_t level);
    // The row's coefficient, with the level clamped to the table.
    float GetCoefOfUpgradeType(UpgradeType upgradeType, std::int32_t level);
    float GetCurrentCoefOfUpgradeType(UpgradeType upgradeType);
    bool CanAfford(UpgradeType upgradeType, std::int32_t level);
    // Affordability before the maximum: a maxed kind is refused either way and nothing is charged.
    bool TryUpgradeByType(UpgradeType upgradeType);

    // Rewrites the coefficients of a kind as ramps between the anchors (one block of WeaponLevelPerModel rows per
    // anchor), then drops the row at index WeaponLevelPerModel, which repeats its predecessor. Rows past the last
    // anchor's block keep their configured coefficients.
    void SetUpgradeCoefficients(UpgradeType upgradeType, const std::vector<float>& coefficients);
    static float CalculateCoefWithIndex(const std::vector<float>& coefficients, std::int32_t index);
    // The AddBullet price past its rows, from the stored AddBullet level.
    std::int32_t ApplyCalculationFormula();
    // Levels past the rows at which the first formula reaches priceThreshold; computed once.
    std::int32_t GetLevelOfThreshold(float basePrice);

protected:
    void Awake() override;

private:
    struct LevelProperty
    {
        std::int32_t (Persistence::PlayerData::*get)() const;
        void (Persistence::PlayerData::*set)(std::int32_t);
    };

    // Throws std::out_of_range for a kind without a table.
    const std::vector<UpgradeStat>& Rows(UpgradeType upgradeType) const;
    const LevelProperty& PropertyOf(UpgradeType upgradeType) const;
    // The row index of level, clamped into the table (one warning per kind and container).
    std::size_t ClampedIndex(UpgradeType upgradeType, const std::vector<UpgradeStat>& rows, std::int32_t level);

    UpgradeDictionary _upgradeDictionary;
    std::array<LevelProperty, 5> _propertyByUpgradeType{};
    std::int32_t _levelAtThreshold = 0;
    std::array<bool, 5> _clampReported{};
};

} // namespace Talvex::Merge

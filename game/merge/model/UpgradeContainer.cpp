/*
 * Turns stored upgrade levels into prices and coefficients, and sells the next level. The tables
 * live here, while the levels live in PlayerData and are reached through a getter and setter per
 * kind. Levels count from 1 and are clamped to the table on lookup, except that AddBullet prices
 * past the table come from a formula. The tables must be set before prices or coefficients are
 * asked for, as a missing table throws std::out_of_range.
 */
#include "game/merge/model/UpgradeContainer.h"

#include "engine/core/Log.h"
#include "engine/platform/EventLog.h"
#include "game/merge/model/Constants.h"
#include "game/persistence/PlayerData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace Talvex::Merge {

namespace {

using Persistence::PlayerData;

constexpr std::size_t KindIndex(UpgradeType type)
{
    return static_cast<std::size_t>(type);
}

// Relies on the kinds being numbered from 0 without gaps, because KindIndex uses the same number
// as an array index.
bool IsKnown(UpgradeType type)
{
    const auto value = static_cast<std::int32_t>(type);
    return value >= 0 && value < static_cast<std::int32_t>(std::size(AllUpgradeTypes));
}

// Truncation toward zero, as a cast would, but defined for every float: the formulas see damaged stored levels and
// tables, and a value beyond the integer range must not become undefined behaviour.
std::int32_t Truncate(float value)
{
    // NaN is caught first: it would fail both range tests below and reach the cast, which is
    // undefined for it.
    if (std::isnan(value)) return 0;
    // As a float this limit rounds up to 2147483648, so the test catches exactly the values too
    // large for the cast; the next smaller float, 2147483520, still fits.
    if (value >= 2147483647.0f) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

std::string KindText(UpgradeType type)
{
    return std::string(UpgradeTypeName(type)) + " (" + std::to_string(static_cast<std::int32_t>(type)) + ")";
}

} // namespace

// Ties each kind to its pair of PlayerData member functions, so that reading and storing a level
// needs no switch. A new kind needs an entry here, or its level would be read through a null
// member pointer.
UpgradeContainer::UpgradeContainer()
{
    _propertyByUpgradeType[KindIndex(UpgradeType::AttackSpeed)] = {&PlayerData::AttackSpeedLevel,
                                                                   &PlayerData::SetAttackSpeedLevel};
    _propertyByUpgradeType[KindIndex(UpgradeType::AttackRange)] = {&PlayerData::AttackRangeLevel,
                                                                   &PlayerData::SetAttackRangeLevel};
    _propertyByUpgradeType[KindIndex(UpgradeType::Year)] = {&PlayerData::YearLevel, &PlayerData::SetYearLevel};
    _propertyByUpgradeType[KindIndex(UpgradeType::AddBullet)] = {&PlayerData::AddBulletLevel,
                                                                 &PlayerData::SetAddBulletLevel};
    _propertyByUpgradeType[KindIndex(UpgradeType::Slot)] = {&PlayerData::SlotLevel, &PlayerData::SetSlotLevel};
}

void UpgradeContainer::Awake()
{
    Singleton::Awake();
}

void UpgradeContainer::SetUpgradeDictionary(UpgradeDictionary dictionary)
{
    _upgradeDictionary = std::move(dictionary);
    // The cached threshold level was worked out from the old table's last price, and the clamp
    // warnings spoke of the old row counts, so both start afresh.
    _levelAtThreshold = 0;
    _clampReported = {};
}

const std::vector<UpgradeStat>& UpgradeContainer::Rows(UpgradeType upgradeType) const
{
    if (const std::vector<UpgradeStat>* rows = _upgradeDictionary.Find(upgradeType)) return *rows;
    throw std::out_of_range("UpgradeContainer: no table for the upgrade " + KindText(upgradeType));
}

const UpgradeContainer::LevelProperty& UpgradeContainer::PropertyOf(UpgradeType upgradeType) const
{
    if (!IsKnown(upgradeType))
        throw std::out_of_range("UpgradeContainer: no level property for the upgrade " + KindText(upgradeType));
    return _propertyByUpgradeType[KindIndex(upgradeType)];
}

std::size_t UpgradeContainer::ClampedIndex(UpgradeType upgradeType, const std::vector<UpgradeStat>& rows,
                                           std::int32_t level)
{
    // Besides giving a clear error, this protects the clamp below, which is undefined when its
    // upper bound of 0 lies under its lower bound of 1.
    if (rows.empty()) throw std::out_of_range("UpgradeContainer: the table of " + KindText(upgradeType) + " is empty");
    const auto count = static_cast<std::int64_t>(rows.size());
    // With 10 rows, level 0 becomes 1 and gives index 0, while level 12 becomes 10 and gives index
    // 9. The warning appears once per kind until new tables are set, since lookups may be
    // frequent.
    const std::int64_t clamped = std::clamp<std::int64_t>(level, 1, count);
    if (clamped != level && IsKnown(upgradeType) && !_clampReported[KindIndex(upgradeType)]) {
        _clampReported[KindIndex(upgradeType)] = true;
        engine::Log::Warning("UpgradeContainer: level " + std::to_string(level) + " of " + KindText(upgradeType) +
                             " is outside its table of " + std::to_string(count) + " levels; level " +
                             std::to_string(clamped) + " is used");
    }
    return static_cast<std::size_t>(clamped - 1);
}

std::int32_t UpgradeContainer::GetLevelOfUpgrade(UpgradeType upgradeType) const
{
    const LevelProperty& property = PropertyOf(upgradeType);
    // A damaged store may hold a level below 1; it is level 1, so that a purchase from it pays for level 1 and
    // reaches level 2.
    return std::max((PlayerData::Instance().*property.get)(), std::int32_t{1});
}

std::int32_t UpgradeContainer::GetAmountOfUpgrade(UpgradeType upgradeType) const
{
    return static_cast<std::int32_t>(Rows(upgradeType).size());
}

float UpgradeContainer::GetPriceOfUpgradeType(UpgradeType upgradeType, std::int32_t level)
{
    const std::vector<UpgradeStat>& rows = Rows(upgradeType);
    // AddBullet can be bought without end, so levels past its table are priced by formula; other
    // kinds fall through to the clamped last row.
    if (upgradeType == UpgradeType::AddBullet && level > static_cast<std::int64_t>(rows.size()))
        return static_cast<float>(ApplyCalculationFormula());
    return rows[ClampedIndex(upgradeType, rows, level)].Price;
}

std::int32_t UpgradeContainer::GetCoinPriceOfUpgradeType(UpgradeType upgradeType, std::int32_t level)
{
    return Truncate(GetPriceOfUpgradeType(upgradeType, level));
}

float UpgradeContainer::GetCoefOfUpgradeType(UpgradeType upgradeType, std::int32_t level)
{
    const std::vector<UpgradeStat>& rows = Rows(upgradeType);
    // Unlike the price, the coefficient has no formula: an AddBullet level past the table gets the
    // last row's value.
    return rows[ClampedIndex(upgradeType, rows, level)].Coef;
}

float UpgradeContainer::GetCurrentCoefOfUpgradeType(UpgradeType upgradeType)
{
    return GetCoefOfUpgradeType(upgradeType, GetLevelOfUpgrade(upgradeType));
}

bool UpgradeContainer::CanAfford(UpgradeType upgradeType, std::int32_t level)
{
    // Compares the price before truncation: a price of 10.5 is refused with 10 coins, and with 11
    // coins the purchase takes 10.
    return GetPriceOfUpgradeType(upgradeType, level) <= static_cast<float>(PlayerData::Instance().CurrencyAmount());
}

bool UpgradeContainer::TryUpgradeByType(UpgradeType upgradeType)
{
    const std::int32_t level = GetLevelOfUpgrade(upgradeType);
    if (!CanAfford(upgradeType, level)) return false;
    // The row of the current level holds the price of leaving it, and the last row is the top
    // level: with 10 rows, level 9 can still be raised but level 10 cannot.
    if (upgradeType != UpgradeType::AddBullet && level >= GetAmountOfUpgrade(upgradeType)) return false;

    // Worked out before the new level is stored, because the AddBullet formula reads the stored
    // level and would otherwise charge for the next one.
    const std::int32_t price = GetCoinPriceOfUpgradeType(upgradeType, level);
    PlayerData& player = PlayerData::Instance();
    player.PayCurrency(price);
    // AddBullet has no cap, so only the integer range stops it.
    const std::int32_t newLevel = level == std::numeric_limits<std::int32_t>::max() ? level : level + 1;
    (player.*PropertyOf(upgradeType).set)(newLevel);
    engine::EventLog::Write("purchase",
                            {{"upgrade", UpgradeTypeName(upgradeType)}, {"price", price}, {"level", newLevel}});
    // Raised last, so listeners find the coins paid and the new level stored.
    UpgradedStat.Invoke(upgradeType);
    return true;
}

// Rewrites the coefficients as ramps between the given anchors, one block of 8 rows per anchor;
// rows beyond the last anchor keep theirs. It works on a copy, so an exception leaves the table as
// it was. Each call also shortens the table by one row.
void UpgradeContainer::SetUpgradeCoefficients(UpgradeType upgradeType, const std::vector<float>& coefficients)
{
    constexpr std::int32_t P = Constants::WeaponLevelPerModel;
    std::vector<UpgradeStat> rows = Rows(upgradeType);
    const auto anchors = static_cast<std::int32_t>(coefficients.size());
    for (std::int32_t index = 0; index < static_cast<std::int32_t>(rows.size()); ++index) {
        if (index / P >= anchors) break;
        rows[static_cast<std::size_t>(index)].Coef = CalculateCoefWithIndex(coefficients, index);
    }
    if (rows.size() <= static_cast<std::size_t>(P))
        throw std::out_of_range("UpgradeContainer: the table of " + KindText(upgradeType) + " has " +
                                std::to_string(rows.size()) + " rows; the coefficient ramps need more than " +
                                std::to_string(P));
    // Rows 7 and 8 both carry the first anchor, the end of one ramp and the start of the next.
    // Dropping row 8, price included, removes the flat step: with anchors 10 and 20, level 8 has
    // 10 and level 9 then has 11.25.
    rows.erase(rows.begin() + P);
    _upgradeDictionary.Set(upgradeType, std::move(rows));
}

float UpgradeContainer::CalculateCoefWithIndex(const std::vector<float>& coefficients, std::int32_t index)
{
    constexpr std::int32_t P = Constants::WeaponLevelPerModel;
    if (index == 0) return 0.0f;
    // The first block climbs from 0 to the first anchor in 7 steps, so index 7 reaches it in full.
    // Later blocks take 8 steps from one anchor towards the next: between 10 and 20, index 12
    // gives 10 + 4/8 of 10, which is 15.
    if (index < P) return coefficients.at(0) * (1.0f / static_cast<float>(P - 1)) * static_cast<float>(index);
    const std::int32_t block = index / P;
    const float a = coefficients.at(static_cast<std::size_t>(block - 1));
    const float b = coefficients.at(static_cast<std::size_t>(block));
    return a + (1.0f / static_cast<float>(P)) * ((b - a) * static_cast<float>(index % P));
}

// Prices the stored AddBullet level by its distance past the table. The price rises in a straight
// line from the last row's price up to priceThreshold, then goes on from there with the slope of
// multiplierPastThreshold.
std::int32_t UpgradeContainer::ApplyCalculationFormula()
{
    const std::vector<UpgradeStat>& rows = Rows(UpgradeType::AddBullet);
    if (rows.empty()) throw std::out_of_range("UpgradeContainer: the table of AddBullet is empty");
    const auto count = static_cast<std::int64_t>(rows.size());
    const float basePrice = rows.back().Price;
    // Taken in 64 bits, since a very low stored level minus the row count could overflow 32 bits.
    const std::int64_t levelsPast = std::int64_t{PlayerData::Instance().AddBulletLevel()} - count;

    // For illustration, a base price of 100 and a multiplier of 1.5 give 100 * (0.5 * 3 + 1) = 250
    // at three levels past the table.
    const float a = basePrice * ((multiplier - 1.0f) * static_cast<float>(levelsPast) + 1.0f);
    const std::int32_t result = a < 0.0f ? 0 : Truncate(std::min(a, 2000000.0f));
    if (result <= priceThreshold) return result;

    const std::int64_t threshold = GetLevelOfThreshold(basePrice);
    return Truncate(basePrice * ((multiplierPastThreshold - 1.0f) * static_cast<float>(levelsPast - threshold)) +
                    static_cast<float>(priceThreshold));
}

std::int32_t UpgradeContainer::GetLevelOfThreshold(float basePrice)
{
    if (_levelAtThreshold != 0) return _levelAtThreshold;
    const std::int32_t level = Truncate((static_cast<float>(priceThreshold) / basePrice - 1.0f) / (1.0f - multiplier));
    // The lowest integer has no positive counterpart, so abs would overflow on it; the highest
    // integer stands in.
    _levelAtThreshold =
        level == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max() : std::abs(level);
    return _levelAtThreshold;
}

} // namespace Talvex::Merge

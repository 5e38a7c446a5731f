// The game's typed facade over the persistent stat registry: the registry of every saved stat with its default, one
// getter/setter pair per stat, the currency helpers and the two save records kept as JSON text in string stats.
// One instance per engine: a new engine starts from a registry of defaults and no records, so
// PlayerStats::Initialize(PlayerData::Stats()) runs once per engine before stored values are seen.
#pragma once

#include "game/persistence/NodeSaveData.h"
#include "game/persistence/TutorialSaveData.h"
#include "game/persistence/velstats/StatRegistry.h"

#include <cstdint>
#include <memory>

namespace Talvex::Persistence {

class PlayerData
{
public:
    static PlayerData& Instance();
    // Registration order is the order of loading: CurrencyAmount, GemAmount, StarterGemProvided, PlayerLevel,
    // FirstLevelCompleted, IsStartCurrencyAdded, VibrationEnabled, SoundEnabled, LeaderboardLeagueTypeIndex,
    // LeaderboardPosition, LeaderboardScore, TutorialSaveData, AddBulletLevel, SlotLevel, AttackSpeedLevel,
    // AttackRangeLevel, YearLevel, NodeSaveData, HighScore, PodiumLevel. Each integer's minimum is its default; a
    // stored value outside a stat's range is damaged (PlayerStats::Initialize).
    static VelStats::StatRegistry& Stats();
    // The highest level of every level stat (player, upgrades, year, podium): 2^24, the largest that every
    // computation on a level carries exactly (float formulas included), and far beyond any level played.
    static constexpr std::int32_t MaxLevel = 1 << 24;
    // After PlayerStats::Initialize: a start-grant flag whose record exists but is damaged counts as granted, since
    // it was first written when the grant was made; no start grant is made twice.
    static void SettleDamagedGrantFlags();
    // The empty map meant for TempStats; nothing fills it.
    static VelStats::StatRegistry& TmpStats();
    PlayerData(const PlayerData&) = delete;
    PlayerData& operator=(const PlayerData&) = delete;

    // Every getter and setter goes through PlayerStats (which throws for an unregistered key or before
    // Initialize); a setter only marks the stat dirty.
    std::int32_t CurrencyAmount() const;
    void SetCurrencyAmount(std::int32_t amount);
    // Adds |amount| taken through a 32-bit float (so above 2^24 it loses precision), saturating at the maximum.
    void EarnCurrency(std::int32_t amount);
    // Subtracts |purchasePrice| the same way; the stat's minimum keeps the result at 0 or more. No affordability
    // check.
    void PayCurrency(std::int32_t purchasePrice);

    std::int32_t GemAmount() const;
    void SetGemAmount(std::int32_t amountToSet);
    // Signed, no absolute value; the sum saturates instead of wrapping.
    void EarnGem(std::int32_t amount);
    void PayGem(std::int32_t amountToSpend);

    bool StarterGemProvided() const;
    void SetStarterGemProvided(bool value);
    std::int32_t PlayerLevel() const;
    void SetPlayerLevel(std::int32_t value);
    bool FirstLevelCompleted() const;
    void SetFirstLevelCompleted(bool value);
    bool IsStartCurrencyAdded() const;
    void SetIsStartCurrencyAdded(bool value);
    bool VibrationEnabled() const;
    void SetVibrationEnabled(bool value);
    bool SoundEnabled() const;
    void SetSoundEnabled(bool value);
    // Key "LeaderboardLeagueTypeIndex".
    std::int32_t LeaderboardLeagueIndex() const;
    void SetLeaderboardLeagueIndex(std::int32_t value);
    std::int32_t LeaderboardPosition() const;
    void SetLeaderboardPosition(std::int32_t value);
    std::int32_t LeaderboardScore() const;
    void SetLeaderboardScore(std::int32_t value);
    std::int32_t AddBulletLevel() const;
    void SetAddBulletLevel(std::int32_t value);
    std::int32_t SlotLevel() const;
    void SetSlotLevel(std::int32_t value);
    std::int32_t AttackSpeedLevel() const;
    void SetAttackSpeedLevel(std::int32_t value);
    std::int32_t AttackRangeLevel() const;
    void SetAttackRangeLevel(std::int32_t value);
    std::int32_t YearLevel() const;
    void SetYearLevel(std::int32_t value);
    float HighScore() const;
    void SetHighScore(float value);
    std::int32_t PodiumLevel() const;
    void SetPodiumLevel(std::int32_t value);

    // Read from the "TutorialSaveData" stat on first use and cached for the rest of the engine's life. Empty text gives
    // an empty record; unreadable text gives one too, with one error line, and the stat keeps the text until the next
    // save.
    ::Talvex::Persistence::TutorialSaveData& TutorialSaveData();
    // Sets the stat to the cached record's text (reading the record first if needed).
    void SaveTutorialSaveData();

    // As TutorialSaveData, from the "NodeSaveData" stat; empty or unreadable text gives the starting board.
    ::Talvex::Persistence::NodeSaveData& NodeSaveData();
    // Sets the stat to the cached record's text; when that changes the stored text, the event log gets "board_saved".
    void SaveNodeSaveData();

private:
    PlayerData() = default;
    friend struct PlayerDataState;

    std::unique_ptr<::Talvex::Persistence::TutorialSaveData> _tutorialSaveData;
    std::unique_ptr<::Talvex::Persistence::NodeSaveData> _nodeSaveData;
};

} // namespace Talvex::Persistence

// The persistent stat registry: the caller's map (not a copy) mirrored into a preference store under the same keys.
// Initialize loads every stored key (or writes its default), then a routine saves the dirty stats every 15 s of
// real time. The registry, the store and the Saved event belong to one engine (given to SetPreferenceStore, or the
// current one): a new engine starts with none, and nothing needs resetting when one ends. Neither the store nor
// the registry is owned; both must outlive their use.
#pragma once

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "game/persistence/velstats/StatAccess.h"
#include "game/persistence/velstats/StatRegistry.h"
#include "game/persistence/velstats/StatValue.h"
#include "game/utilities/ZepLog.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class PreferenceStore;
} // namespace engine

namespace VelStats {

class PlayerStats : public StatAccess<PlayerStats, ReadFailure::Log>
{
public:
    static constexpr float SavePeriodSeconds = 15.0f;

    PlayerStats() = delete;

    // Component "PlayerStats", threshold Info: debug lines are dropped unless a caller lowers it.
    static ZephonLog::ZepLog& Log();

    // The store the given engine's stats load from and save to; null takes it away.
    static void SetPreferenceStore(engine::Engine& engine, engine::PreferenceStore* store);
    static engine::PreferenceStore* GetPreferenceStore();

    // Keeps `stats` itself. For each key in order: loaded when the store has it, else its default written. Then one
    // flush, and the periodic save starts (once per engine; a second start is refused by the routine controller).
    // Throws std::logic_error without a store; an entry of a kind the loader does not know throws
    // InvalidCastException ("Wrong Type <type> in default player data dictionary ") and stops there.
    // A stored numeric value outside its stat's [Min, Max] (NaN included) is damaged like one of another type: one
    // line naming the key, and the default stays until the stat changes.
    static void Initialize(StatRegistry& stats);
    static bool IsInitialized();
    // True when Initialize found a record for the key in the store but could not use it (unreadable, of another
    // type, out of range): the key was written once, whatever it holds now.
    static bool WasRefusedOnLoad(std::string_view statKey);

    // Whether the registry has the key; the store is not asked.
    static bool HasStat(std::string_view statKey);
    // The stat object itself (it is replaced when its key is loaded); null when absent.
    static std::shared_ptr<BaseStat> FindStat(std::string_view statKey);

    // Get, Set, GetMin and GetMax come from StatAccess: an absent key (StatKeyNotFoundException) or a wrong type
    // (InvalidCastException) logs the error "<key> does NOT exist in DefaultPlayerStats." and propagates, except in
    // GetMin and GetMax, which do not log.

    // The store's value for the key, or the type's default (0, 0, false, 0, empty) when absent or of another type.
    template <StoreValueType T> static T LoadValueFromPlayerPrefs(std::string_view statKey);

    static void PopulateFromPlayerPrefs(std::string_view statKey);
    static void SaveToPlayerPrefs(std::string_view statKey, HeldType type);
    // Background hands the values to the store's writer, so no frame waits for the disk; Durable returns once they
    // are on disk (pause and quit, after which the process may be killed).
    enum class SaveMode
    {
        Background,
        Durable,
    };
    // Writes every dirty stat, clears their flags without raising Changed, then flushes the store once (one
    // transaction; a failed flush keeps the values pending in the store for the next one). Nothing before Initialize.
    static void SaveDirtyStats(SaveMode mode = SaveMode::Background);
    // Raised after SaveDirtyStats wrote at least one stat, with the keys written in registration order.
    static engine::Event<const std::vector<std::string>&>& Saved();

    // Durable saves.
    static void OnAppQuit();
    static void OnPauseStateChanged(bool isPaused);

    // SaveDirtyStats, then a wait of 15 s of real time, forever.
    static engine::Routine SaveRoutine();

private:
    friend class StatAccess<PlayerStats, ReadFailure::Log>;
    static StatRegistry* Registry();
    static void LogMissingStat(std::string_view statKey);
};

template <> std::int32_t PlayerStats::LoadValueFromPlayerPrefs<std::int32_t>(std::string_view statKey);
template <> float PlayerStats::LoadValueFromPlayerPrefs<float>(std::string_view statKey);
template <> bool PlayerStats::LoadValueFromPlayerPrefs<bool>(std::string_view statKey);
template <> std::int64_t PlayerStats::LoadValueFromPlayerPrefs<std::int64_t>(std::string_view statKey);
template <> std::string PlayerStats::LoadValueFromPlayerPrefs<std::string>(std::string_view statKey);

} // namespace VelStats

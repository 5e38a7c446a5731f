// The persistent stat registry: the caller's map (not a copy) mirrored into a preference store under the same keys.
// Initialize loads every stored key (or writes its default), then a routine saves the dirty stats every 15 s of
// real time. Class-wide; a new engine starts it empty, so set the store after creating the engine. The store is
// not owned and must outlive its use; the registry likewise.
#pragma once

#include "engine/core/Event.h"

#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "game/persistence/velstats/StatRegistry.h"
#include "game/persistence/velstats/StatValue.h"
#include "game/utilities/ZepLog.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class PreferenceStore;
}

namespace VelStats {

class PlayerStats
{
public:
    static constexpr float SavePeriodSeconds = 15.0f;

    PlayerStats() = delete;

    // Component "PlayerStats", threshold Info: debug lines are dropped unless a caller lowers it.
    static ZephonLog::ZepLog& Log();

    static void SetPreferenceStore(engine::PreferenceStore* store);
    static engine::PreferenceStore* GetPreferenceStore();

    // Keeps `stats` itself. For each key in order: loaded when the store has it, else its default written. Then one
    // flush, and the periodic save starts (once per engine; a second start is refused by the routine controller).
    // Throws std::logic_error without a store; an entry of a kind the loader does not know throws
    // InvalidCastException ("Wrong Type <type> in default player data dictionary ") and stops there.
    static void Initialize(StatRegistry& stats);
    static bool IsInitialized();

    // Whether the registry has the key; the store is not asked.
    static bool HasStat(std::string_view statKey);
    // The stat object itself (it is replaced when its key is loaded); null when absent.
    static std::shared_ptr<BaseStat> FindStat(std::string_view statKey);

    // An absent key (StatKeyNotFoundException) or a wrong type (InvalidCastException) logs the error
    // "<key> does NOT exist in DefaultPlayerStats." and propagates.
    template <StatValueType T> static T Get(std::string_view statKey)
    {
        try {
            return detail::StatIn(Registry(), statKey).Get<T>();
        } catch (...) {
            LogMissingStat(statKey);
            throw;
        }
    }
    // Marks the stat dirty when its value changed; the store sees it at the next SaveDirtyStats.
    template <StatValueType T> static void Set(std::string_view statKey, const T& value)
    {
        try {
            (void)detail::StatIn(Registry(), statKey).Set(value);
        } catch (...) {
            LogMissingStat(statKey);
            throw;
        }
    }
    static void Set(std::string_view statKey, const char* value) { Set(statKey, std::string(value)); }

    // T selects the kind: int32 an IntStat, float a FloatStat, int64 a LongStat (another kind throws
    // InvalidCastException); bool, string and DateTime throw CustomStatException. No log.
    template <StatValueType T> static T GetMin(std::string_view statKey)
    {
        if constexpr (NumericStatValueType<T>)
            return detail::AsNumericStat<T>(detail::StatIn(Registry(), statKey)).Min;
        else
            throw CustomStatException(HeldTypeOf<T>());
    }
    template <StatValueType T> static T GetMax(std::string_view statKey)
    {
        if constexpr (NumericStatValueType<T>)
            return detail::AsNumericStat<T>(detail::StatIn(Registry(), statKey)).Max;
        else
            throw CustomStatException(HeldTypeOf<T>());
    }

    // The store's value for the key, or the type's default (0, 0, false, 0, empty) when absent or of another type.
    template <StoreValueType T> static T LoadValueFromPlayerPrefs(std::string_view statKey);

    static void PopulateFromPlayerPrefs(std::string_view statKey);
    static void SaveToPlayerPrefs(std::string_view statKey, HeldType type);
    // Writes every dirty stat, clears their flags without raising Changed, then flushes the store once (one
    // transaction; a failed flush keeps the values pending in the store for the next one). Nothing before Initialize.
    static void SaveDirtyStats();
    // Raised after SaveDirtyStats wrote at least one stat, with the keys written in registration order.
    static inline engine::Event<const std::vector<std::string>&> Saved;

    static void OnAppQuit();
    static void OnPauseStateChanged(bool isPaused);

    // Forgets the registry and the store; the periodic save of the current engine keeps running and finds nothing.
    static void Reset();

    // SaveDirtyStats, then a wait of 15 s of real time, forever.
    static engine::Routine SaveRoutine();

private:
    static StatRegistry* Registry();
    static void LogMissingStat(std::string_view statKey);
};

template <> std::int32_t PlayerStats::LoadValueFromPlayerPrefs<std::int32_t>(std::string_view statKey);
template <> float PlayerStats::LoadValueFromPlayerPrefs<float>(std::string_view statKey);
template <> bool PlayerStats::LoadValueFromPlayerPrefs<bool>(std::string_view statKey);
template <> std::int64_t PlayerStats::LoadValueFromPlayerPrefs<std::int64_t>(std::string_view statKey);
template <> std::string PlayerStats::LoadValueFromPlayerPrefs<std::string>(std::string_view statKey);

} // namespace VelStats

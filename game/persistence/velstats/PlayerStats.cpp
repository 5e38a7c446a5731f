/*
 * Carries stats between an in-memory registry and a preference store. Initialize walks the
 * registry, replaces defaults with stored values where they pass type and range checks, writes the
 * defaults of keys the store lacks, and starts a routine that repeats a save pass over the dirty
 * stats. Quit and pause run the same pass but wait for the flush to finish. The registry, store,
 * logger and list of refused keys live in one State per engine, so the store must be set before
 * Initialize runs.
 */
#include "game/persistence/velstats/PlayerStats.h"

#include "engine/core/EngineLocal.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/text/NumberText.h"
#include "game/persistence/velstats/BoolStat.h"
#include "game/persistence/velstats/DateStat.h"
#include "game/persistence/velstats/FloatStat.h"
#include "game/persistence/velstats/IntStat.h"
#include "game/persistence/velstats/LongStat.h"
#include "game/persistence/velstats/StringStat.h"
#include "game/utilities/CoroutineController.h"

#include <cmath>
#include <cstring>
#include <set>
#include <stdexcept>

namespace VelStats {

namespace {

// One engine's stats: a new engine starts with no registry, no store, no subscribers and a fresh logger.
struct State
{
    // Borrowed from the caller of Initialize, which must keep the registry alive while saves can
    // still run. Null means not initialized.
    StatRegistry* stats = nullptr;
    // Borrowed as well. Store() throws while this is null, whereas SaveDirtyStats just returns.
    engine::PreferenceStore* store = nullptr;
    ZephonLog::ZepLog log{"PlayerStats", ZephonLog::DebugLevels::Info};
    engine::Event<const std::vector<std::string>&> saved;
    // Keys whose stored record Initialize could not use (damaged, of another type, out of range).
    std::set<std::string, std::less<>> refused;
};

State& CurrentState()
{
    return engine::EngineLocal<State>::Get();
}

// For callers that cannot go on without a store; GetPreferenceStore hands out the raw pointer,
// null included.
engine::PreferenceStore& Store()
{
    engine::PreferenceStore* store = CurrentState().store;
    if (!store) throw std::logic_error("PlayerStats: no preference store; give the engine one with SetPreferenceStore");
    return *store;
}

// The ValueText overloads feed log messages only; what goes into the store is the typed value.
// Overloading lets LoadBounded format any of its value types with the same call.
std::string ValueText(std::int32_t value)
{
    return std::to_string(value);
}
std::string ValueText(float value)
{
    return engine::NumberText::ToString(value);
}
std::string ValueText(bool value)
{
    return value ? "True" : "False";
}
std::string ValueText(std::int64_t value)
{
    return std::to_string(value);
}
std::string ValueText(const DateTime& value)
{
    return value.ToString();
}

// The store answers a key of another type with the default, so two reads with different defaults tell a stored
// value from a mismatch (a stored value comes back the same both times).
bool TryRead(const engine::PreferenceStore& store, std::string_view key, std::int32_t& out)
{
    // A stored 0 reads as 0 twice and is accepted; a key holding a string reads as 0, then 1, and
    // is refused. On refusal the output argument keeps its earlier value.
    const std::int32_t a = store.GetInt(key, 0);
    if (a != store.GetInt(key, 1)) return false;
    out = a;
    return true;
}
bool TryRead(const engine::PreferenceStore& store, std::string_view key, float& out)
{
    const float a = store.GetFloat(key, 0.0f);
    const float b = store.GetFloat(key, 1.0f);
    // Compares bits, because a stored NaN is unequal to itself under == and would look like a type
    // mismatch. This way it gets through to LoadBounded, whose range test rejects it with the
    // fitting message.
    if (std::memcmp(&a, &b, sizeof a) != 0) return false;
    out = a;
    return true;
}
bool TryRead(const engine::PreferenceStore& store, std::string_view key, bool& out)
{
    const bool a = store.GetBool(key, false);
    if (a != store.GetBool(key, true)) return false;
    out = a;
    return true;
}
bool TryRead(const engine::PreferenceStore& store, std::string_view key, std::int64_t& out)
{
    const std::int64_t a = store.GetLong(key, 0);
    if (a != store.GetLong(key, 1)) return false;
    out = a;
    return true;
}
bool TryRead(const engine::PreferenceStore& store, std::string_view key, std::string& out)
{
    std::string a = store.GetString(key, std::string());
    // The second default only has to differ from the first. A stored empty string comes back empty
    // both times and so counts as a real value.
    if (a != store.GetString(key, std::string("\x01"))) return false;
    out = std::move(a);
    return true;
}

// An unreadable stored value must not stop the game or be overwritten before the player changes the stat: the
// default stays in memory and the stored value stays on disk until the next save of that stat.
void KeepDefault(std::string_view key, const std::string& reason)
{
    // Remembered so that WasRefusedOnLoad can tell a default used in place of a stored value from
    // an ordinary one.
    CurrentState().refused.insert(std::string(key));
    engine::Log::Warning("PlayerStats: the stored value of \"" + std::string(key) + "\" " + reason +
                         "; the default is used until the stat changes");
}

// The type tag a stat reports does not prove its class, so the cast is checked and a mismatch
// throws instead of reading bounds from the wrong object.
template <class TStat> const TStat& Expect(const BaseStat& stat)
{
    const auto* typed = dynamic_cast<const TStat*>(&stat);
    if (!typed) throw InvalidCastException();
    return *typed;
}

// Loads one of the numeric kinds. The registered default supplies the bounds, and on any refusal
// the entry is left as it was, so the default stays in use.
template <class TValue, class TStat>
bool LoadBounded(std::string_view key, std::shared_ptr<BaseStat>& entry, std::string& loadedText)
{
    TValue value{};
    if (!TryRead(Store(), key, value)) {
        KeepDefault(key, "is not of type " + HeldTypeName(HeldTypeOf<TValue>()));
        return false;
    }
    const auto& defaults = Expect<NumericStat<TValue>>(*entry);
    // Written this way so that a NaN is outside too.
    if (!(value >= defaults.Min && value <= defaults.Max)) {
        CurrentState().refused.insert(std::string(key));
        engine::Log::Error("PlayerStats: the stored value of \"" + std::string(key) + "\" (" + ValueText(value) +
                           ") is outside " + ValueText(defaults.Min) + " to " + ValueText(defaults.Max) +
                           "; it is damaged, the default is used until the stat changes");
        return false;
    }
    // Builds a new stat because constructors take the value as it is, without the Set path. The
    // bounds are read before the assignment lets go of the old object; the defaults reference must
    // not be used after this line. A pointer to the old stat taken before loading does not see the
    // loaded value.
    entry = std::make_shared<TStat>(defaults.Min, defaults.Max, value);
    loadedText = ValueText(value);
    return true;
}

} // namespace

ZephonLog::ZepLog& PlayerStats::Log()
{
    return CurrentState().log;
}

void PlayerStats::SetPreferenceStore(engine::Engine& engine, engine::PreferenceStore* store)
{
    // Writes to the state of the engine passed in, which need not be the current one.
    engine::EngineLocal<State>::Get(engine).store = store;
}

engine::Event<const std::vector<std::string>&>& PlayerStats::Saved()
{
    return CurrentState().saved;
}

engine::PreferenceStore* PlayerStats::GetPreferenceStore()
{
    return CurrentState().store;
}

StatRegistry* PlayerStats::Registry()
{
    return CurrentState().stats;
}

bool PlayerStats::IsInitialized()
{
    return CurrentState().stats != nullptr;
}

void PlayerStats::LogMissingStat(std::string_view statKey)
{
    Log().Error(std::string(statKey) + " does NOT exist in DefaultPlayerStats.");
}

void PlayerStats::Initialize(StatRegistry& stats)
{
    State& s = CurrentState();
    // Fetched before the registry is recorded, so a missing store throws while IsInitialized still
    // answers false.
    engine::PreferenceStore& store = Store();
    s.stats = &stats;
    for (std::size_t i = 0; i < stats.Count(); ++i) {
        const std::string key = stats.EntryAt(i).first;
        if (store.HasKey(key)) {
            PopulateFromPlayerPrefs(key);
        } else {
            // The file's own loader has reported the unreadable record; it is replaced by the default.
            if (store.HadUnreadableRecord(key)) s.refused.insert(key);
            SaveToPlayerPrefs(key, stats.EntryAt(i).second->GetStatType());
        }
    }
    // The defaults of a first start are durable at once, not only after the first periodic save.
    store.FlushAndWait();
    ZephonCoroutine::CoroutineController::StartCoroutine(SaveRoutine());
}

bool PlayerStats::WasRefusedOnLoad(std::string_view statKey)
{
    // Keys are never removed from the set, so the answer stays true even after the stat has been
    // changed and saved again.
    const State& s = CurrentState();
    return s.refused.find(statKey) != s.refused.end();
}

bool PlayerStats::HasStat(std::string_view statKey)
{
    StatRegistry* stats = Registry();
    return stats && stats->Contains(std::string(statKey));
}

std::shared_ptr<BaseStat> PlayerStats::FindStat(std::string_view statKey)
{
    StatRegistry* stats = Registry();
    if (!stats) return nullptr;
    // Both an unknown key and a call before Initialize give null. The result shares ownership, so
    // it stays valid if the entry is later replaced.
    std::shared_ptr<BaseStat>* entry = stats->Find(std::string(statKey));
    return entry ? *entry : nullptr;
}

template <> std::int32_t PlayerStats::LoadValueFromPlayerPrefs<std::int32_t>(std::string_view statKey)
{
    // These specializations are plain reads without the double-read check: a key of another type
    // yields zero, false or an empty string, with nothing to tell it from a stored one.
    return Store().GetInt(statKey, 0);
}
template <> float PlayerStats::LoadValueFromPlayerPrefs<float>(std::string_view statKey)
{
    return Store().GetFloat(statKey, 0.0f);
}
template <> bool PlayerStats::LoadValueFromPlayerPrefs<bool>(std::string_view statKey)
{
    return Store().GetBool(statKey, false);
}
template <> std::int64_t PlayerStats::LoadValueFromPlayerPrefs<std::int64_t>(std::string_view statKey)
{
    return Store().GetLong(statKey, 0);
}
template <> std::string PlayerStats::LoadValueFromPlayerPrefs<std::string>(std::string_view statKey)
{
    return Store().GetString(statKey, std::string());
}

// The type of the registered default decides how the key is read, not what the store happens to
// hold. An early return means the stored value was refused and the default remains.
void PlayerStats::PopulateFromPlayerPrefs(std::string_view statKey)
{
    StatRegistry* stats = Registry();
    const std::string key(statKey);
    std::shared_ptr<BaseStat>* entry = stats ? stats->Find(key) : nullptr;
    if (!entry || !*entry) throw StatKeyNotFoundException(statKey);
    const HeldType type = (*entry)->GetStatType();
    Log().Debug("Populating " + key);

    engine::PreferenceStore& store = Store();
    std::string loadedText;
    const char* keyWord = "Key";
    if (type == HeldTypeOf<std::int32_t>()) {
        if (!LoadBounded<std::int32_t, IntStat>(key, *entry, loadedText)) return;
    } else if (type == HeldTypeOf<float>()) {
        if (!LoadBounded<float, FloatStat>(key, *entry, loadedText)) return;
    } else if (type == HeldTypeOf<std::int64_t>()) {
        if (!LoadBounded<std::int64_t, LongStat>(key, *entry, loadedText)) return;
        keyWord = "key";
    } else if (type == HeldTypeOf<std::string>()) {
        std::string value;
        if (!TryRead(store, key, value)) return KeepDefault(key, "is not of type string");
        *entry = std::make_shared<StringStat>(value);
        loadedText = std::move(value);
    } else if (IsTextBackedType(type)) {
        std::string value;
        if (!TryRead(store, key, value)) return KeepDefault(key, "is not of type string");
        // Text-backed stats are refilled in place, unlike the other kinds, since only the existing
        // object knows its element or model type. Reconstruct fills a fresh container before
        // subscribing to it, so loading does not mark the stat dirty.
        auto* textStat = dynamic_cast<StringStat*>(entry->get());
        if (!textStat) throw InvalidCastException();
        if (engine::JsonResult result = textStat->Reconstruct(value); !result)
            engine::Log::Error("PlayerStats: the stored value of \"" + key + "\" is not readable (" + result.Error() +
                               "); it stays empty until the stat changes");
        loadedText = std::move(value);
    } else if (type == HeldTypeOf<bool>()) {
        bool value = false;
        if (!TryRead(store, key, value)) return KeepDefault(key, "is not of type bool");
        *entry = std::make_shared<BoolStat>(value);
        loadedText = ValueText(value);
    } else if (type == HeldTypeOf<DateTime>()) {
        std::int64_t raw = 0;
        if (!TryRead(store, key, raw)) return KeepDefault(key, "is not of type int64");
        std::int64_t ticks = raw;
        // Plain ticks end at 3155378975999999999, while the UTC flag adds 4611686018427387904 and
        // the local flag makes the number negative, so flagged values always fail this test. The
        // Unix epoch packed as UTC is 5233041986427387904, which unpacks to 621355968000000000
        // ticks.
        if (!DateTime::IsValidTicks(raw)) {
            Log().Debug("Incoming value was saved as Binary");
            const std::optional<DateTime> unpacked = DateTime::TryFromBinary(raw);
            if (!unpacked) return KeepDefault(key, "(" + std::to_string(raw) + ") is no date");
            // Only the ticks are kept; the kind is dropped, and the next save of this stat writes
            // the plain form.
            ticks = unpacked->Ticks();
        }
        *entry = std::make_shared<DateStat>(ticks);
        loadedText = DateTime(ticks).ToString();
        keyWord = "key";
    } else {
        // A registered type with no branch here is a programming error, so it throws instead of
        // falling back to the default.
        throw InvalidCastException("Wrong Type " + HeldTypeName(type) + " in default player data dictionary ");
    }
    Log().Debug("Value " + loadedText + " with " + keyWord + " " + key + " Loaded", "PopulateFromPlayerPrefs");
}

void PlayerStats::SaveToPlayerPrefs(std::string_view statKey, HeldType type)
{
    engine::PreferenceStore& store = Store();
    std::string savedText;
    if (type == HeldTypeOf<std::int32_t>()) {
        const auto value = Get<std::int32_t>(statKey);
        store.SetInt(statKey, value);
        savedText = ValueText(value);
    } else if (type == HeldTypeOf<float>()) {
        const auto value = Get<float>(statKey);
        store.SetFloat(statKey, value);
        savedText = ValueText(value);
    } else if (type == HeldTypeOf<std::string>()) {
        std::string value = Get<std::string>(statKey);
        // Copied for the log before the value is moved into the store.
        savedText = value;
        store.SetString(statKey, std::move(value));
    } else if (type == HeldTypeOf<bool>()) {
        const auto value = Get<bool>(statKey);
        store.SetBool(statKey, value);
        savedText = ValueText(value);
    } else if (type == HeldTypeOf<std::int64_t>()) {
        const auto value = Get<std::int64_t>(statKey);
        store.SetLong(statKey, value);
        savedText = ValueText(value);
    } else if (IsTextBackedType(type)) {
        if (const auto* textStat = dynamic_cast<const StringStat*>(&detail::StatIn(Registry(), statKey)))
            store.SetString(statKey, textStat->Current);
        // Leaves before the closing debug line, so the JSON text is not logged.
        return;
    } else if (detail::StatIn(Registry(), statKey).GetStatType() == HeldTypeOf<DateTime>()) {
        // Asks the stat itself, not the type argument, whether it holds a date. Ticks alone are
        // stored, without the kind.
        const DateTime value = Get<DateTime>(statKey);
        store.SetLong(statKey, value.Ticks());
        savedText = ValueText(value);
    } else {
        throw InvalidCastException();
    }
    Log().Debug("Value " + savedText + " with Key " + std::string(statKey) + " Saved", "SaveToPlayerPrefs");
}

void PlayerStats::SaveDirtyStats(SaveMode mode)
{
    State& s = CurrentState();
    // Pause and quit can arrive before Initialize; there is nothing to save then, so this is no
    // error.
    if (!s.stats || !s.store) return;
    std::vector<std::string> saved;
    for (std::size_t i = 0; i < s.stats->Count(); ++i) {
        const auto& [key, stat] = s.stats->EntryAt(i);
        if (!stat || !stat->IsDirty()) continue;
        saved.push_back(key);
        // Holds the stat alive through the save even if its registry entry is replaced meanwhile.
        const std::shared_ptr<BaseStat> keep = stat;
        const HeldType type = keep->GetStatType();
        SaveToPlayerPrefs(key, type);
        // Cleared only once the value has reached the store; if the save throws, the stat stays
        // dirty and the next pass tries again.
        keep->_isDirty = false;
        Log().Debug(" " + key + " stat saved as " + HeldTypeName(type), "SaveRoutine");
    }
    // Flushes even when no stat was dirty. The durable mode blocks until the flush is done.
    if (mode == SaveMode::Durable) {
        s.store->FlushAndWait();
    } else {
        s.store->Flush();
    }
    // Raised after the flush call and only when something was saved, so handlers never get an
    // empty list.
    if (!saved.empty()) s.saved.Invoke(saved);
}

void PlayerStats::OnAppQuit()
{
    SaveDirtyStats(SaveMode::Durable);
}

void PlayerStats::OnPauseStateChanged(bool isPaused)
{
    // Acts on entering the pause only, because a suspended app may be ended by the system without
    // another call.
    if (isPaused) SaveDirtyStats(SaveMode::Durable);
}

engine::Routine PlayerStats::SaveRoutine()
{
    // Saves first and waits afterwards, so stats already dirty at the start do not sit through a
    // whole period.
    while (true) {
        SaveDirtyStats();
        co_await engine::WaitForSecondsRealtime{SavePeriodSeconds};
    }
}

} // namespace VelStats

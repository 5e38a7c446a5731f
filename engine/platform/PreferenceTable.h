// The in-memory side of a preference store: the current values plus what changed since the last save. Stores
// own one table each; the table never touches disk. A save takes the pending changes out as PreferenceChanges, a
// copy that stays valid whatever happens to the table afterwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The numbers are written to save files: never renumber. They follow PreferenceValue's alternatives (index + 1).
enum class PreferenceType : int32_t
{
    Int = 1,
    Float = 2,
    String = 3,
    Bool = 4,
    Long = 5,
};

using PreferenceValue = std::variant<int32_t, float, std::string, bool, int64_t>;

inline PreferenceType TypeOf(const PreferenceValue& value)
{
    return static_cast<PreferenceType>(value.index() + 1);
}

// The changes of one save, or of several merged in order: written in one transaction, all rows first when
// isClear, then each key set to its value (nullopt: deleted).
struct PreferenceChanges
{
    bool isClear = false;
    std::map<std::string, std::optional<PreferenceValue>, std::less<>> values;

    bool IsEmpty() const { return !isClear && values.empty(); }
    std::size_t Count() const { return values.size() + (isClear ? 1 : 0); }
    // Folds in changes made after these: a later clear drops everything before it, a later value wins.
    void MergeNewer(PreferenceChanges newer);
};

class PreferenceTable
{
public:
    const PreferenceValue* Find(std::string_view key) const;

    template <class T> T Get(std::string_view key, T defaultValue) const
    {
        if (const PreferenceValue* value = Find(key)) {
            if (const T* typed = std::get_if<T>(value)) return *typed;
        }
        return defaultValue;
    }

    void Set(std::string_view key, PreferenceValue value);
    void Delete(std::string_view key);
    void DeleteAll();

    // A value already on disk: stored without becoming a pending change.
    void Load(std::string key, PreferenceValue value);
    // A record on disk under `key` that could not be read: the key stays absent, but the record is remembered, so
    // that a caller can tell "never written" from "written and damaged".
    void LoadUnreadable(std::string key) { _unreadableKeys.insert(std::move(key)); }
    bool HadUnreadableRecord(std::string_view key) const { return _unreadableKeys.find(key) != _unreadableKeys.end(); }

    std::vector<std::string> Keys() const;

    bool HasPendingChanges() const { return _isClearPending || !_pendingKeys.empty(); }
    void MarkSaved();

    // The pending changes with their current values; afterwards nothing is pending.
    PreferenceChanges TakePendingChanges();
    // Changes taken out earlier that did not reach disk become pending again, with the values the table holds now
    // (which may be newer). A lost clear makes every key pending, so the next save writes exactly this table.
    void MarkPendingAgain(const PreferenceChanges& lost);

private:
    std::map<std::string, PreferenceValue, std::less<>> _values;
    // Keys set or deleted since the last save (a key absent from _values is to be deleted); a pending clear goes
    // before them.
    std::set<std::string, std::less<>> _pendingKeys;
    bool _isClearPending = false;
    // Keys of the records found unreadable when the file was loaded.
    std::set<std::string, std::less<>> _unreadableKeys;
};

} // namespace engine

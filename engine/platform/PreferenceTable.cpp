/*
 * Holds the current values in one map and, beside it, the set of keys changed since the last save
 * plus a flag for a pending clear. Sets and deletes edit the map and record the key; a save copies
 * the recorded keys with their values into a PreferenceChanges and resets the record. When that
 * save fails, the keys are recorded again, and the next copy reads whatever the map holds by then.
 */
#include "engine/platform/PreferenceTable.h"

namespace engine {

static_assert(std::is_same_v<std::variant_alternative_t<0, PreferenceValue>, int32_t> &&
                  std::is_same_v<std::variant_alternative_t<1, PreferenceValue>, float> &&
                  std::is_same_v<std::variant_alternative_t<2, PreferenceValue>, std::string> &&
                  std::is_same_v<std::variant_alternative_t<3, PreferenceValue>, bool> &&
                  std::is_same_v<std::variant_alternative_t<4, PreferenceValue>, int64_t>,
              "PreferenceType numbers are derived from the alternative order");

const PreferenceValue* PreferenceTable::Find(std::string_view key) const
{
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

void PreferenceTable::Set(std::string_view key, PreferenceValue value)
{
    auto it = _values.find(key);
    if (it == _values.end()) {
        _values.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    _pendingKeys.emplace(key);
}

void PreferenceTable::Delete(std::string_view key)
{
    auto it = _values.find(key);
    if (it != _values.end()) _values.erase(it);
    // Marked even when absent from memory: the file may hold a row under this key that was not loaded.
    _pendingKeys.emplace(key);
}

void PreferenceTable::DeleteAll()
{
    // Earlier key marks can go because the clear removes their rows anyway. A key set afterwards
    // is marked anew and written after the clear.
    _values.clear();
    _pendingKeys.clear();
    _isClearPending = true;
}

void PreferenceTable::Load(std::string key, PreferenceValue value)
{
    _values.insert_or_assign(std::move(key), std::move(value));
}

std::vector<std::string> PreferenceTable::Keys() const
{
    std::vector<std::string> keys;
    keys.reserve(_values.size());
    for (const auto& entry : _values)
        keys.push_back(entry.first);
    return keys;
}

void PreferenceTable::MarkSaved()
{
    _pendingKeys.clear();
    _isClearPending = false;
}

PreferenceChanges PreferenceTable::TakePendingChanges()
{
    PreferenceChanges changes;
    changes.isClear = _isClearPending;
    for (const std::string& key : _pendingKeys) {
        const PreferenceValue* value = Find(key);
        // Set a=1, Set a=2, Delete b comes out as {a: 2, b: nullopt}: one entry per key, with its
        // last state.
        changes.values.emplace(key, value != nullptr ? std::optional<PreferenceValue>(*value) : std::nullopt);
    }
    MarkSaved();
    return changes;
}

void PreferenceTable::MarkPendingAgain(const PreferenceChanges& lost)
{
    if (lost.isClear) {
        // The file may still hold rows from before the clear that the table no longer knows.
        _isClearPending = true;
        for (const auto& entry : _values)
            _pendingKeys.insert(entry.first);
    }
    for (const auto& entry : lost.values)
        _pendingKeys.insert(entry.first);
}

void PreferenceChanges::MergeNewer(PreferenceChanges newer)
{
    if (newer.isClear) {
        *this = std::move(newer);
        return;
    }
    // isClear stays as it was: a clear with {a: 1} merged with {a: nullopt, b: 2} becomes a clear
    // with {a: nullopt, b: 2}.
    for (auto& entry : newer.values)
        values.insert_or_assign(entry.first, std::move(entry.second));
}

} // namespace engine

/*
 * Forwards typed reads to the in-memory table, where the type of the default value tells Get which
 * type is wanted.
 */
#include "engine/platform/MemoryPreferenceStore.h"

namespace engine {

int32_t MemoryPreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const
{
    return _table.Get(key, defaultValue);
}

float MemoryPreferenceStore::GetFloat(std::string_view key, float defaultValue) const
{
    return _table.Get(key, defaultValue);
}

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string defaultValue) const
{
    return _table.Get(key, std::move(defaultValue));
}

bool MemoryPreferenceStore::GetBool(std::string_view key, bool defaultValue) const
{
    return _table.Get(key, defaultValue);
}

int64_t MemoryPreferenceStore::GetLong(std::string_view key, int64_t defaultValue) const
{
    return _table.Get(key, defaultValue);
}

bool MemoryPreferenceStore::Flush()
{
    // Nothing is written anywhere; marking the table saved is what lets HasPendingChanges tell
    // whether a caller flushed after its last change.
    _table.MarkSaved();
    return true;
}

} // namespace engine

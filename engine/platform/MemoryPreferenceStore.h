// A preference store that keeps everything in memory and loses it with the object: for tests and for platforms
// whose storage is driven from outside. Flush always succeeds.
#pragma once

#include "engine/platform/PreferenceStore.h"
#include "engine/platform/PreferenceTable.h"

namespace engine {

class MemoryPreferenceStore final : public PreferenceStore
{
public:
    bool HasKey(std::string_view key) const override { return _table.Find(key) != nullptr; }

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string defaultValue = {}) const override;
    bool GetBool(std::string_view key, bool defaultValue = false) const override;
    int64_t GetLong(std::string_view key, int64_t defaultValue = 0) const override;

    void SetInt(std::string_view key, int32_t value) override { _table.Set(key, value); }
    void SetFloat(std::string_view key, float value) override { _table.Set(key, value); }
    void SetString(std::string_view key, std::string value) override { _table.Set(key, std::move(value)); }
    void SetBool(std::string_view key, bool value) override { _table.Set(key, value); }
    void SetLong(std::string_view key, int64_t value) override { _table.Set(key, value); }

    void DeleteKey(std::string_view key) override { _table.Delete(key); }
    void DeleteAll() override { _table.DeleteAll(); }
    bool Flush() override;
    std::vector<std::string> Keys() const override { return _table.Keys(); }

    // True between a change and the next Flush (lets callers check that they save where they should).
    bool HasPendingChanges() const { return _table.HasPendingChanges(); }

private:
    PreferenceTable _table;
};

} // namespace engine

// Key-value preference store holding the game's save data. Sets are visible to reads at once and reach disk only
// at Flush, which writes every pending change in one transaction. Stores are used from the main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PreferenceStore
{
public:
    PreferenceStore() = default;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    virtual ~PreferenceStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;

    // A key holding a value of another type reads as the default: values are never converted between types.
    virtual int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string defaultValue = {}) const = 0;
    virtual bool GetBool(std::string_view key, bool defaultValue = false) const = 0;
    virtual int64_t GetLong(std::string_view key, int64_t defaultValue = 0) const = 0;

    // A set replaces whatever the key held, whatever its type.
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string value) = 0;
    virtual void SetBool(std::string_view key, bool value) = 0;
    virtual void SetLong(std::string_view key, int64_t value) = 0;

    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Writes every pending change in one transaction. On failure logs one error line, returns false and keeps
    // the changes pending, so the next Flush tries them again.
    virtual bool Flush() = 0;

    // Sorted; for diagnostics.
    virtual std::vector<std::string> Keys() const = 0;
};

} // namespace engine

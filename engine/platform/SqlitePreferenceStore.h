// Preference store kept in one SQLite file, loaded whole at Open; Flush writes the pending changes in one
// transaction. Rows: prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) with type (PreferenceType)
// 1 int -> INTEGER, 2 float -> REAL, 3 string -> TEXT, 4 bool -> INTEGER 0/1, 5 long -> INTEGER; a NaN float is
// stored as NULL. PRAGMA user_version holds SchemaVersion. Opening never fails because of the file's content.
#pragma once

#include "engine/platform/PreferenceStore.h"
#include "engine/platform/PreferenceTable.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace engine {

inline constexpr std::string_view DefaultPreferenceFileName = "prefs.sqlite3";

// $XDG_DATA_HOME/merge-runner when XDG_DATA_HOME is absolute, else $HOME/.local/share/merge-runner.
std::filesystem::path DefaultSaveDirectory();

class SqlitePreferenceStore final : public PreferenceStore
{
public:
    static constexpr int SchemaVersion = 1;

    // Creates the parent directories and the file as needed. A damaged or foreign file is moved aside to
    // "<file>.broken-<UTC YYYYmmdd-HHMMSS>" (with its -wal, -shm and -journal companions) and replaced by an
    // empty store; when no file can be used at all the store lives in memory only (one error line). The path
    // ":memory:" asks for a memory-only store directly.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& file);

    // Closes without flushing: changes not flushed are lost, as after a crash.
    ~SqlitePreferenceStore() override;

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

    // The absolute path of the file in use; empty when the store lives in memory only.
    const std::filesystem::path& File() const { return _file; }
    bool IsPersistent() const { return _database != nullptr; }
    bool HasPendingChanges() const { return _table.HasPendingChanges(); }

private:
    struct Database;

    SqlitePreferenceStore(std::filesystem::path file, std::unique_ptr<Database> database, PreferenceTable table);

    // Writes the pending changes in one transaction; on failure rolls back and returns the reason.
    bool WritePending(std::string& error);

    std::filesystem::path _file;
    std::unique_ptr<Database> _database;
    PreferenceTable _table;
};

} // namespace engine

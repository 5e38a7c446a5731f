// Key-value preference store holding the game's save data. Values live in memory, which is the truth for reads;
// a store opened on a file also has a writer thread that puts each flush on disk while the frames go on. Sets are
// visible to reads at once and reach disk only through a flush. Every call is made from the frame thread.
#pragma once

#include "engine/platform/PreferenceTable.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr std::string_view DefaultPreferenceFileName = "prefs.sqlite3";

// $XDG_DATA_HOME/merge-runner when XDG_DATA_HOME is absolute, else $HOME/.local/share/merge-runner.
std::filesystem::path DefaultSaveDirectory();

class PreferenceStore final
{
public:
    // A store without a file: flushes only mark the changes saved, everything is lost with the object.
    PreferenceStore();

    // A store on `file` (see PreferenceFile for the format and what happens to a damaged file); opening never fails
    // because of the file's content. When no file can be used at all the store lives in memory only (one error
    // line). The path ":memory:" asks for a memory-only store directly.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);
    // As Open, but null when no file can be used at all, with the reason in `error` and nothing logged: for a save
    // place the player named, where playing without saving would be a surprise.
    static std::unique_ptr<PreferenceStore> OpenFile(const std::filesystem::path& file, std::string& error);

    // Waits until every flush handed to the writer is on disk. Changes never flushed are lost, as after a crash.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    bool HasKey(std::string_view key) const { return _table.Find(key) != nullptr; }
    // True when the file held a record under `key` that could not be read when the store was opened (HasKey is
    // false for it until the key is set).
    bool HadUnreadableRecord(std::string_view key) const { return _table.HadUnreadableRecord(key); }

    // A key holding a value of another type reads as the default: values are never converted between types.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const { return _table.Get(key, defaultValue); }
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const { return _table.Get(key, defaultValue); }
    std::string GetString(std::string_view key, std::string defaultValue = {}) const;
    bool GetBool(std::string_view key, bool defaultValue = false) const { return _table.Get(key, defaultValue); }
    int64_t GetLong(std::string_view key, int64_t defaultValue = 0) const { return _table.Get(key, defaultValue); }

    // A set replaces whatever the key held, whatever its type.
    void SetInt(std::string_view key, int32_t value) { _table.Set(key, value); }
    void SetFloat(std::string_view key, float value) { _table.Set(key, value); }
    void SetString(std::string_view key, std::string value) { _table.Set(key, std::move(value)); }
    void SetBool(std::string_view key, bool value) { _table.Set(key, value); }
    void SetLong(std::string_view key, int64_t value) { _table.Set(key, value); }

    void DeleteKey(std::string_view key) { _table.Delete(key); }
    void DeleteAll() { _table.DeleteAll(); }

    // Hands a copy of every pending change to the writer, which writes it in one transaction; returns without
    // waiting for the disk, so it promises only that the copy was taken. A write that failed since the previous
    // call is reported here (one error line) and returns false; its changes went back to pending and go with this
    // flush.
    bool Flush();
    // Hands over the pending changes as Flush does, then waits until everything handed to the writer is on disk:
    // for pause and quit, after which the process may be killed. Returns true when every change made before the
    // call is on disk; otherwise logs one error line per failed write and keeps those changes pending for the next
    // flush.
    bool FlushAndWait();

    // Sorted; for diagnostics.
    std::vector<std::string> Keys() const { return _table.Keys(); }

    // The absolute path of the file in use; empty when the store lives in memory only.
    const std::filesystem::path& File() const { return _file; }
    bool IsPersistent() const { return _writer != nullptr; }
    // True between a change and the next flush, and again once a failed write has been reported.
    bool HasPendingChanges() const { return _table.HasPendingChanges(); }

private:
    class Writer;

    PreferenceStore(std::filesystem::path file, PreferenceTable table, std::unique_ptr<Writer> writer);

    // Logs the failures the writer met since the last call and marks their changes pending again; false if any.
    bool ReportFailedWrites();

    std::filesystem::path _file;
    PreferenceTable _table;
    // Null for a store without a file.
    std::unique_ptr<Writer> _writer;
};

} // namespace engine

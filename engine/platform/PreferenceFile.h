// The SQLite file behind a preference store: opened and loaded whole on the frame thread, then written only by the
// store's writer thread, one PreferenceChanges per transaction. Rows: prefs(key TEXT PRIMARY KEY, type INTEGER NOT
// NULL, value) with type (PreferenceType) 1 int -> INTEGER, 2 float -> REAL, 3 string -> TEXT, 4 bool -> INTEGER 0/1,
// 5 long -> INTEGER; a NaN float is stored as NULL. PRAGMA user_version holds SchemaVersion.
#pragma once

#include "engine/platform/PreferenceTable.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class PreferenceFile
{
public:
    static constexpr int SchemaVersion = 1;

    // Creates the parent directories and the file as needed and loads its rows into `table`. A damaged or foreign
    // file is moved aside to "<file>.broken-<UTC YYYYmmdd-HHMMSS>" (with its -wal, -shm and -journal companions) and
    // replaced by an empty file. Null when no file can be used at all, with the reason in `error`. `path` must be
    // absolute. Logs the warnings of a recovery, so it runs on the frame thread.
    static std::unique_ptr<PreferenceFile> Open(const std::filesystem::path& path, PreferenceTable& table,
                                                std::string& error);

    ~PreferenceFile();
    PreferenceFile(const PreferenceFile&) = delete;
    PreferenceFile& operator=(const PreferenceFile&) = delete;

    const std::filesystem::path& Path() const { return _path; }

    // Writes the changes in one transaction, durable when it returns true (WAL, synchronous=FULL); on failure rolls
    // back and returns the reason. Never logs: it runs on the writer thread.
    bool Write(const PreferenceChanges& changes, std::string& error);

private:
    struct Database;

    PreferenceFile(std::filesystem::path path, std::unique_ptr<Database> database);

    std::filesystem::path _path;
    std::unique_ptr<Database> _database;
};

} // namespace engine

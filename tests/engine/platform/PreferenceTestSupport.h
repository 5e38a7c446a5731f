// Shared pieces of the preference store tests: a scratch directory removed afterwards, a log capture, and
// helpers that set or read a PreferenceValue through the typed store interface.
#pragma once

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/PreferenceTable.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine::testing {

// Creates a uniquely named directory under the system's temporary one and removes it with its
// contents when the object dies. Anything that keeps files open in it should be destroyed first.
class TempDirectory
{
public:
    TempDirectory()
    {
        // The serial separates directories within one process, the process id separates test
        // processes running side by side, and the random number covers a process id that is used
        // again after a run left its directory behind.
        static std::atomic<int> serial{0};
        std::random_device entropy;
        _path = std::filesystem::temp_directory_path() / ("mr-prefs-" + std::to_string(getpid()) + "-" +
                                                          std::to_string(serial++) + "-" + std::to_string(entropy()));
        std::filesystem::create_directories(_path);
    }
    ~TempDirectory()
    {
        // The overload taking an error code reports a failed removal through it instead of
        // throwing, since an exception leaving a destructor would end the test program.
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    // A copy would remove the same directory a second time, possibly while the other object still
    // used it.
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(std::string_view name) const { return _path / name; }

    // Names in the directory, sorted.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        // Only direct children are listed, including any extra files SQLite puts beside a
        // database. The iterator's order is unspecified, hence the sort below.
        for (const auto& entry : std::filesystem::directory_iterator(_path)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path _path;
};

// Collects log lines with their channel for as long as it lives, so a test can count them or
// search their text.
class LogCapture
{
public:
    // The callback holds this object's address, so the object must stay where it was built while
    // the sink exists.
    LogCapture() : _sink([this](LogChannel channel, std::string_view line) { lines.emplace_back(channel, line); }) {}

    int Count(LogChannel channel) const
    {
        int count = 0;
        for (const auto& line : lines)
            count += line.first == channel ? 1 : 0;
        return count;
    }
    std::string Text() const
    {
        std::string text;
        for (const auto& line : lines)
            text += line.second + "\n";
        return text;
    }

    // Declared before the sink on purpose: members are built in order and destroyed in reverse, so
    // the callback never runs against a vector that isn't there.
    std::vector<std::pair<LogChannel, std::string>> lines;

private:
    ScopedLogSink _sink;
};

// Direct access to a save file through the SQLite C API, as the sqlite3 tool would see it.
class RawDatabase
{
public:
    explicit RawDatabase(const std::filesystem::path& file)
    {
        // The file is created if it is absent. When opening fails SQLite normally still hands back
        // a handle that carries the error, so a later Execute or Rows reports it.
        sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    }
    // Closing also works on a null handle, so it needs no check.
    ~RawDatabase() { sqlite3_close_v2(_db); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // The error message, empty on success.
    std::string Execute(const std::string& sql)
    {
        char* message = nullptr;
        if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return {};
        // SQLite allocates the message, so it is copied before sqlite3_free releases it. If none
        // was given, the connection's last error is used.
        std::string text = message != nullptr ? message : sqlite3_errmsg(_db);
        sqlite3_free(message);
        // An empty result means success to the caller, so a failure without text must still return
        // something.
        return text.empty() ? "error" : text;
    }

    // Every row, each column as text ("NULL" for NULL); a failing query yields one row holding its error.
    std::vector<std::vector<std::string>> Rows(const std::string& sql)
    {
        std::vector<std::vector<std::string>> rows;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            return {{std::string("error: ") + sqlite3_errmsg(_db)}};
        }
        int code;
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
            std::vector<std::string>& row = rows.emplace_back();
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                // The byte count is asked for after the text, because it then describes that text
                // form, and it keeps zero bytes inside a value that a plain C string would cut
                // off. A null pointer is what SQLite returns for NULL.
                row.push_back(text != nullptr ? std::string(text, sqlite3_column_bytes(statement, column)) : "NULL");
            }
        }
        // Rows gathered before a failing step are dropped, so a partial result can't be taken for
        // a full one. The message is read before finalizing the statement.
        if (code != SQLITE_DONE) rows = {{std::string("error: ") + sqlite3_errmsg(_db)}};
        sqlite3_finalize(statement);
        return rows;
    }

private:
    sqlite3* _db = nullptr;
};

// Returns the bytes unchanged; a file that can't be opened reads as an empty string.
inline std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// Replaces the whole content, creating the file if needed. The stream is flushed and closed on
// return, so a store may open the file straight afterwards.
inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Picks the setter from the type the value holds, so tests can loop over values of mixed types.
inline void SetValue(PreferenceStore& store, std::string_view key, const PreferenceValue& value)
{
    switch (TypeOf(value)) {
    case PreferenceType::Int:
        return store.SetInt(key, std::get<int32_t>(value));
    case PreferenceType::Float:
        return store.SetFloat(key, std::get<float>(value));
    case PreferenceType::String:
        return store.SetString(key, std::get<std::string>(value));
    case PreferenceType::Bool:
        return store.SetBool(key, std::get<bool>(value));
    case PreferenceType::Long:
        return store.SetLong(key, std::get<int64_t>(value));
    }
}

// Reads through the getter of the given type, with the given default (which must be of that type).
inline PreferenceValue ReadAs(const PreferenceStore& store, std::string_view key, const PreferenceValue& fallback)
{
    // The default's type selects the getter, not the type stored under the key. That is how a test
    // asks for a key as another type.
    switch (TypeOf(fallback)) {
    case PreferenceType::Int:
        return store.GetInt(key, std::get<int32_t>(fallback));
    case PreferenceType::Float:
        return store.GetFloat(key, std::get<float>(fallback));
    case PreferenceType::String:
        return store.GetString(key, std::get<std::string>(fallback));
    case PreferenceType::Bool:
        return store.GetBool(key, std::get<bool>(fallback));
    case PreferenceType::Long:
        return store.GetLong(key, std::get<int64_t>(fallback));
    }
    // Reached only if the type is none of the cases above; the result is then a
    // default-constructed value.
    return {};
}

// Floats compare by bit pattern, so -0.0 must stay negative and NaN equals the NaN that was stored.
inline bool SameValue(const PreferenceValue& a, const PreferenceValue& b)
{
    // Must come first: std::get<float>(b) below throws if b holds another type.
    if (a.index() != b.index()) return false;
    if (const float* x = std::get_if<float>(&a)) {
        const float y = std::get<float>(b);
        return std::memcmp(x, &y, sizeof y) == 0;
    }
    return a == b;
}

inline std::string Describe(const PreferenceValue& value)
{
    switch (TypeOf(value)) {
    case PreferenceType::Int:
        return "int " + std::to_string(std::get<int32_t>(value));
    case PreferenceType::Float: {
        char text[64];
        // Hexadecimal form is exact, so floats that differ only in their last bit print
        // differently. 2.5 comes out as 0x1.4p+1.
        std::snprintf(text, sizeof text, "float %a", static_cast<double>(std::get<float>(value)));
        return text;
    }
    case PreferenceType::String:
        return "string \"" + std::get<std::string>(value) + "\"";
    case PreferenceType::Bool:
        return std::get<bool>(value) ? "bool true" : "bool false";
    case PreferenceType::Long:
        return "long " + std::to_string(std::get<int64_t>(value));
    }
    return "?";
}

} // namespace engine::testing

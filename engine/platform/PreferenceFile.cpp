#include "engine/platform/PreferenceFile.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

// A second instance of the game holding the write lock is the only expected contention; a commit takes
// milliseconds, so waiting a second is generous without stalling start-up for long.
constexpr int BusyTimeoutMilliseconds = 1000;

struct ConnectionCloser
{
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

struct StatementFinalizer
{
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Leaves a cached statement ready for the next use and drops its bindings, which point into strings that
// outlive only the current call.
class StatementUse
{
public:
    explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
    ~StatementUse()
    {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* _statement;
};

// Whether a failed attempt says something about the file's content (move it aside and start again) or about
// its surroundings (busy, out of space, no permission: leave the file alone, it may be perfectly good).
enum class Failure
{
    None,
    Content,
    Environment,
};

Failure Classify(int code)
{
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_MISMATCH:
    case SQLITE_TOOBIG:
    case SQLITE_ERROR: // "no such table", unknown collation in a foreign schema and the like
        return Failure::Content;
    default:
        return Failure::Environment;
    }
}

std::string ErrorText(sqlite3* db, int code)
{
    return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
}

// Only for fixed SQL: nothing from keys or values is ever part of a statement's text.
int Execute(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

int Prepare(sqlite3* db, std::string_view sql, Statement& statement, unsigned int flags = 0)
{
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), flags, &raw, nullptr);
    statement.reset(raw);
    return code;
}

// The first column of the first row as text; empty when there is no row.
int QueryText(sqlite3* db, const char* sql, std::string& text)
{
    Statement statement;
    int code = Prepare(db, sql, statement);
    if (code != SQLITE_OK) return code;
    code = sqlite3_step(statement.get());
    text.clear();
    if (code == SQLITE_ROW) {
        if (const unsigned char* value = sqlite3_column_text(statement.get(), 0)) {
            text.assign(reinterpret_cast<const char*>(value),
                        static_cast<std::size_t>(sqlite3_column_bytes(statement.get(), 0)));
        }
        return SQLITE_OK;
    }
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

int QueryInteger(sqlite3* db, const char* sql, int64_t& number)
{
    Statement statement;
    int code = Prepare(db, sql, statement);
    if (code != SQLITE_OK) return code;
    code = sqlite3_step(statement.get());
    number = code == SQLITE_ROW ? sqlite3_column_int64(statement.get(), 0) : 0;
    return code == SQLITE_ROW || code == SQLITE_DONE ? SQLITE_OK : code;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string ColumnText(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                           : std::string();
}

// The prefs table must have exactly the columns this store writes; a value column with a declared type would
// give it an affinity that converts what is stored.
int CheckTableShape(sqlite3* db, bool& isExpected)
{
    Statement statement;
    int code = Prepare(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs')", statement);
    if (code != SQLITE_OK) return code;
    int columns = 0;
    bool hasKey = false;
    bool hasType = false;
    bool hasValue = false;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
        ++columns;
        std::string name = ColumnText(statement.get(), 0);
        std::string declared = ColumnText(statement.get(), 1);
        bool isNotNull = sqlite3_column_int(statement.get(), 2) != 0;
        int primaryKeyPosition = sqlite3_column_int(statement.get(), 3);
        if (name == "key") hasKey = EqualsIgnoringCase(declared, "TEXT") && primaryKeyPosition == 1;
        if (name == "type") hasType = EqualsIgnoringCase(declared, "INTEGER") && isNotNull && primaryKeyPosition == 0;
        if (name == "value") hasValue = declared.empty() && primaryKeyPosition == 0;
    }
    if (code != SQLITE_DONE) return code;
    isExpected = columns == 3 && hasKey && hasType && hasValue;
    return SQLITE_OK;
}

// A key as it may appear inside one log line: control bytes escaped, long keys cut.
std::string Printable(std::string_view key)
{
    constexpr std::size_t MaxLength = 80;
    std::string text;
    for (char c : key.substr(0, MaxLength)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            constexpr char Hex[] = "0123456789abcdef";
            text += "\\x";
            text += Hex[byte >> 4];
            text += Hex[byte & 0xf];
        } else {
            text += c;
        }
    }
    if (key.size() > MaxLength) text += "...";
    return text;
}

const char* StorageName(int storage)
{
    switch (storage) {
    case SQLITE_INTEGER:
        return "INTEGER";
    case SQLITE_FLOAT:
        return "REAL";
    case SQLITE_TEXT:
        return "TEXT";
    case SQLITE_BLOB:
        return "BLOB";
    default:
        return "NULL";
    }
}

// Reads one stored value as the type its row declares; nullopt for a record this store could not have written
// and cannot read without guessing.
std::optional<PreferenceValue> DecodeValue(int64_t type, sqlite3_stmt* statement, int column)
{
    const int storage = sqlite3_column_type(statement, column);
    switch (type) {
    case static_cast<int64_t>(PreferenceType::Int):
        if (storage == SQLITE_INTEGER) {
            int64_t number = sqlite3_column_int64(statement, column);
            if (number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max()) {
                return PreferenceValue(static_cast<int32_t>(number));
            }
        }
        break;
    case static_cast<int64_t>(PreferenceType::Float):
        if (storage == SQLITE_FLOAT) {
            double number = sqlite3_column_double(statement, column);
            // Outside the float range the conversion is undefined; such a value was not written by this store.
            if (std::isnan(number) || std::isinf(number) || std::fabs(number) <= FLT_MAX) {
                return PreferenceValue(static_cast<float>(number));
            }
        } else if (storage == SQLITE_INTEGER) {
            // A whole number typed into the sqlite3 tool: still the float it plainly means.
            return PreferenceValue(static_cast<float>(sqlite3_column_int64(statement, column)));
        } else if (storage == SQLITE_NULL) {
            return PreferenceValue(std::numeric_limits<float>::quiet_NaN()); // SQLite keeps NaN as NULL
        }
        break;
    case static_cast<int64_t>(PreferenceType::String):
        if (storage == SQLITE_TEXT) return PreferenceValue(ColumnText(statement, column));
        break;
    case static_cast<int64_t>(PreferenceType::Bool):
        // Strictly 0 or 1, as written: any other number is not a flag this store set.
        if (storage == SQLITE_INTEGER) {
            const int64_t number = sqlite3_column_int64(statement, column);
            if (number == 0 || number == 1) return PreferenceValue(number == 1);
        }
        break;
    case static_cast<int64_t>(PreferenceType::Long):
        if (storage == SQLITE_INTEGER)
            return PreferenceValue(static_cast<int64_t>(sqlite3_column_int64(statement, column)));
        break;
    default:
        break;
    }
    return std::nullopt;
}

int BindValue(sqlite3_stmt* statement, int index, const PreferenceValue& value)
{
    switch (TypeOf(value)) {
    case PreferenceType::Int:
        return sqlite3_bind_int64(statement, index, std::get<int32_t>(value));
    case PreferenceType::Float: {
        float number = std::get<float>(value);
        // Every float is exactly a double, so the REAL reads back as the same float.
        return std::isnan(number) ? sqlite3_bind_null(statement, index)
                                  : sqlite3_bind_double(statement, index, static_cast<double>(number));
    }
    case PreferenceType::String: {
        const std::string& text = std::get<std::string>(value);
        return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    case PreferenceType::Bool:
        return sqlite3_bind_int(statement, index, std::get<bool>(value) ? 1 : 0);
    case PreferenceType::Long:
        return sqlite3_bind_int64(statement, index, std::get<int64_t>(value));
    }
    return SQLITE_MISUSE;
}

int BindKey(sqlite3_stmt* statement, int index, const std::string& key)
{
    return sqlite3_bind_text64(statement, index, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

struct OpenAttempt
{
    Connection connection;
    PreferenceTable table;
    std::vector<std::string> warnings;
    Failure failure = Failure::None;
    std::string reason;
};

OpenAttempt Failed(OpenAttempt attempt, Failure failure, std::string reason)
{
    attempt.connection.reset();
    attempt.failure = failure;
    attempt.reason = std::move(reason);
    return attempt;
}

OpenAttempt FailedCode(OpenAttempt attempt, int code, std::string_view step)
{
    std::string reason = std::string(step) + ": " + ErrorText(attempt.connection.get(), code);
    return Failed(std::move(attempt), Classify(code), std::move(reason));
}

int LoadRows(sqlite3* db, const std::string& file, PreferenceTable& table, std::vector<std::string>& warnings)
{
    Statement statement;
    int code = Prepare(db, "SELECT key, type, value FROM prefs", statement);
    if (code != SQLITE_OK) return code;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = statement.get();
        const int keyStorage = sqlite3_column_type(row, 0);
        const int typeStorage = sqlite3_column_type(row, 1);
        std::string key = keyStorage == SQLITE_TEXT ? ColumnText(row, 0) : std::string();
        std::optional<PreferenceValue> value;
        int64_t type = typeStorage == SQLITE_INTEGER ? sqlite3_column_int64(row, 1) : 0;
        const int valueStorage = sqlite3_column_type(row, 2);
        // Only text keys can be matched by the bound text keys of later writes and deletes.
        if (keyStorage == SQLITE_TEXT && typeStorage == SQLITE_INTEGER) value = DecodeValue(type, row, 2);
        if (value) {
            table.Load(std::move(key), std::move(*value));
        } else {
            if (keyStorage == SQLITE_TEXT) table.LoadUnreadable(key);
            warnings.push_back("PreferenceStore: " + file + ": ignoring unreadable record (key " +
                               (keyStorage == SQLITE_TEXT ? "'" + Printable(key) + "'" : StorageName(keyStorage)) +
                               ", type " +
                               (typeStorage == SQLITE_INTEGER ? std::to_string(type) : StorageName(typeStorage)) +
                               ", value " + StorageName(valueStorage) + ")");
        }
    }
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

OpenAttempt TryOpen(const fs::path& file)
{
    OpenAttempt attempt;
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    attempt.connection.reset(raw); // a failed open still hands out a handle that must be closed
    if (code != SQLITE_OK) return FailedCode(std::move(attempt), code, "open");

    sqlite3* db = raw;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, BusyTimeoutMilliseconds);
    // A foreign file may carry triggers or views; keep them from reaching functions with side effects.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, static_cast<int*>(nullptr));
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, static_cast<int*>(nullptr));
    // Until the file is trusted, closing must not checkpoint: that would fold a WAL into a damaged file and delete
    // the WAL, instead of leaving both to be moved aside as they were found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));

    int64_t version = 0;
    if ((code = QueryInteger(db, "PRAGMA user_version", version)) != SQLITE_OK) {
        return FailedCode(std::move(attempt), code, "reading the schema version");
    }
    std::string integrity;
    if ((code = QueryText(db, "PRAGMA integrity_check", integrity)) != SQLITE_OK) {
        return FailedCode(std::move(attempt), code, "integrity check");
    }
    if (integrity != "ok") return Failed(std::move(attempt), Failure::Content, "integrity check: " + integrity);

    int64_t objectCount = 0;
    if ((code = QueryInteger(db, "SELECT count(*) FROM sqlite_schema", objectCount)) != SQLITE_OK) {
        return FailedCode(std::move(attempt), code, "reading the schema");
    }
    // A new or zero-length file, or one whose creation was interrupted before its first commit.
    const bool isEmpty = version == 0 && objectCount == 0;
    if (!isEmpty) {
        if (version != PreferenceFile::SchemaVersion) {
            return Failed(std::move(attempt), Failure::Content,
                          "schema version " + std::to_string(version) + ", expected " +
                              std::to_string(PreferenceFile::SchemaVersion));
        }
        bool isExpected = false;
        if ((code = CheckTableShape(db, isExpected)) != SQLITE_OK) {
            return FailedCode(std::move(attempt), code, "reading the table layout");
        }
        if (!isExpected) return Failed(std::move(attempt), Failure::Content, "no prefs table of the expected layout");
    }

    std::string journalMode;
    if ((code = QueryText(db, "PRAGMA journal_mode=WAL", journalMode)) != SQLITE_OK) {
        return FailedCode(std::move(attempt), code, "switching to WAL");
    }
    if (!EqualsIgnoringCase(journalMode, "wal")) {
        // Some file systems cannot share the WAL index; a rollback journal with full syncs is as safe, only slower.
        attempt.warnings.push_back("PreferenceStore: " + file.string() + ": WAL unavailable, journal mode is " +
                                   journalMode);
    }
    if ((code = Execute(db, "PRAGMA synchronous=FULL")) != SQLITE_OK) {
        return FailedCode(std::move(attempt), code, "setting synchronous=FULL");
    }

    if (isEmpty) {
        code = Execute(db, "BEGIN IMMEDIATE;"
                           "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);"
                           "PRAGMA user_version=1;"
                           "COMMIT;");
        static_assert(PreferenceFile::SchemaVersion == 1, "the creation script writes user_version 1");
        // On failure, closing the connection rolls back whatever the script had begun.
        if (code != SQLITE_OK) return FailedCode(std::move(attempt), code, "creating the table");
    } else if ((code = LoadRows(db, file.string(), attempt.table, attempt.warnings)) != SQLITE_OK) {
        return FailedCode(std::move(attempt), code, "reading the table");
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, static_cast<int*>(nullptr));
    return attempt;
}

std::string UtcTimestamp()
{
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

bool PathExists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

constexpr const char* CompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// Moves the file and its companions aside; a WAL or journal left next to the fresh file would be replayed
// into it. Returns the new path of the file, or an empty path with the error.
fs::path MoveAside(const fs::path& file, std::error_code& error)
{
    const std::string base = file.string() + ".broken-" + UtcTimestamp();
    std::string target = base;
    for (int attempt = 2; PathExists(target) || PathExists(target + "-wal") || PathExists(target + "-shm"); ++attempt) {
        target = base + "-" + std::to_string(attempt);
    }
    fs::rename(file, target, error);
    if (error) return {};
    for (const char* suffix : CompanionSuffixes) {
        fs::path companion = file.string() + suffix;
        if (!PathExists(companion)) continue;
        fs::rename(companion, target + suffix, error);
        if (error) return {};
    }
    return target;
}

} // namespace

struct PreferenceFile::Database
{
    // Declared first so that it is closed after the statements are finalised.
    Connection connection;
    Statement upsert;
    Statement remove;
    Statement clear;
};

PreferenceFile::PreferenceFile(fs::path path, std::unique_ptr<Database> database)
    : _path(std::move(path)), _database(std::move(database))
{}

PreferenceFile::~PreferenceFile() = default;

std::unique_ptr<PreferenceFile> PreferenceFile::Open(const fs::path& path, PreferenceTable& table, std::string& error)
{
    auto fallBack = [&](const std::string& reason) {
        error = reason;
        return std::unique_ptr<PreferenceFile>();
    };

    std::error_code fsError;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), fsError);
        if (fsError) return fallBack("cannot create " + path.parent_path().string() + ": " + fsError.message());
    }

    OpenAttempt attempt = TryOpen(path);
    if (attempt.failure == Failure::Content) {
        const std::string reason = attempt.reason;
        fs::path moved = MoveAside(path, fsError);
        if (moved.empty()) return fallBack(reason + "; cannot move it aside: " + fsError.message());
        Log::Warning("PreferenceStore: " + path.string() + " is damaged or not a save file (" + reason +
                     "); moved it to " + moved.string() + " and started with empty preferences");
        attempt = TryOpen(path);
    }
    if (attempt.failure != Failure::None) return fallBack(attempt.reason);

    auto database = std::make_unique<Database>();
    database->connection = std::move(attempt.connection);
    sqlite3* db = database->connection.get();
    int code = Prepare(db,
                       "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       database->upsert, SQLITE_PREPARE_PERSISTENT);
    if (code == SQLITE_OK) {
        code = Prepare(db, "DELETE FROM prefs WHERE key = ?1", database->remove, SQLITE_PREPARE_PERSISTENT);
    }
    if (code == SQLITE_OK) code = Prepare(db, "DELETE FROM prefs", database->clear, SQLITE_PREPARE_PERSISTENT);
    if (code != SQLITE_OK) return fallBack(std::string("preparing statements: ") + sqlite3_errmsg(db));

    for (const std::string& warning : attempt.warnings)
        Log::Warning(warning);
    table = std::move(attempt.table);
    return std::unique_ptr<PreferenceFile>(new PreferenceFile(path, std::move(database)));
}

bool PreferenceFile::Write(const PreferenceChanges& changes, std::string& error)
{
    sqlite3* db = _database->connection.get();
    auto fail = [&] {
        error = sqlite3_errmsg(db);
        if (sqlite3_get_autocommit(db) == 0) Execute(db, "ROLLBACK");
        return false;
    };
    auto stepDone = [](sqlite3_stmt* statement) { return sqlite3_step(statement) == SQLITE_DONE; };

    if (Execute(db, "BEGIN IMMEDIATE") != SQLITE_OK) return fail();
    if (changes.isClear) {
        StatementUse use(_database->clear.get());
        if (!stepDone(_database->clear.get())) return fail();
    }
    for (const auto& [key, value] : changes.values) {
        sqlite3_stmt* statement = value ? _database->upsert.get() : _database->remove.get();
        StatementUse use(statement);
        int code = BindKey(statement, 1, key);
        if (code == SQLITE_OK && value) {
            code = sqlite3_bind_int(statement, 2, static_cast<int>(TypeOf(*value)));
            if (code == SQLITE_OK) code = BindValue(statement, 3, *value);
        }
        if (code != SQLITE_OK || !stepDone(statement)) return fail();
    }
    if (Execute(db, "COMMIT") != SQLITE_OK) return fail();
    return true;
}

} // namespace engine

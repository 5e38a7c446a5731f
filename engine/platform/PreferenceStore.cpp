#include "engine/platform/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/platform/PreferenceFile.h"

#include <pwd.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

// Owns the file and the one thread that writes it. The frame thread hands changes over and collects failures; the
// thread touches nothing but the file and what the mutex guards, and never logs (the log is not thread-safe).
class PreferenceStore::Writer
{
public:
    struct FailedWrite
    {
        PreferenceChanges changes;
        std::string reason;
    };

    explicit Writer(std::unique_ptr<PreferenceFile> file) : _file(std::move(file)), _thread([this] { Run(); }) {}

    // Writes what is still queued, then ends the thread.
    ~Writer()
    {
        {
            std::lock_guard lock(_mutex);
            _isStopping = true;
        }
        _wake.notify_one();
        _thread.join();
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Changes not yet taken by the thread are merged with these, so at most one batch ever waits.
    void HandOver(PreferenceChanges changes)
    {
        {
            std::lock_guard lock(_mutex);
            if (_queued) {
                _queued->MergeNewer(std::move(changes));
            } else {
                _queued = std::move(changes);
            }
            ++_handedOver;
        }
        _wake.notify_one();
    }

    // Returns once everything handed over before the call has been written or has failed.
    void WaitUntilWritten()
    {
        std::unique_lock lock(_mutex);
        const uint64_t target = _handedOver;
        _written.wait(lock, [&] { return _finished >= target; });
    }

    std::vector<FailedWrite> TakeFailures()
    {
        std::lock_guard lock(_mutex);
        return std::exchange(_failures, {});
    }

private:
    void Run()
    {
        std::unique_lock lock(_mutex);
        for (;;) {
            _wake.wait(lock, [this] { return _queued.has_value() || _isStopping; });
            if (!_queued) return;
            PreferenceChanges batch = std::move(*_queued);
            _queued.reset();
            const uint64_t through = _handedOver;
            lock.unlock();
            std::string error;
            const bool isWritten = _file->Write(batch, error);
            lock.lock();
            if (!isWritten) {
                // Whatever arrived meanwhile goes with the failed changes: the file never holds a later save
                // without an earlier one. When nothing waits, the frame thread marks them pending again instead.
                if (_queued) {
                    PreferenceChanges retry = batch;
                    retry.MergeNewer(std::move(*_queued));
                    _queued = std::move(retry);
                }
                _failures.push_back({std::move(batch), std::move(error)});
            }
            _finished = through;
            _written.notify_all();
        }
    }

    std::unique_ptr<PreferenceFile> _file;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _written;
    std::optional<PreferenceChanges> _queued;
    // Hand-overs counted; _finished is the count the last finished batch included.
    uint64_t _handedOver = 0;
    uint64_t _finished = 0;
    std::vector<FailedWrite> _failures;
    bool _isStopping = false;
    // Last: the thread starts once everything above is constructed.
    std::thread _thread;
};

namespace {

std::string FailureLine(const fs::path& file, const PreferenceChanges& changes, const std::string& reason,
                        std::string_view outcome)
{
    return "PreferenceStore: could not save " + std::to_string(changes.Count()) + " changes to " + file.string() +
           " (" + reason + "); " + std::string(outcome);
}

} // namespace

fs::path DefaultSaveDirectory()
{
    constexpr std::string_view AppFolder = "merge-runner";
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr && *dataHome != '\0') {
        fs::path path = dataHome;
        if (path.is_absolute()) return path / AppFolder;
    }
    fs::path home;
    if (const char* homeVariable = std::getenv("HOME"); homeVariable != nullptr && *homeVariable != '\0') {
        home = homeVariable;
    } else {
        passwd entry{};
        passwd* found = nullptr;
        std::vector<char> buffer(16384);
        if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
            found->pw_dir != nullptr) {
            home = found->pw_dir;
        }
    }
    return home / ".local" / "share" / AppFolder;
}

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(fs::path file, PreferenceTable table, std::unique_ptr<Writer> writer)
    : _file(std::move(file)), _table(std::move(table)), _writer(std::move(writer))
{}

PreferenceStore::~PreferenceStore()
{
    if (_writer == nullptr) return;
    _writer->WaitUntilWritten();
    for (const Writer::FailedWrite& failure : _writer->TakeFailures())
        Log::Error(FailureLine(_file, failure.changes, failure.reason, "they are lost"));
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const fs::path& file)
{
    if (file == ":memory:") return std::make_unique<PreferenceStore>();
    std::string error;
    std::unique_ptr<PreferenceStore> store = OpenFile(file, error);
    if (store != nullptr) return store;
    Log::Warning("PreferenceStore: cannot use " + file.string() + " (" + error +
                 "); preferences are kept in memory only and will not be saved");
    return std::make_unique<PreferenceStore>();
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenFile(const fs::path& file, std::string& error)
{
    std::error_code pathError;
    // Absolute, so that a relative name such as "file:x" can never be taken for an SQLite URI.
    const fs::path path = fs::absolute(file, pathError);
    if (pathError) {
        error = "cannot resolve the path: " + pathError.message();
        return nullptr;
    }
    PreferenceTable table;
    std::unique_ptr<PreferenceFile> opened = PreferenceFile::Open(path, table, error);
    if (opened == nullptr) return nullptr;
    return std::unique_ptr<PreferenceStore>(
        new PreferenceStore(path, std::move(table), std::make_unique<Writer>(std::move(opened))));
}

std::string PreferenceStore::GetString(std::string_view key, std::string defaultValue) const
{
    return _table.Get(key, std::move(defaultValue));
}

bool PreferenceStore::Flush()
{
    if (_writer == nullptr) {
        _table.MarkSaved();
        return true;
    }
    const bool isClean = ReportFailedWrites();
    if (_table.HasPendingChanges()) _writer->HandOver(_table.TakePendingChanges());
    return isClean;
}

bool PreferenceStore::FlushAndWait()
{
    if (_writer == nullptr) {
        _table.MarkSaved();
        return true;
    }
    if (_table.HasPendingChanges()) _writer->HandOver(_table.TakePendingChanges());
    _writer->WaitUntilWritten();
    return ReportFailedWrites();
}

bool PreferenceStore::ReportFailedWrites()
{
    const std::vector<Writer::FailedWrite> failures = _writer->TakeFailures();
    for (const Writer::FailedWrite& failure : failures) {
        Log::Error(FailureLine(_file, failure.changes, failure.reason, "they are kept for the next save"));
        _table.MarkPendingAgain(failure.changes);
    }
    return failures.empty();
}

} // namespace engine

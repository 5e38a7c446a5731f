// Runs the game binary as a child process and collects what it printed and how it ended.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

struct Result
{
    int exitCode = -1; // -1 when ended by a signal
    int signal = 0;
    std::string out;
    std::string err;
};

// Runs MR_BINARY with args; when stopAfterMs > 0 the child gets SIGTERM after that many milliseconds.
Result RunGame(const std::vector<std::string>& args, int stopAfterMs = 0);
// Runs any program found on PATH.
Result RunProgram(const std::string& program, const std::vector<std::string>& args, int stopAfterMs = 0);
// The sqlite3 command-line tool on a store file: prints what the query selects.
std::string Sql(const std::string& file, const std::string& query);

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::string& text);

// While alive, children run with the address sanitizer's leak check off (no effect on other builds): a drawing run
// loads the GL driver, whose own allocations outlive its unloading and cannot be told from ours. The drawing code's
// own leaks are checked in process by the renderer's tests, which keep the driver loaded.
class GlDriverLeaksIgnored
{
public:
    GlDriverLeaksIgnored();
    ~GlDriverLeaksIgnored();
    GlDriverLeaksIgnored(const GlDriverLeaksIgnored&) = delete;
    GlDriverLeaksIgnored& operator=(const GlDriverLeaksIgnored&) = delete;

private:
    bool _had = false;
    std::string _previous;
};

// A fresh directory under the system temp folder, removed with the object.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& Path() const { return _path; }
    std::string operator/(const std::string& name) const { return (_path / name).string(); }

private:
    std::filesystem::path _path;
};

} // namespace e2e

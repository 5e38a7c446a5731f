/*
 * Runs a program as a child process whose output goes to files in a temporary folder, then reads
 * them back into a Result. RunGame and Sql both go through RunProgram, which owns the fork, the
 * optional SIGTERM and the wait. The sanitizer guard works by changing this process's own
 * environment, which a child inherits at the fork, so it must be alive before the run starts.
 */
#include "Process.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace e2e {

Result RunGame(const std::vector<std::string>& args, int stopAfterMs)
{
    return RunProgram(MR_BINARY, args, stopAfterMs);
}

std::string Sql(const std::string& file, const std::string& query)
{
    const Result r = RunProgram("sqlite3", {file, query});
    return r.out;
}

Result RunProgram(const std::string& program, const std::vector<std::string>& args, int stopAfterMs)
{
    TempDir io;
    // Files rather than pipes: a child that prints a lot cannot block on a full pipe while the
    // parent waits.
    const std::string outFile = io / "out", errFile = io / "err";
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = open("/dev/null", O_RDONLY);
        dup2(out, 1);
        dup2(err, 2);
        dup2(in, 0);
        std::vector<char*> argv;
        std::string binary = program;
        argv.push_back(binary.data());
        // execvp takes non-const pointers, so the arguments are copied, and the copies must live
        // until the call.
        std::vector<std::string> copy = args;
        for (auto& a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp(binary.c_str(), argv.data());
        // Reached only when execvp fails. _exit skips destructors, so the child does not remove
        // the folder the parent still reads.
        _exit(127);
    }
    if (stopAfterMs > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(stopAfterMs));
        // The child has not been waited for yet, so its pid cannot have been reused even if it
        // ended early.
        kill(pid, SIGTERM);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    Result r;
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    r.out = ReadFile(outFile);
    r.err = ReadFile(errFile);
    return r;
}

std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

TempDir::TempDir()
{
    std::random_device rd;
    _path =
        std::filesystem::temp_directory_path() / ("mr-e2e-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(_path);
}

TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

} // namespace e2e

namespace e2e {

GlDriverLeaksIgnored::GlDriverLeaksIgnored()
{
    const char* current = std::getenv("ASAN_OPTIONS");
    _had = current != nullptr;
    if (current) _previous = current;
    // Appended last to override an earlier detect_leaks setting while keeping the other options.
    const std::string options = _had ? _previous + ":detect_leaks=0" : std::string("detect_leaks=0");
    setenv("ASAN_OPTIONS", options.c_str(), 1);
}

GlDriverLeaksIgnored::~GlDriverLeaksIgnored()
{
    if (_had)
        setenv("ASAN_OPTIONS", _previous.c_str(), 1);
    else
        unsetenv("ASAN_OPTIONS");
}

} // namespace e2e

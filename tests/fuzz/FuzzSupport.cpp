/*
 * Gives the fuzz entry points their common ground: a failure that aborts, a check on the form of
 * error messages, and files for loaders that read from disk. CheckMessage reports through
 * FUZZ_CHECK, which ends in CheckFailed. Scratch creates one folder per process on first use, and
 * WriteBytes puts an input into a file the caller names.
 */
#include "FuzzSupport.h"

#include "FuzzTargets.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace fuzz {

void CheckFailed(const char* condition, const char* file, int line, const std::string& detail)
{
    // The precision cuts the detail at 2000 bytes, as it may carry a whole written record.
    std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n  %.2000s\n", file, line, condition, detail.c_str());
    std::abort();
}

void CheckMessage(const std::string& message)
{
    FUZZ_CHECK(!message.empty(), message);
    FUZZ_CHECK(message.size() <= MaxMessageBytes, message);
    for (std::size_t i = 0; i < message.size(); ++i) {
        // Without the cast, bytes from 0x80 up could be negative where char is signed, and UTF-8
        // text would fail the check.
        const auto c = static_cast<unsigned char>(message[i]);
        FUZZ_CHECK(c >= 0x20 && c != 0x7F, "byte " + std::to_string(c) + " at " + std::to_string(i) + " of " + message);
    }
}

namespace {

// Removed at exit, so replaying leaves no files behind.
struct ScratchFolder
{
    std::filesystem::path path;
    ScratchFolder()
    {
        std::error_code ec;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
        // The process id keeps fuzzers running side by side out of each other's folder.
        path = base / ("mr-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder()
    {
        // The error code keeps a failed removal from throwing out of the destructor, which would
        // end the process.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

} // namespace

const std::filesystem::path& Scratch()
{
    static ScratchFolder folder;
    return folder.path;
}

void WriteBytes(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    FUZZ_CHECK(out.good(), file.string());
}

} // namespace fuzz

// The fuzz entry points: one function per kind of input the game reads, each taking the raw bytes of one input.
// They are linked into the libFuzzer binaries (the fuzz preset) and into a normal test that replays every file of
// tests/fuzz/corpus/<target>/, so a crasher once found stays fixed without fuzzing. A broken invariant aborts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

struct Target
{
    const char* name; // the folder of its corpus
    Entry entry;
};

int FuzzJson(const std::uint8_t* data, std::size_t size);
int FuzzBoardRecord(const std::uint8_t* data, std::size_t size);
int FuzzTutorialRecord(const std::uint8_t* data, std::size_t size);
int FuzzGameData(const std::uint8_t* data, std::size_t size);
int FuzzLevel(const std::uint8_t* data, std::size_t size);
int FuzzRunnerConfig(const std::uint8_t* data, std::size_t size);
int FuzzUpgradeConfig(const std::uint8_t* data, std::size_t size);
int FuzzMergeConfig(const std::uint8_t* data, std::size_t size);
int FuzzScreensConfig(const std::uint8_t* data, std::size_t size);
int FuzzScript(const std::uint8_t* data, std::size_t size);
int FuzzOptions(const std::uint8_t* data, std::size_t size);

inline constexpr Target Targets[] = {
    {"json", FuzzJson},
    {"board_record", FuzzBoardRecord},
    {"tutorial_record", FuzzTutorialRecord},
    {"game_data", FuzzGameData},
    {"level", FuzzLevel},
    {"runner_config", FuzzRunnerConfig},
    {"upgrade_config", FuzzUpgradeConfig},
    {"merge_config", FuzzMergeConfig},
    {"screens_config", FuzzScreensConfig},
    {"script", FuzzScript},
    {"options", FuzzOptions},
};

// Aborts with the failed condition: what a fuzzer reports as a crash.
[[noreturn]] void CheckFailed(const char* condition, const char* file, int line, const std::string& detail);
#define FUZZ_CHECK(condition, detail)                                                                                  \
    do {                                                                                                               \
        if (!(condition)) ::fuzz::CheckFailed(#condition, __FILE__, __LINE__, (detail));                               \
    } while (0)

// A message for the user: one line without control characters, and short (values in it are cut).
void CheckMessage(const std::string& message);

} // namespace fuzz

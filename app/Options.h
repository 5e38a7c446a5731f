// The binary's command line. Bad options end the program with exit code 2 and one line naming the problem.
#pragma once

#include <cstdint>
#include <string>

namespace app {

struct Options
{
    bool headless = false;
    bool offscreen = false;  // the window drawn without a display, at the headless frame time
    std::int64_t frames = 0; // 0: run for `seconds` of game time instead
    double seconds = 3.0;
    bool secondsGiven = false;
    double fixedDt = 1.0 / 60.0;
    std::uint32_t seed = 1;
    bool debugLog = false;
    std::string saveDir;     // empty: the default save directory
    std::string eventsFile;  // empty: no event log
    std::string scriptFile;  // empty: no scripted input
    std::string dataDir;     // empty: the shipped data
    bool autoplay = false;   // the built-in player plays
    std::int64_t levels = 0; // with autoplay: stop after this many runs have ended; 0: no such limit
    // The scene to build: "game" (the game) or "merge-table" (the merge table alone, nothing saved).
    std::string scene = "game";
    std::string screenshot; // empty: none; else the last frame is written there as PNG
};

// Returns -1 to go on, or the exit code to end with (0 after --help, 2 for bad input).
int ParseOptions(int argc, char** argv, Options& options);

} // namespace app

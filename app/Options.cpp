#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace app {

int ParseOptions(int argc, char** argv, Options& options)
{
    CLI::App cli{"merge-runner: merge bullets on the board, then run the track and shoot your way to the finish."};
    cli.set_help_flag("-h,--help", "Print this help and exit");
    cli.add_flag("--headless", options.headless, "No window, no audio; a fixed frame time");
    cli.add_option("--frames", options.frames, "Stop after N frames");
    CLI::Option* seconds =
        cli.add_option("--seconds", options.seconds, "Stop after S seconds of game time (headless default 3)");
    cli.add_option("--fixed-dt", options.fixedDt, "Frame time of headless runs in seconds (default 1/60)")
        ->check(CLI::Range(1e-4, 1.0));
    cli.add_option("--seed", options.seed, "Seed of the game's random numbers (default 1)");
    cli.add_flag("--debug-log", options.debugLog, "Turn the loggers' master switch on");
    cli.add_option("--save-dir", options.saveDir, "Where progress is kept (default $XDG_DATA_HOME/merge-runner)");
    cli.add_option("--events", options.eventsFile, "Write game events as JSON lines to FILE");
    cli.add_option("--script", options.scriptFile, "Timed input events as JSON lines from FILE");
    cli.add_option("--data", options.dataDir, "Where game.json and the level templates are read");
    cli.add_flag("--autoplay", options.autoplay, "The built-in player plays, through the pointer path");
    CLI::Option* levels = cli.add_option("--levels", options.levels, "With --autoplay: exit 0 once N runs have ended")
                              ->check(CLI::Range(std::int64_t(1), std::int64_t(1000000)));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::string help = cli.help();
        if (!help.empty() && help.back() != '\n') help += '\n';
        std::printf("%s", help.c_str());
        return 0;
    } catch (const CLI::ParseError& e) {
        std::string message = e.what();
        if (const auto nl = message.find('\n'); nl != std::string::npos) message.resize(nl);
        std::fprintf(stderr, "merge-runner: %s (see --help)\n", message.c_str());
        return 2;
    }
    options.secondsGiven = seconds->count() > 0;
    if (options.frames < 0 || options.seconds < 0.0) {
        std::fprintf(stderr, "merge-runner: --frames and --seconds cannot be negative (see --help)\n");
        return 2;
    }
    if (levels->count() > 0 && !options.autoplay) {
        std::fprintf(stderr, "merge-runner: --levels needs --autoplay (see --help)\n");
        return 2;
    }
    return -1;
}

} // namespace app

/*
 * Turns the command line into an Options and stops at the first problem. CLI11 splits the
 * arguments, then the numbers are read from their text and checked against their ranges, and last
 * come the checks on files, folders and options that exclude or need each other. Each refusal
 * prints one line to stderr and gives 2, and --help prints to stdout and gives 0. The Options is
 * filled along the way, so it is complete only when the result is -1.
 */
#include "app/Options.h"

#include "engine/json/JsonWriter.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace app {

namespace {

// The bounds only reject what cannot be meant: a trillion frames is over 500 years at 60 frames a second, a billion
// seconds over 30 years. The frame time keeps the physics step meaningful.
constexpr std::int64_t MaxFrames = 1'000'000'000'000;
// The messages in ParseOptions spell out this bound and the two frame time bounds by hand, so
// change them together; only MaxFrames is printed from its constant.
constexpr double MaxSeconds = 1e9;
constexpr double MinFixedDt = 1e-4;
constexpr double MaxFixedDt = 1.0;

// CLI11's own messages echo the arguments as given: kept to one short line.
std::string OneShortLine(const std::string& message)
{
    // A message of exactly 160 bytes stays whole; a longer one is cut there and ends at 163 with
    // the dots.
    constexpr std::size_t MaxChars = 160;
    std::string line;
    // Without a line break find gives npos, and substr then takes the whole message.
    for (char c : message.substr(0, message.find('\n'))) {
        if (line.size() == MaxChars) {
            line += "...";
            break;
        }
        // The cast matters where char is signed: bytes from 0x80 up would be negative there, and
        // UTF-8 text would turn into question marks.
        line += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    }
    return line;
}

// Hands back the exit code, so a caller can report and leave in one return statement.
int Reject(const std::string& reason)
{
    std::fprintf(stderr, "merge-runner: %s (see --help)\n", reason.c_str());
    return 2;
}

// The whole text as one decimal number; false for anything else, an overflow included.
bool ParseWhole(const std::string& text, double& out)
{
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, out);
    // The check on stop refuses trailing text: "12x" reads as 12 but stops at the x. "inf" and
    // "nan" do pass here, so callers must test for a finite value themselves.
    return !text.empty() && ec == std::errc() && stop == end;
}

// Serves the integer options; a double picks the plain overload above. An unsigned type takes no
// minus sign, while a signed one does and needs its own range check.
template <class Integer> bool ParseWhole(const std::string& text, Integer& out)
{
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && stop == end;
}

std::string Quoted(const std::string& value)
{
    return engine::JsonWriter::QuoteForMessage(value);
}

// Empty when `file` is a regular file (or, with mayBeNew, names a new file in an existing folder).
std::string FileProblem(const std::string& file, bool mayBeNew)
{
    std::error_code ec;
    // The overload with an error code reports a missing file through the status instead of
    // throwing. It follows symbolic links, so a link to a regular file counts as one.
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (std::filesystem::is_regular_file(status)) return {};
    if (std::filesystem::is_directory(status)) return "is a directory, not a file";
    if (std::filesystem::exists(status)) return "is not a regular file";
    if (!mayBeNew) return "does not exist";
    const std::filesystem::path parent = std::filesystem::path(file).parent_path();
    // A bare name such as "shot.png" has an empty parent and means the current folder, so only a
    // path such as "out/shot.png" has its folder checked.
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) return "is in a folder that does not exist";
    return {};
}

} // namespace

int ParseOptions(int argc, char** argv, Options& options)
{
    CLI::App cli{"merge-runner: merge bullets on the board, then run the track and shoot your way to the finish."};
    cli.set_help_flag("-h,--help", "Print this help and exit");
    // Numbers are taken as text and read below, so that every spelling that is not a plain finite number in range
    // ("nan", "inf", "1e400", 2^64) is refused with the same kind of message.
    std::string frames;
    std::string seconds;
    std::string fixedDt;
    std::string seed;
    cli.add_flag("--headless", options.headless, "No window, no audio; a fixed frame time");
    cli.add_flag("--offscreen", options.offscreen,
                 "Draw as in a window but without a display (SDL's offscreen driver); a fixed frame time");
    cli.add_option("--screenshot", options.screenshot, "Write the last frame drawn to FILE as PNG")->type_name("FILE");
    CLI::Option* framesOption = cli.add_option("--frames", frames, "Stop after N frames")->type_name("N");
    CLI::Option* secondsOption =
        cli.add_option("--seconds", seconds, "Stop after S seconds of game time (headless default 3)")->type_name("S");
    CLI::Option* fixedDtOption =
        cli.add_option("--fixed-dt", fixedDt, "Frame time of headless runs in seconds (default 1/60)")->type_name("DT");
    CLI::Option* seedOption =
        cli.add_option("--seed", seed, "Seed of the game's random numbers (default 1)")->type_name("UINT");
    cli.add_flag("--debug-log", options.debugLog, "Turn the loggers' master switch on");
    cli.add_option("--save-dir", options.saveDir, "Where progress is kept (default $XDG_DATA_HOME/merge-runner)");
    cli.add_option("--events", options.eventsFile, "Write game events as JSON lines to FILE");
    cli.add_option("--script", options.scriptFile, "Timed input events as JSON lines from FILE");
    cli.add_option("--data", options.dataDir, "Where game.json and the level templates are read");
    cli.add_flag("--autoplay", options.autoplay, "The built-in player plays, through the pointer path");
    // CLI11 reads and checks this number itself, so a bad one is refused through the ParseError
    // handler. Starting the range at 1 leaves 0 to mean no limit.
    CLI::Option* levels = cli.add_option("--levels", options.levels, "With --autoplay: exit 0 once N runs have ended")
                              ->check(CLI::Range(std::int64_t(1), std::int64_t(1000000)));
    cli.add_option("--scene", options.scene, "The scene to play: game (default) or merge-table")->type_name("NAME");
    try {
        // CallForHelp derives from ParseError in CLI11, so its handler must stay first, or --help
        // would end with 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::string help = cli.help();
        if (!help.empty() && help.back() != '\n') help += '\n';
        std::printf("%s", help.c_str());
        return 0;
    } catch (const CLI::ParseError& e) {
        return Reject(OneShortLine(e.what()));
    }
    // The count tells an option that was given from one left out, whose default then stands
    // untested. A given 0 is accepted and means no frame limit.
    if (framesOption->count() > 0 &&
        (!ParseWhole(frames, options.frames) || options.frames < 0 || options.frames > MaxFrames))
        return Reject("--frames must be a whole number from 0 to " + std::to_string(MaxFrames) + ", not " +
                      Quoted(frames));
    // Kept apart from the value because the frame loop treats a given 3 unlike the default 3:
    // without --seconds, a window run has no time limit.
    options.secondsGiven = secondsOption->count() > 0;
    // The test for a finite value is what stops "nan", since both range comparisons are false for
    // it.
    if (options.secondsGiven && (!ParseWhole(seconds, options.seconds) || !std::isfinite(options.seconds) ||
                                 options.seconds < 0.0 || options.seconds > MaxSeconds)) {
        // Text that is no number at all, such as "abc", leaves the default 3.0 in place and so
        // gets the general message below; "-1" gets this one.
        if (options.seconds < 0.0) return Reject("--seconds cannot be negative, not " + Quoted(seconds));
        return Reject("--seconds must be a number from 0 to 1e9, not " + Quoted(seconds));
    }
    if (fixedDtOption->count() > 0 && (!ParseWhole(fixedDt, options.fixedDt) || !std::isfinite(options.fixedDt) ||
                                       options.fixedDt < MinFixedDt || options.fixedDt > MaxFixedDt))
        return Reject("--fixed-dt must be a number of seconds from 0.0001 to 1, not " + Quoted(fixedDt));
    // The range comes from the 32-bit type: 4294967296 overflows and "-1" has a sign, so both fail
    // to parse.
    if (seedOption->count() > 0 && !ParseWhole(seed, options.seed))
        return Reject("--seed must be a whole number from 0 to 4294967295, not " + Quoted(seed));
    if (options.headless && options.offscreen) return Reject("--headless draws nothing; --offscreen draws: pick one");
    if (!options.screenshot.empty()) {
        if (options.headless) return Reject("--screenshot needs a picture: use --offscreen instead of --headless");
        // FileProblem answers with a phrase that starts with a verb, made to follow "it" in the
        // message.
        if (const std::string problem = FileProblem(options.screenshot, true); !problem.empty())
            return Reject("cannot write the screenshot " + Quoted(options.screenshot) + ": it " + problem);
    }
    // The script is read, so it must exist already, while the screenshot and the event log may
    // name new files.
    if (!options.scriptFile.empty())
        if (const std::string problem = FileProblem(options.scriptFile, false); !problem.empty())
            return Reject("cannot read the script " + Quoted(options.scriptFile) + ": it " + problem);
    if (!options.eventsFile.empty())
        if (const std::string problem = FileProblem(options.eventsFile, true); !problem.empty())
            return Reject("cannot write the event log " + Quoted(options.eventsFile) + ": it " + problem);
    if (!options.dataDir.empty()) {
        std::error_code ec;
        // With the error code a missing folder gives false rather than an exception.
        if (!std::filesystem::is_directory(options.dataDir, ec))
            return Reject("--data " + Quoted(options.dataDir) + " is not a folder");
    }
    // main builds the game scene for every name but "merge-table", so a new scene needs a branch
    // there as well as a name here.
    if (options.scene != "game" && options.scene != "merge-table")
        return Reject("--scene must be game or merge-table, not " + Quoted(options.scene));
    if (options.scene != "game" && options.autoplay) return Reject("--autoplay plays the game scene only");
    if (levels->count() > 0 && !options.autoplay) {
        std::fprintf(stderr, "merge-runner: --levels needs --autoplay (see --help)\n");
        return 2;
    }
    // Negative because main takes any result from 0 up as an exit code.
    return -1;
}

} // namespace app

// The option parser on a command line of NUL-separated arguments. What it accepts must be a run that ends.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "app/Options.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace fuzz {

int FuzzOptions(const std::uint8_t* data, std::size_t size)
{
    // The program's name takes index 0, as in a real command line, so the input begins at index 1.
    std::vector<std::string> args{"merge-runner"};
    std::string current;
    // The limit of 32 includes the program's name, which leaves 31 arguments for the input. A NUL
    // ends an argument: the bytes a, NUL, NUL, b give "a", "" and "b", the last one added after
    // the loop.
    for (std::size_t i = 0; i < size && args.size() < 32; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (!current.empty() && args.size() < 32) args.push_back(current);
    // Filled only once args is complete, since a growing vector would move its strings and leave
    // these pointers dangling.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    app::Options options;
    const int code = app::ParseOptions(static_cast<int>(args.size()), argv.data(), options);
    FUZZ_CHECK(code == -1 || code == 0 || code == 2, std::to_string(code));
    // The ranges below are promised only for -1, the code on which the run goes on.
    if (code != -1) return 0;
    FUZZ_CHECK(std::isfinite(options.seconds) && options.seconds >= 0.0 && options.seconds <= 1e9,
               std::to_string(options.seconds));
    FUZZ_CHECK(std::isfinite(options.fixedDt) && options.fixedDt >= 1e-4 && options.fixedDt <= 1.0,
               std::to_string(options.fixedDt));
    FUZZ_CHECK(options.frames >= 0 && options.frames <= 1'000'000'000'000, std::to_string(options.frames));
    return 0;
}

} // namespace fuzz

/*
 * Sends each log line to the installed sink, or to the standard streams when none is set, and
 * aborts the process on a failed assertion.
 */
#include "engine/core/Log.h"

#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
Log::Sink& CurrentSink()
{
    // Built on first use, so static initialisers elsewhere can log.
    static Log::Sink sink;
    return sink;
}
} // namespace

void Log::Write(LogChannel channel, std::string_view line)
{
    if (auto& sink = CurrentSink()) {
        sink(channel, line);
        return;
    }
    std::FILE* stream = channel == LogChannel::Normal ? stdout : stderr;
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
    if (channel != LogChannel::Normal) std::fflush(stream);
}

Log::Sink Log::SetSink(Sink sink)
{
    // The moved-from sink has an unspecified state until the next line replaces it.
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

namespace detail {
void AssertFailed(const char* condition, const char* message, const char* file, int line)
{
    std::fprintf(stderr, "ENGINE_ASSERT(%s) failed at %s:%d: %s\n", condition, file, line, message);
    std::fflush(stderr);
    std::abort();
}
} // namespace detail

} // namespace engine

// The host's logging channels. Normal goes to stdout; warning, error and exception go to stderr. A sink can be
// installed (tests capture lines through it); the sink sees every line with its channel.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class LogChannel
{
    Normal,
    Warning,
    Error,
    Exception
};

class Log
{
public:
    using Sink = std::function<void(LogChannel, std::string_view)>;

    static void Write(LogChannel channel, std::string_view line);
    static void Info(std::string_view line) { Write(LogChannel::Normal, line); }
    static void Warning(std::string_view line) { Write(LogChannel::Warning, line); }
    static void Error(std::string_view line) { Write(LogChannel::Error, line); }
    static void Exception(std::string_view line) { Write(LogChannel::Exception, line); }

    // Replaces the sink; an empty sink restores the standard streams. Returns the previous sink.
    static Sink SetSink(Sink sink);
};

// Installs a sink for its lifetime and restores the previous one afterwards.
class ScopedLogSink
{
public:
    explicit ScopedLogSink(Log::Sink sink) : _previous(Log::SetSink(std::move(sink))) {}
    ~ScopedLogSink() { Log::SetSink(std::move(_previous)); }
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    Log::Sink _previous;
};

} // namespace engine

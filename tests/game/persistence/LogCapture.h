// Collects engine log lines for a test and turns the loggers' master switch on for its lifetime.
#pragma once

#include "engine/core/Log.h"
#include "game/utilities/ZepLog.h"

#include <string>
#include <string_view>
#include <vector>

namespace persistence_test {

struct LogLine
{
    engine::LogChannel channel;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

class LogCapture
{
public:
    LogCapture() { ZephonLog::ZepLog::IsDebugModeOn = true; }
    ~LogCapture() { ZephonLog::ZepLog::IsDebugModeOn = false; }
    // The sink's handler holds this object's address, so a capture must stay where it was built
    // and cannot be copied.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines;

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const LogLine& line : lines)
            texts.push_back(line.text);
        return texts;
    }
    std::size_t Count(engine::LogChannel channel) const
    {
        std::size_t n = 0;
        for (const LogLine& line : lines)
            n += line.channel == channel ? 1 : 0;
        return n;
    }

private:
    // Declared after lines, so it is built later and destroyed earlier, and the sink never
    // outlasts the vector it writes to. The text arrives as a view and is copied into a string,
    // because the characters behind a view need not outlive the call.
    engine::ScopedLogSink _sink{[this](engine::LogChannel channel, std::string_view text) {
        lines.push_back({channel, std::string(text)});
    }};
};

} // namespace persistence_test

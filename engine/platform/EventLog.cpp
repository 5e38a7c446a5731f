#include "engine/platform/EventLog.h"

#include "engine/core/Time.h"
#include "engine/json/JsonWriter.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {
struct LogState
{
    std::FILE* file = nullptr;
    bool capture = false;
    std::string buffer;
    std::string captured;
};
LogState& State()
{
    static LogState s;
    return s;
}

void AppendNumber(std::string& out, double v)
{
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char text[32];
    // Six decimals at most, trailing zeros dropped: stable text for the same value on every run.
    std::snprintf(text, sizeof text, "%.6f", v);
    char* end = text + std::strlen(text);
    while (end > text && end[-1] == '0')
        --end;
    if (end > text && end[-1] == '.') --end;
    *end = '\0';
    if (std::strcmp(text, "-0") == 0) std::strcpy(text, "0");
    out += text;
}
} // namespace

bool EventLog::Open(const std::filesystem::path& file, std::string& error)
{
    Close();
    std::FILE* f = std::fopen(file.c_str(), "w");
    if (!f) {
        error = "cannot write the event log '" + file.string() + "': " + std::strerror(errno);
        return false;
    }
    State().file = f;
    return true;
}

void EventLog::Close()
{
    LogState& s = State();
    Flush();
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
}

bool EventLog::IsOpen()
{
    return State().file != nullptr || State().capture;
}

void EventLog::CaptureInMemory(bool capture)
{
    State().capture = capture;
    State().captured.clear();
}

const std::string& EventLog::Captured()
{
    return State().captured;
}

void EventLog::Write(std::string_view type, std::initializer_list<EventField> fields)
{
    LogState& s = State();
    if (!s.file && !s.capture) return;
    std::string& out = s.buffer;
    out += "{\"t\":";
    AppendNumber(out, Time::GameTime());
    out += ",\"frame\":";
    out += std::to_string(Time::FrameCount());
    out += ",\"type\":";
    JsonWriter::AppendQuoted(out, type);
    for (const EventField& f : fields) {
        out += ',';
        JsonWriter::AppendQuoted(out, f.name);
        out += ':';
        std::visit(
            [&out](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::int64_t>)
                    out += std::to_string(v);
                else if constexpr (std::is_same_v<T, double>)
                    AppendNumber(out, v);
                else if constexpr (std::is_same_v<T, bool>)
                    out += v ? "true" : "false";
                else
                    JsonWriter::AppendQuoted(out, v);
            },
            f.value);
    }
    out += "}\n";
    if (s.capture) {
        s.captured += out;
        if (!s.file) out.clear();
    }
}

void EventLog::Flush()
{
    LogState& s = State();
    if (s.file && !s.buffer.empty()) {
        std::fwrite(s.buffer.data(), 1, s.buffer.size(), s.file);
        std::fflush(s.file);
    }
    s.buffer.clear();
}

EventLogSystem::EventLogSystem(Engine& engine)
{
    engine.AddToPhase(*this, FramePhase::EndOfFrame);
}

void EventLogSystem::RunPhase(FramePhase)
{
    // Wall clock, not the engine's: a headless run's simulated seconds may pass much slower or faster.
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (now - _lastFlush >= 1.0) {
        _lastFlush = now;
        EventLog::Flush();
    }
}

} // namespace engine

/*
 * Formats events as JSON lines and gathers them in a buffer that Flush hands to the file. The
 * static EventLog functions only find the current engine's EventLogSystem and forward to it. Its
 * Write appends to the buffer, RunPhase flushes at the end of a frame when a second has passed,
 * and Close flushes before it closes the file.
 */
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
void AppendNumber(std::string& out, double v)
{
    // JSON has no notation for NaN or infinity.
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char text[32];
    // Six decimals at most, trailing zeros dropped: stable text for the same value on every run.
    std::snprintf(text, sizeof text, "%.6f", v);
    char* end = text + std::strlen(text);
    // 2.5 is printed as 2.500000 and cut to 2.5; 3 becomes "3." and then loses its point. The loop
    // stops at the point, so the zeros of 100 survive.
    while (end > text && end[-1] == '0')
        --end;
    if (end > text && end[-1] == '.') --end;
    *end = '\0';
    // A tiny negative value such as -0.0000001 rounds to -0.000000 and is trimmed to -0.
    if (std::strcmp(text, "-0") == 0) std::strcpy(text, "0");
    out += text;
}
} // namespace

bool EventLog::Open(const std::filesystem::path& file, std::string& error)
{
    return Engine::Current().GetSystem<EventLogSystem>().Open(file, error);
}

void EventLog::Close()
{
    // HasCurrent is asked first because closing must also work, as a no-op, when there is no
    // engine.
    if (EventLogSystem* log = Engine::HasCurrent() ? Engine::Current().FindSystem<EventLogSystem>() : nullptr)
        log->Close();
}

bool EventLog::IsOpen()
{
    const EventLogSystem* log = Engine::HasCurrent() ? Engine::Current().FindSystem<EventLogSystem>() : nullptr;
    return log && log->IsOpen();
}

void EventLog::Write(std::string_view type, std::initializer_list<EventField> fields)
{
    if (EventLogSystem* log = Engine::HasCurrent() ? Engine::Current().FindSystem<EventLogSystem>() : nullptr)
        log->Write(type, fields);
}

void EventLog::Flush()
{
    if (EventLogSystem* log = Engine::HasCurrent() ? Engine::Current().FindSystem<EventLogSystem>() : nullptr)
        log->Flush();
}

void EventLog::CaptureInMemory(bool capture)
{
    // Turning capture on needs an engine; turning it off without one does nothing.
    if (capture)
        Engine::Current().GetSystem<EventLogSystem>().CaptureInMemory(true);
    else if (EventLogSystem* log = Engine::HasCurrent() ? Engine::Current().FindSystem<EventLogSystem>() : nullptr)
        log->CaptureInMemory(false);
}

const std::string& EventLog::Captured()
{
    // Static, so the returned reference stays valid after the call.
    static const std::string kNothing;
    const EventLogSystem* log = Engine::HasCurrent() ? Engine::Current().FindSystem<EventLogSystem>() : nullptr;
    return log ? log->Captured() : kNothing;
}

EventLogSystem::EventLogSystem(Engine& engine)
{
    engine.AddToPhase(*this, FramePhase::EndOfFrame);
}

EventLogSystem::~EventLogSystem()
{
    Close();
}

bool EventLogSystem::Open(const std::filesystem::path& file, std::string& error)
{
    // Pending lines go to the old file before the new one is opened. If opening then fails, no
    // file is open.
    Close();
    std::FILE* f = std::fopen(file.c_str(), "w");
    if (!f) {
        error = "cannot write the event log '" + file.string() + "': " + std::strerror(errno);
        return false;
    }
    _file = f;
    return true;
}

void EventLogSystem::Close()
{
    // Has to come before fclose, while the buffered lines can still be written.
    Flush();
    if (_file) {
        std::fclose(_file);
        _file = nullptr;
    }
}

void EventLogSystem::CaptureInMemory(bool capture)
{
    _capture = capture;
    // Switching capture on or off discards the text captured so far, so each capture starts empty.
    _captured.clear();
}

void EventLogSystem::Write(std::string_view type, std::initializer_list<EventField> fields)
{
    // Leaves before any formatting when nobody would receive the line.
    if (!_file && !_capture) return;
    std::string& out = _buffer;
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
        // Picks the JSON form by the stored type; the last branch takes strings, which are quoted.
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
    if (_capture) {
        _captured += out;
        if (!_file) out.clear();
    }
}

void EventLogSystem::Flush()
{
    if (_file && !_buffer.empty()) {
        std::fwrite(_buffer.data(), 1, _buffer.size(), _file);
        std::fflush(_file);
    }
    // Cleared even without a file, so leftover lines never reach one opened later.
    _buffer.clear();
}

void EventLogSystem::RunPhase(FramePhase)
{
    // Wall clock, not the engine's: a headless run's simulated seconds may pass much slower or faster.
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    // Checked once per frame, so a long frame can delay the flush beyond one second.
    if (now - _lastFlush >= 1.0) {
        _lastFlush = now;
        Flush();
    }
}

} // namespace engine

// The game's event log: one JSON object per line, {"t":game seconds,"frame":n,"type":...,fields...}, written to the
// file given with --events. It is a public interface for tests and tools; lines are buffered and flushed at least
// once a second of wall-clock time (EventLogSystem) and when the log closes. Without a file, writing costs nothing.
#pragma once

#include "engine/core/Engine.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

struct EventField
{
    using Value = std::variant<std::int64_t, double, bool, std::string>;

    EventField(std::string_view name_, int v) : name(name_), value(std::int64_t(v)) {}
    EventField(std::string_view name_, std::int64_t v) : name(name_), value(v) {}
    EventField(std::string_view name_, double v) : name(name_), value(v) {}
    EventField(std::string_view name_, float v) : name(name_), value(double(v)) {}
    EventField(std::string_view name_, bool v) : name(name_), value(v) {}
    EventField(std::string_view name_, std::string_view v) : name(name_), value(std::string(v)) {}
    EventField(std::string_view name_, const char* v) : name(name_), value(std::string(v)) {}
    EventField(std::string_view name_, std::string v) : name(name_), value(std::move(v)) {}

    std::string_view name;
    Value value;
};

class EventLog
{
public:
    // Opens (truncates) the file; false with a one-line reason when it cannot be written.
    static bool Open(const std::filesystem::path& file, std::string& error);
    static void Close();
    static bool IsOpen();
    static void Write(std::string_view type, std::initializer_list<EventField> fields = {});
    static void Flush();
    // Tests read what was written without a file.
    static void CaptureInMemory(bool capture);
    static const std::string& Captured();
};

// Flushes the event log once a second of wall-clock time, at the end of the frame.
class EventLogSystem final : public EngineSystem
{
public:
    explicit EventLogSystem(Engine& engine);
    void RunPhase(FramePhase phase) override;
    void OnShutdown() override { EventLog::Flush(); }

private:
    double _lastFlush = 0.0;
};

} // namespace engine

// The game's event log: one JSON object per line, {"t":game seconds,"frame":n,"type":...,fields...}, written to the
// file given with --events. It is a public interface for tests and tools; lines are buffered and flushed at least
// once a second of wall-clock time and when the log closes. The log belongs to the current engine (its
// EventLogSystem): Open and CaptureInMemory(true) need an engine, and the file closes when that engine ends at the
// latest. Without a file or an engine, writing costs nothing.
#pragma once

#include "engine/core/Engine.h"

#include <cstdint>
#include <cstdio>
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

class EventLogSystem;

// Static facades over the current engine's EventLogSystem.
class EventLog
{
public:
    EventLog() = delete;

    // Opens (truncates) the file; false with a one-line reason when it cannot be written.
    static bool Open(const std::filesystem::path& file, std::string& error);
    static void Close();
    static bool IsOpen();
    static void Write(std::string_view type, std::initializer_list<EventField> fields = {});
    static void Flush();
    // Tests read what was written without a file.
    static void CaptureInMemory(bool capture);
    // Empty without an engine.
    static const std::string& Captured();
};

// The log's file, buffer and capture; flushes once a second of wall-clock time, at the end of the frame, and closes
// the file when the engine ends.
class EventLogSystem final : public EngineSystem
{
public:
    explicit EventLogSystem(Engine& engine);
    ~EventLogSystem() override;
    EventLogSystem(const EventLogSystem&) = delete;
    EventLogSystem& operator=(const EventLogSystem&) = delete;

    void RunPhase(FramePhase phase) override;
    void OnShutdown() override { Flush(); }

    bool Open(const std::filesystem::path& file, std::string& error);
    void Close();
    bool IsOpen() const { return _file != nullptr || _capture; }
    void Write(std::string_view type, std::initializer_list<EventField> fields);
    void Flush();
    void CaptureInMemory(bool capture);
    const std::string& Captured() const { return _captured; }

private:
    std::FILE* _file = nullptr;
    bool _capture = false;
    std::string _buffer;
    std::string _captured;
    double _lastFlush = 0.0;
};

} // namespace engine

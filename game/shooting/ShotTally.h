// The shots of the current game, written to the event log as one line per bullet level and second of game time,
// `shots {count, level}`, instead of a line per shot (a run fires many shots a second). An engine system: a new
// engine starts with an empty tally; counting allocates nothing.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

#include <array>
#include <cstdint>

namespace Talvex::Shooting {

class ShotTally final : public engine::EngineSystem
{
public:
    static constexpr double Interval = 1.0;
    // Levels above this are counted with it.
    static constexpr int MaxLevel = 63;

    explicit ShotTally(engine::Engine& engine);

    // Counts one shot of the level on the current engine.
    static void Count(int level);
    // Writes what was counted since the last line and starts a new second.
    void Flush();
    std::int64_t Pending(int level) const { return _counts[static_cast<std::size_t>(Clamp(level))]; }
    // Every shot of this game so far.
    std::int64_t Total() const { return _total; }
    // Raised for every counted shot with its bullet level (the shot's sound hears it).
    engine::Event<int> Shot;

    void RunPhase(engine::FramePhase phase) override;
    void OnShutdown() override { Flush(); }

private:
    static int Clamp(int level) { return level < 0 ? 0 : (level > MaxLevel ? MaxLevel : level); }

    std::array<std::int64_t, MaxLevel + 1> _counts{};
    std::int64_t _total = 0;
    bool _hasPending = false;
    double _intervalStart = 0.0;
};

} // namespace Talvex::Shooting

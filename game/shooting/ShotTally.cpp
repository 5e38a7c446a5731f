/*
 * Collects shots per level and writes them to the event log in batches instead of one entry per
 * shot. Count opens an interval with the first pending shot, and the end-of-frame phase flushes
 * once that interval has lasted long enough in game time.
 */
#include "game/shooting/ShotTally.h"

#include "engine/core/Time.h"
#include "engine/platform/EventLog.h"

namespace Talvex::Shooting {

ShotTally::ShotTally(engine::Engine& engine)
{
    engine.AddToPhase(*this, engine::FramePhase::EndOfFrame);
}

void ShotTally::Count(int level)
{
    if (!engine::Engine::HasCurrent()) return;
    ShotTally& tally = engine::Engine::Current().GetSystem<ShotTally>();
    if (!tally._hasPending) tally._intervalStart = engine::Time::GameTime();
    // Only the array index is clamped; listeners of Shot receive the level as it was passed.
    ++tally._counts[static_cast<std::size_t>(Clamp(level))];
    tally._hasPending = true;
    ++tally._total;
    tally.Shot.Invoke(level);
}

void ShotTally::Flush()
{
    if (!_hasPending) return;
    _hasPending = false;
    for (std::size_t level = 0; level < _counts.size(); ++level) {
        // Levels without shots write no entry.
        if (_counts[level] == 0) continue;
        engine::EventLog::Write("shots", {{"count", _counts[level]}, {"level", static_cast<int>(level)}});
        _counts[level] = 0;
    }
}

void ShotTally::RunPhase(engine::FramePhase phase)
{
    if (phase != engine::FramePhase::EndOfFrame || !_hasPending) return;
    if (engine::Time::GameTime() - _intervalStart >= Interval) Flush();
}

} // namespace Talvex::Shooting

// The record of one pooled tween or sequence, private to engine/tween: the pool owns it, the stepper advances it and
// the handles reach it only through TweenManager::Lookup, which checks the serial. Game code never includes this.
#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace engine::detail {

inline constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;

// Where a record is in its life; Pending through Completed are alive. The phase only moves forward, except that a
// restart or a jump back takes a completed tween back to Running. Whether the tween is paused is kept apart: any alive
// phase may be paused, and only a restart plays a completed tween again.
enum class TweenPhase : std::uint8_t
{
    Free,      // in the pool, no tween
    Pending,   // created and untouched: its timing and (for a sequence) its items may still change
    Delayed,   // updated at least once, waiting out its first delay; start values not read yet
    Running,   // start values read; a restart with its delay waits the delay out again in this phase
    Completed, // at its end; stays alive until killed when auto-kill is off
    Killed,    // dead; the slot is recycled at the pool's next flush
};

enum class TweenKind : std::uint8_t
{
    Tweener,
    Sequence
};

// Settings the caller chose; each is independent of the others and of the phase.
struct TweenOptions
{
    bool autoKill = true;
    bool unscaled = false;
    bool speedBased = false; // `duration` holds a speed until the start values are read
    bool relative = false;
};

struct TweenCallbacks
{
    TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill;
    std::string stringId;

    TweenCallback& For(TweenOps::Callback which)
    {
        using C = TweenOps::Callback;
        switch (which) {
        case C::Start:
            return onStart;
        case C::Update:
            return onUpdate;
        case C::StepComplete:
            return onStepComplete;
        case C::Complete:
            return onComplete;
        case C::Kill:
            break;
        }
        return onKill;
    }
};

// One timeline entry of a sequence: a nested tween (slot) or a callback (slot == kNoSlot).
struct SequenceItem
{
    float start = 0.0f;
    float length = 0.0f; // all loops of the nested tween
    std::uint32_t slot = kNoSlot;
    TweenCallback callback;
};

struct TweenCore
{
    std::uint32_t serial = 0;     // the handle's half; changes every time the slot is reused
    std::uint32_t self = kNoSlot; // this record's slot
    TweenPhase phase = TweenPhase::Free;
    TweenKind kind = TweenKind::Tweener;
    TweenOptions options;
    bool paused = false;
    bool startFired = false;  // on-start has run; it runs once in the tween's life, restarts included
    bool applied = false;     // a value (or timeline position) has been applied at least once
    bool atCycleStart = true; // sequences: callbacks at the drive's start time still fire
    bool hasIntId = false;    // SetId(int) was called (0 is a valid id)
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int loops = 1; // -1 forever
    int completedLoops = 0;
    int intId = 0;
    float duration = 0.0f; // one cycle; the speed of a speed-based tween until it starts
    double position = 0.0; // within the current cycle (double: long runs of small steps stay exact)
    float delay = 0.0f;
    float elapsedDelay = 0.0f; // the delay is over once this reaches `delay`
    float speed = 1.0f;
    float overshoot = kDefaultOvershoot;
    float period = 0.0f;
    float timeline = 0.0f;          // sequences: timeline time reached (after the sequence's ease)
    float lastInsert = 0.0f;        // sequences: where a Join goes
    std::uint32_t parent = kNoSlot; // the sequence driving this tween, or kNoSlot at top level
    std::uint32_t changes = 0; // bumped by every jump, restart and kill; a callback that moved the tween ends the step
    ObjectHandle target;
    std::unique_ptr<TweenValue> value;
    std::unique_ptr<TweenCallbacks> callbacks;
    std::vector<SequenceItem> items;

    bool IsAlive() const { return phase >= TweenPhase::Pending && phase <= TweenPhase::Completed; }
    bool IsComplete() const { return phase == TweenPhase::Completed; }
    bool HasStarted() const { return phase == TweenPhase::Running || phase == TweenPhase::Completed; }
    // Updated, started, completed or moved: the timeline is fixed from now on.
    bool IsFixed() const { return phase != TweenPhase::Pending; }
    bool IsNested() const { return parent != kNoSlot; }
    bool IsSequence() const { return kind == TweenKind::Sequence; }
    void SkipDelay() { elapsedDelay = delay; }
};

inline int LastCycle(const TweenCore& c)
{
    return c.loops < 0 ? INT_MAX : std::max(c.loops, 1) - 1;
}

inline double TotalDuration(const TweenCore& c)
{
    return c.loops < 0 ? std::numeric_limits<double>::infinity() : double(c.duration) * std::max(c.loops, 1);
}

// Seconds since the start, loops included, delay excluded.
inline double FullPosition(const TweenCore& c)
{
    if (c.IsComplete()) return c.duration > 0.0f ? TotalDuration(c) : 0.0;
    return double(c.completedLoops) * c.duration + c.position;
}

} // namespace engine::detail

// Moves tweens and sequences along their timelines, private to engine/tween: delay, start values, loops, yoyo, eases,
// the items of sequences, and the callbacks in their documented order. A callback may kill, restart or move the tween
// it runs for; the step in progress then stops and leaves the tween as the callback left it.
#pragma once

#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenPool.h"

#include <cstdint>
#include <string>

namespace engine::detail {

class TweenStepper
{
public:
    explicit TweenStepper(TweenPool& pool) : _pool(pool) {}

    // One pass over the top-level tweens that play; tweens created during the pass start on the next one.
    void AdvanceAll(float scaledDelta, float realDelta);

    // The controls of the handles. Nested tweens follow their sequence and ignore all of them except Kill.
    void Complete(TweenCore& c);
    void Kill(TweenCore& c, KillMode mode);
    void Restart(TweenCore& c, RestartDelay delay);
    void Goto(TweenCore& c, float position, AfterGoto after);

private:
    enum class Mode : std::uint8_t
    {
        Update, // a frame's step: every callback
        Goto,   // a jump: on-update and on-complete, no on-step-complete
        Quiet   // a rewind inside a sequence: no callbacks
    };

    void Advance(TweenCore& c, float dt);
    // Reads the start values (sequences: sorts the items) once; false if that killed the tween.
    bool Start(TweenCore& c);
    bool Startup(TweenCore& c);
    bool TargetAlive(const TweenCore& c) const;
    void Step(TweenCore& c, double fullPosition, Mode mode, bool fireStart);
    void SetFullPosition(TweenCore& c, double fullPosition) const;
    bool ApplyValue(TweenCore& c);
    bool DriveSequence(TweenCore& s, int previousLoops, bool wasComplete, bool backwards, Mode mode,
                       std::uint32_t stamp);
    bool Drive(TweenCore& s, float from, float to, bool inclusive, Mode mode, std::uint32_t stamp);
    void StepChild(const SequenceItem& item, float local, Mode mode);
    void CompleteNested(TweenCore& c);
    float TimelineAt(const TweenCore& s, int cycle, float position) const;

    // Callbacks: exceptions are logged with the tween's id or target name and swallowed.
    void Fire(TweenCore& c, TweenOps::Callback which);
    void FireItem(TweenCore& s, const SequenceItem& item);
    void Report(const TweenCore& c, const char* where, const char* what) const;
    std::string Describe(const TweenCore& c) const;

    TweenPool& _pool;
};

} // namespace engine::detail

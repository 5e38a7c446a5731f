/*
 * Moves tweens through time: it waits out delays, reads start values, turns a position into loops
 * plus a place in the cycle, applies the value and fires callbacks. Frame updates, jumps,
 * completion and a sequence's drive of its items all end in Step, whose mode decides which
 * callbacks run. A sequence recurses through DriveSequence, Drive and StepChild back into Step.
 * Since any callback may kill or move the tween it runs for, Step stamps the change counter and
 * stops as soon as the stamp no longer matches.
 */
#include "engine/tween/TweenStepper.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>

namespace engine::detail {

namespace {

// Durations are floats: 5 cycles of 0.1f last a hair longer than 0.5 s of frames. Boundaries this close count as
// reached, far below anything a frame could show.
constexpr double kTimeTolerance = 1e-6;

// Fire indexes this by the value of TweenOps::Callback, so the order must follow that enum.
constexpr const char* kCallbackNames[] = {"OnStart", "OnUpdate", "OnStepComplete", "OnComplete", "OnKill"};

} // namespace

// ---- time -------------------------------------------------------------------------------------------------------

void TweenStepper::AdvanceAll(float scaledDelta, float realDelta)
{
    // Tweens created during the pass sit past `count` and start next frame.
    const std::size_t count = _pool.TopLevelCount();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore& c = _pool.TopLevel(i);
        // Alive and not complete, at top level, not paused.
        if (c.phase < TweenPhase::Pending || c.phase > TweenPhase::Running || c.IsNested() || c.paused) continue;
        // The speed scales the delay as well, because Advance spends this same time on it first.
        Advance(c, (c.options.unscaled ? realDelta : scaledDelta) * c.speed);
    }
}

// A tween without a target counts as alive, since nothing can be destroyed under it.
bool TweenStepper::TargetAlive(const TweenCore& c) const
{
    return c.target.IsNull() || Resolve(c.target);
}

void TweenStepper::Advance(TweenCore& c, float dt)
{
    // From the first update on the timeline is fixed, even while the delay is still running.
    if (c.phase == TweenPhase::Pending) c.phase = TweenPhase::Delayed;
    if (!TargetAlive(c)) {
        _pool.KillQuietly(c);
        return;
    }
    if (c.elapsedDelay < c.delay) {
        // With a delay of 0.5, 0.49 s already waited and a step of 0.02, the wait ends and 0.01 s
        // is left for the tween.
        c.elapsedDelay += dt;
        if (c.elapsedDelay < c.delay) return;
        dt = c.elapsedDelay - c.delay; // the rest of this frame's time goes to the tween
        c.elapsedDelay = c.delay;
    }
    if (!Start(c)) return;
    // The flag is set before the step, so an on-start callback that restarts the tween does not
    // make it fire again. Jumps leave the flag alone, so a tween moved before its first update
    // still fires on-start later.
    const bool fireStart = !c.startFired;
    c.startFired = true;
    Step(c, FullPosition(c) + dt, Mode::Update, fireStart);
}

// Lets start values be read once per life: a tween that is Running or Completed returns at once.
// On false the record is dead and the caller must not step it.
bool TweenStepper::Start(TweenCore& c)
{
    if (c.HasStarted()) return true;
    if (!Startup(c) || !c.IsAlive()) return false; // a getter may have killed its own tween
    c.phase = TweenPhase::Running;
    return true;
}

// Prepares a sequence by sorting its items, which Drive relies on, or a tweener by reading its
// start value. An exception from the value kills the tween without on-kill and is reported, so the
// frame pass goes on with the others.
bool TweenStepper::Startup(TweenCore& c)
{
    if (c.IsSequence()) {
        // Stable by start time, so items at the same time run in the order they were added.
        auto& items = c.items;
        for (std::size_t i = 1; i < items.size(); ++i)
            for (std::size_t j = i; j > 0 && items[j - 1].start > items[j].start; --j)
                std::swap(items[j - 1], items[j]);
        // Only items that have not read their start values can still take the setting. A nested
        // sequence passes it on in the same way when it starts.
        if (c.options.relative)
            for (const SequenceItem& item : items)
                if (item.slot != kNoSlot && !_pool.At(item.slot).HasStarted())
                    _pool.At(item.slot).options.relative = true;
        return true;
    }
    try {
        const float distance =
            c.value ? c.value->Startup(c.options.relative ? EndValue::Relative : EndValue::Absolute) : 0.0f;
        // Until here the duration holds a speed: a distance of 10 at speed 5 becomes 2 seconds. A
        // speed of 0 gives a zero-length tween.
        if (c.options.speedBased) c.duration = c.duration > 0.0f ? distance / c.duration : 0.0f;
    } catch (const std::exception& e) {
        Report(c, "reading the start value", e.what());
        _pool.KillQuietly(c);
        return false;
    } catch (...) {
        Report(c, "reading the start value", "unknown exception");
        _pool.KillQuietly(c);
        return false;
    }
    return true;
}

// Splits time since the start into finished loops and a place in the cycle, and sets the phase.
// With a duration of 2 and 3 loops, 5 seconds becomes 2 finished loops and position 1, while 6
// seconds completes the tween.
void TweenStepper::SetFullPosition(TweenCore& c, double full) const
{
    // Written as a negation so that NaN becomes 0 too.
    if (!(full > 0.0)) full = 0.0;
    const double d = c.duration;
    // A cycle this short cannot be divided by, so the tween is complete at any position; an
    // endless one counts as one loop.
    if (d <= kTimeTolerance) {
        c.completedLoops = c.loops < 0 ? 1 : std::max(c.loops, 1);
        c.position = 0.0;
        c.phase = TweenPhase::Completed;
        return;
    }
    if (c.loops >= 0 && full + kTimeTolerance >= TotalDuration(c)) {
        c.completedLoops = std::max(c.loops, 1);
        c.position = d;
        c.phase = TweenPhase::Completed;
        return;
    }
    // Most steps stay inside the current cycle; that needs no division.
    const double inCycle = full - double(c.completedLoops) * d;
    // A completed tween must not take this shortcut, because its phase has to return to Running
    // below.
    if (inCycle >= 0.0 && inCycle + kTimeTolerance < d && !c.IsComplete()) {
        c.position = inCycle;
        return;
    }
    // The tolerance can round up into the next cycle: with a duration of 2, 3.9999995 counts as 2
    // cycles, and the slightly negative rest is set to 0 below.
    double cycles = std::floor((full + kTimeTolerance) / d);
    double pos = full - cycles * d;
    if (pos >= d) {
        cycles += 1.0;
        pos = 0.0;
    }
    c.completedLoops = cycles >= double(INT_MAX) ? INT_MAX : int(cycles);
    c.position = pos > 0.0 ? pos : 0.0;
    c.phase = TweenPhase::Running;
}

// Moves the tween to `full` and fires what follows, in the order start, value, update,
// step-complete, complete, auto-kill. Update mode fires them all, Goto leaves out step-complete,
// and Quiet fires none of update, step-complete and complete.
void TweenStepper::Step(TweenCore& c, double full, Mode mode, bool fireStart)
{
    using Callback = TweenOps::Callback;
    // Raising the counter also ends an outer step of the same tween when this one was triggered
    // from its callback.
    const std::uint32_t stamp = ++c.changes;
    const int previousLoops = c.completedLoops;
    const bool wasComplete = c.IsComplete();
    // Must be read before SetFullPosition overwrites the old position.
    const bool backwards = full < FullPosition(c);
    SetFullPosition(c, full);
    // A callback that killed, restarted or moved the tween has already decided what happens next.
    auto disturbed = [&c, stamp] { return !c.IsAlive() || c.changes != stamp; };

    // The position has already moved here, but the new value is not applied yet.
    if (fireStart) {
        Fire(c, Callback::Start);
        if (disturbed()) return;
    }
    if (c.IsSequence()) {
        if (!DriveSequence(c, previousLoops, wasComplete, backwards, mode, stamp)) return;
    } else if (!ApplyValue(c)) {
        return;
    }
    c.applied = true;
    if (mode != Mode::Quiet) {
        Fire(c, Callback::Update);
        if (disturbed()) return;
    }
    if (mode == Mode::Update && c.callbacks && c.callbacks->onStepComplete) {
        // One call per cycle finished in this step: going from 1 to 3 completed loops fires twice.
        for (int k = previousLoops; k < c.completedLoops; ++k) {
            Fire(c, Callback::StepComplete);
            if (disturbed()) return;
        }
    }
    // Without wasComplete, stepping a finished tween to its end again would fire on-complete
    // twice.
    if (c.IsComplete() && !wasComplete) {
        if (mode != Mode::Quiet) {
            Fire(c, Callback::Complete);
            if (disturbed()) return;
        }
        // Nested tweens stay alive at their end, since their sequence may loop or be rewound and
        // needs them again.
        if (c.options.autoKill && !c.IsNested()) Kill(c, KillMode::Stop);
    }
}

// Translates the position into a sample for the value. Returns false if the value threw, in which
// case the tween has been killed quietly.
bool TweenStepper::ApplyValue(TweenCore& c)
{
    if (!c.value) return true;
    const bool complete = c.IsComplete();
    // On completion completedLoops equals the loop count, one past the cycle shown. A Yoyo with 2
    // loops therefore ends in cycle 1, which is reversed, at time 0 and so at its start value.
    const int cycle = complete ? LastCycle(c) : c.completedLoops;
    const bool reverse = c.loopType == LoopType::Yoyo && (cycle & 1);
    TweenSample s;
    // A zero-length tween shows the end of its cycle as time 1 of 1, which avoids a division by
    // zero in the ease.
    if (c.duration <= 0.0f) {
        s.time = reverse ? 0.0f : 1.0f;
        s.duration = 1.0f;
    } else {
        const double p = complete ? double(c.duration) : c.position;
        s.time = float(reverse ? c.duration - p : p);
        s.duration = c.duration;
    }
    s.ease = c.ease;
    s.overshoot = c.overshoot;
    s.period = c.period;
    s.increments = c.loopType == LoopType::Incremental ? cycle : 0;
    try {
        c.value->Apply(s);
    } catch (const std::exception& e) {
        Report(c, "setting the value", e.what());
        _pool.KillQuietly(c);
        return false;
    } catch (...) {
        Report(c, "setting the value", "unknown exception");
        _pool.KillQuietly(c);
        return false;
    }
    return true;
}

// Maps a position in a cycle to timeline time. In an odd Yoyo cycle with a duration of 4, position
// 1 becomes 3. Eases that overshoot are clamped, so the timeline never leaves 0 to the duration.
float TweenStepper::TimelineAt(const TweenCore& s, int cycle, float position) const
{
    const float d = s.duration;
    const float raw = s.loopType == LoopType::Yoyo && (cycle & 1) ? d - position : position;
    if (s.ease == Ease::Linear) return raw;
    return std::clamp(d * EaseValue(s.ease, raw, d, s.overshoot, s.period), 0.0f, d);
}

// Carries the items from the timeline time last reached to the one matching the new position,
// cycle by cycle. Returns false when a callback killed or moved the sequence.
bool TweenStepper::DriveSequence(TweenCore& s, int previousLoops, bool wasComplete, bool backwards, Mode mode,
                                 std::uint32_t stamp)
{
    const float d = s.duration;
    if (d <= 0.0f) {
        const bool inclusive = s.atCycleStart;
        s.atCycleStart = false;
        if (!Drive(s, 0.0f, 0.0f, inclusive, mode, stamp)) return false;
        s.timeline = 0.0f;
        return true;
    }
    const int last = LastCycle(s);
    // A completed sequence still stands in its last cycle: with 3 loops completedLoops is 3, but
    // the cycle is 2.
    int cycle = wasComplete ? last : previousLoops;
    const int target = s.IsComplete() ? last : s.completedLoops;
    const float to = TimelineAt(s, target, s.IsComplete() ? d : float(s.position));
    if (backwards && cycle != target) {
        // Back across cycles: everything returns to its start, then replays up to the target, all quietly.
        if (!Drive(s, s.timeline, 0.0f, false, Mode::Quiet, stamp)) return false;
        s.timeline = 0.0f;
        s.atCycleStart = true;
        cycle = 0;
        mode = Mode::Quiet;
    }
    // With a duration of 2 and Restart loops, going from 1.5 in cycle 0 to 0.5 in cycle 2 drives
    // 1.5 to 2, back to 0, 0 to 2, back to 0, then 0 to 0.5. A Yoyo needs no rewind, as its odd
    // cycles run down to 0 themselves.
    for (;; ++cycle) {
        const bool reverse = s.loopType == LoopType::Yoyo && (cycle & 1);
        const float end = cycle == target ? to : (reverse ? 0.0f : d);
        const bool inclusive = s.atCycleStart;
        // Cleared before the drive, because a callback that restarts the sequence sets it again
        // and that must last. For the same reason the timeline is written only when Drive returns
        // true.
        s.atCycleStart = false;
        if (!Drive(s, s.timeline, end, inclusive, mode, stamp)) return false;
        s.timeline = end;
        if (cycle >= target) return true;
        if (s.loopType != LoopType::Yoyo) {
            // Restart (and Incremental, which a timeline treats alike): back to the start without callbacks; the
            // callbacks at time 0 fire again in the new cycle.
            if (!Drive(s, s.timeline, 0.0f, false, Mode::Quiet, stamp)) return false;
            s.timeline = 0.0f;
            s.atCycleStart = true;
        }
    }
}

// Steps the items touched by a move from `from` to `to`. Callbacks fire over (from, to] going
// forward and [to, from) going back, so one at time 1 fires on 0.5 to 1 but not again on 1 to 1.5.
// `inclusive` adds those exactly at `from`.
bool TweenStepper::Drive(TweenCore& s, float from, float to, bool inclusive, Mode mode, std::uint32_t stamp)
{
    auto disturbed = [&s, stamp] { return !s.IsAlive() || s.changes != stamp; };
    // Items cannot be added once the sequence has started, so indexing stays valid through the callbacks.
    const std::size_t n = s.items.size();
    if (to >= from) {
        for (std::size_t i = 0; i < n; ++i) {
            const SequenceItem& item = s.items[i];
            // Correct only because Startup sorted the items by start time.
            if (item.start > to) break;
            if (item.slot == kNoSlot) {
                if (mode == Mode::Update && (item.start > from || (inclusive && item.start == from))) FireItem(s, item);
            } else {
                StepChild(item, std::min(to - item.start, item.length), mode);
            }
            if (disturbed()) return false;
        }
    } else {
        // Walks in reverse so that, where items change the same property, the earliest one writes
        // last and its start value remains.
        for (std::size_t i = n; i-- > 0;) {
            const SequenceItem& item = s.items[i];
            if (item.start > from) continue;
            if (item.slot == kNoSlot) {
                if (mode == Mode::Update && item.start >= to && item.start < from) FireItem(s, item);
            } else {
                StepChild(item, std::clamp(to - item.start, 0.0f, item.length), mode);
            }
            if (disturbed()) return false;
        }
    }
    return true;
}

void TweenStepper::StepChild(const SequenceItem& item, float local, Mode mode)
{
    TweenCore& child = _pool.At(item.slot);
    // A dead item is passed over and the rest of the sequence goes on.
    if (!child.IsAlive()) return;
    if (child.phase == TweenPhase::Pending) child.phase = TweenPhase::Delayed;
    const bool toEnd = local >= item.length;
    // An item already resting at the end or start it is sent to is left alone; otherwise its
    // on-update would fire on every step of the sequence.
    if (child.applied) {
        if (child.IsComplete() && toEnd) return;
        if (!child.IsComplete() && child.completedLoops == 0 && child.position == 0.0 && local <= 0.0f) return;
    }
    if (!TargetAlive(child)) {
        _pool.KillQuietly(child);
        return;
    }
    if (!Start(child)) return;
    // Quiet and Goto steps leave startFired unset, so on-start still comes with the first normal
    // update.
    const bool fireStart = mode == Mode::Update && !child.startFired;
    if (fireStart) child.startFired = true;
    // The end uses the child's own total instead of the float local time, so rounding cannot leave
    // it just short of complete.
    Step(child, toEnd ? TotalDuration(child) : double(local), mode, fireStart);
}

// ---- control ----------------------------------------------------------------------------------------------------

void TweenStepper::Complete(TweenCore& c)
{
    // Nested tweens are moved by their sequence alone, and an endless tween has no end.
    if (c.IsNested() || c.loops < 0 || c.IsComplete()) return;
    if (!TargetAlive(c)) {
        _pool.KillQuietly(c);
        return;
    }
    c.SkipDelay();
    if (!Start(c)) return;
    // Goto mode fires on-update and on-complete, but no step-complete and no timeline callbacks of
    // a sequence.
    Step(c, TotalDuration(c), Mode::Goto, false);
}

// Used by Kill, which may finish a nested tween where Complete refuses. There is no delay to skip,
// as Insert moved it into the item's start.
void TweenStepper::CompleteNested(TweenCore& c)
{
    if (c.loops < 0 || c.IsComplete()) return;
    if (!TargetAlive(c)) {
        _pool.KillQuietly(c);
        return;
    }
    if (!Start(c)) return;
    Step(c, TotalDuration(c), Mode::Goto, false);
}

void TweenStepper::Kill(TweenCore& c, KillMode mode)
{
    if (!c.IsAlive()) return;
    if (mode == KillMode::Complete) {
        if (c.IsNested())
            CompleteNested(c);
        else
            Complete(c);
        if (!c.IsAlive()) return; // completing auto-killed it
    }
    // Marked dead before on-kill fires, so a kill from inside that callback returns at once and
    // on-kill runs once. The items die without their own on-kill.
    _pool.MarkKilled(c);
    for (std::size_t i = 0; i < c.items.size(); ++i)
        if (c.items[i].slot != kNoSlot) _pool.KillQuietly(_pool.At(c.items[i].slot));
    Fire(c, TweenOps::Callback::Kill);
}

void TweenStepper::Restart(TweenCore& c, RestartDelay delay)
{
    if (c.IsNested()) return;
    if (!TargetAlive(c)) {
        _pool.KillQuietly(c);
        return;
    }
    if (c.HasStarted() && c.applied) {
        // Needed only if a value was ever applied; otherwise there is nothing to put back, and
        // raising the counter is enough to end a step in progress.
        Step(c, 0.0, Mode::Goto, false); // back to the start values; on-update sees them
    } else {
        ++c.changes;
    }
    if (!c.IsAlive()) return;
    c.completedLoops = 0;
    c.position = 0.0;
    // A zero-length tween is Completed even at position 0, so the phase and loop count are put
    // back by hand.
    if (c.IsComplete()) c.phase = TweenPhase::Running;
    c.timeline = 0.0f;
    c.atCycleStart = true;
    c.paused = false;
    // Including the delay makes Advance wait it out again although the phase is Running; otherwise
    // it counts as already over.
    c.elapsedDelay = delay == RestartDelay::Include ? 0.0f : c.delay;
}

void TweenStepper::Goto(TweenCore& c, float position, AfterGoto after)
{
    if (c.IsNested()) return;
    if (!TargetAlive(c)) {
        _pool.KillQuietly(c);
        return;
    }
    c.SkipDelay();
    if (!Start(c)) return;
    // The position counts loops: with a duration of 2 and 3 loops, 5 lands one second into the
    // third cycle.
    Step(c, position, Mode::Goto, false);
    // A completed tween stays stopped whatever `after` says: only a restart plays it again.
    if (c.IsAlive()) c.paused = after == AfterGoto::Pause;
}

// ---- callbacks --------------------------------------------------------------------------------------------------

void TweenStepper::Fire(TweenCore& c, TweenOps::Callback which)
{
    if (!c.callbacks) return;
    TweenCallback& slot = c.callbacks->For(which);
    if (!slot) return;
    const char* name = kCallbackNames[static_cast<int>(which)];
    // Moved out for the call: the callback may replace itself, and a step it triggers must not run it again.
    TweenCallback f = std::move(slot);
    slot = nullptr;
    // While the depth is above 0 the pool does not flush, which keeps c and its callbacks valid if
    // the callback kills this tween.
    _pool.EnterCallback();
    try {
        f();
    } catch (const std::exception& e) {
        Report(c, name, e.what());
    } catch (...) {
        Report(c, name, "unknown exception");
    }
    _pool.LeaveCallback();
    // Slots are recycled only outside callbacks, so c still holds this tween (alive or killed).
    TweenCallback& after = c.callbacks->For(which);
    // Put back for the next loop or restart, unless the callback installed a replacement.
    if (!after) after = std::move(f);
}

void TweenStepper::FireItem(TweenCore& s, const SequenceItem& item)
{
    if (!item.callback) return;
    _pool.EnterCallback();
    try {
        // Called in place, not moved out as in Fire, since the sequence's items are fixed by now.
        // An exception is reported and the sequence carries on.
        item.callback();
    } catch (const std::exception& e) {
        Report(s, "a sequence callback", e.what());
    } catch (...) {
        Report(s, "a sequence callback", "unknown exception");
    }
    _pool.LeaveCallback();
}

// Names a tween for the log by the first thing available: string id, int id, target name, then the
// sequence around it, described in the same way.
std::string TweenStepper::Describe(const TweenCore& c) const
{
    if (c.callbacks && !c.callbacks->stringId.empty()) return "tween '" + c.callbacks->stringId + "'";
    if (c.hasIntId) return "tween " + std::to_string(c.intId);
    const Object* target = Resolve(c.target);
    if (const auto* go = dynamic_cast<const GameObject*>(target)) return "a tween of '" + go->Name() + "'";
    if (const auto* comp = dynamic_cast<const Component*>(target)) return "a tween of '" + comp->Name() + "'";
    if (c.IsNested()) return "a tween in " + Describe(_pool.At(c.parent));
    return "a tween";
}

void TweenStepper::Report(const TweenCore& c, const char* where, const char* what) const
{
    std::string line = "Tween: exception in ";
    line += where;
    line += " of ";
    line += Describe(c);
    line += ": ";
    line += what;
    Log::Exception(line);
}

} // namespace engine::detail

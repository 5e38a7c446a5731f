#include "engine/tween/TweenManager.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <limits>

namespace engine {

using detail::kNoSlot;
using detail::SequenceItem;
using detail::TweenCore;
using State = TweenCore::State;

namespace {

// Serials are process-wide so a handle kept across engines (tests make one per case) can never match a new tween.
std::uint32_t NextSerial()
{
    static std::uint32_t next = 0;
    if (++next == 0) ++next;
    return next;
}

int LastCycle(const TweenCore& c)
{
    return c.loops < 0 ? INT_MAX : std::max(c.loops, 1) - 1;
}

// Durations are floats: 5 cycles of 0.1f last a hair longer than 0.5 s of frames. Boundaries this close count as
// reached, far below anything a frame could show.
constexpr double kTimeTolerance = 1e-6;

} // namespace

TweenManager::TweenManager(Engine& engine)
{
    engine.AddToPhase(*this, FramePhase::AfterUpdate);
}

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Get()
{
    return Engine::Current().GetSystem<TweenManager>();
}

TweenManager* TweenManager::Find()
{
    return Engine::HasCurrent() ? Engine::Current().FindSystem<TweenManager>() : nullptr;
}

// ---- pool -------------------------------------------------------------------------------------------------------

std::uint32_t TweenManager::Allocate()
{
    std::uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        if ((_slotCount & (kChunkSize - 1)) == 0) {
            _chunks.push_back(std::make_unique<Core[]>(kChunkSize));
            for (std::uint32_t i = 0; i < kChunkSize; ++i)
                _chunks.back()[i].self = _slotCount + i;
        }
        slot = _slotCount++;
    }
    Core& c = At(slot);
    c.serial = NextSerial();
    c.state = State::Alive;
    _active.push_back(slot);
    return slot;
}

TweenId TweenManager::CreateTweener(std::unique_ptr<detail::TweenValue> value, float duration, ObjectHandle target)
{
    const std::uint32_t slot = Allocate();
    Core& c = At(slot);
    c.value = std::move(value);
    c.duration = duration > 0.0f ? duration : 0.0f;
    c.target = target;
    return {slot, c.serial};
}

TweenId TweenManager::CreateSequence()
{
    const std::uint32_t slot = Allocate();
    Core& c = At(slot);
    c.isSequence = true;
    c.ease = Ease::Linear;
    return {slot, c.serial};
}

TweenCore* TweenManager::Lookup(TweenId id)
{
    if (id.serial == 0 || id.slot >= _slotCount) return nullptr;
    Core& c = At(id.slot);
    return c.serial == id.serial && c.state == State::Alive ? &c : nullptr;
}

void TweenManager::ResetCore(Core& c)
{
    // Buffers are kept for the next tween in this slot; closures are destroyed now.
    Core fresh;
    fresh.self = c.self;
    fresh.callbacks = std::move(c.callbacks);
    fresh.items = std::move(c.items);
    fresh.items.clear();
    std::unique_ptr<detail::TweenValue> value = std::move(c.value);
    c = std::move(fresh);
    value.reset();
    if (c.callbacks) *c.callbacks = detail::TweenCallbacks{};
}

void TweenManager::Recycle(std::uint32_t slot)
{
    Core& c = At(slot);
    for (std::size_t i = 0; i < c.items.size(); ++i)
        if (c.items[i].slot != kNoSlot) Recycle(c.items[i].slot);
    ResetCore(c);
    _free.push_back(slot);
}

void TweenManager::Flush()
{
    _flushNeeded = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _active.size(); ++i) {
        const std::uint32_t slot = _active[i];
        const Core& c = At(slot);
        if (c.nested) continue; // owned by its sequence from now on
        if (c.state == State::Alive)
            _active[kept++] = slot;
        else if (c.state == State::Dead)
            _recycle.push_back(slot);
    }
    _active.resize(kept);
    for (std::size_t i = 0; i < _recycle.size(); ++i)
        Recycle(_recycle[i]);
    _recycle.clear();
}

void TweenManager::RunPhase(FramePhase phase)
{
    if (phase != FramePhase::AfterUpdate) return;
    const float scaled = Time::DeltaTime();
    const float real = Time::UnscaledDeltaTime();
    // Tweens created during the pass sit past `count` and start next frame.
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        Core& c = At(_active[i]);
        if (c.state != State::Alive || c.nested || !c.playing) continue;
        Advance(c, (c.unscaled ? real : scaled) * c.speed);
    }
    if (_flushNeeded && _callbackDepth == 0) Flush();
}

void TweenManager::OnShutdown()
{
    for (std::uint32_t slot = 0; slot < _slotCount; ++slot) {
        Core& c = At(slot);
        if (c.state == State::Alive) {
            c.state = State::Dead;
            ++c.changes;
        }
    }
    if (_callbackDepth > 0) return; // the destructor frees them
    _free.clear();
    for (std::uint32_t slot = _slotCount; slot-- > 0;) {
        if (At(slot).state != State::Free) ResetCore(At(slot));
        _free.push_back(slot);
    }
    _active.clear();
}

// ---- time -------------------------------------------------------------------------------------------------------

bool TweenManager::TargetAlive(const Core& c) const
{
    return c.target.IsNull() || detail::Resolve(c.target);
}

void TweenManager::Advance(Core& c, float dt)
{
    c.updated = true;
    if (!TargetAlive(c)) {
        KillQuietly(c);
        return;
    }
    if (!c.delayDone) {
        c.elapsedDelay += dt;
        if (c.elapsedDelay < c.delay) return;
        dt = c.elapsedDelay - c.delay; // the rest of this frame's time goes to the tween
        c.elapsedDelay = c.delay;
        c.delayDone = true;
    }
    if (!c.started && !Startup(c)) return;
    const bool fireStart = !c.playedOnce;
    c.playedOnce = true;
    Step(c, FullPosition(c) + dt, Mode::Update, fireStart);
}

bool TweenManager::Startup(Core& c)
{
    if (c.isSequence) {
        // Stable by start time, so items at the same time run in the order they were added.
        auto& items = c.items;
        for (std::size_t i = 1; i < items.size(); ++i)
            for (std::size_t j = i; j > 0 && items[j - 1].start > items[j].start; --j)
                std::swap(items[j - 1], items[j]);
        if (c.relative)
            for (const SequenceItem& item : items)
                if (item.slot != kNoSlot && !At(item.slot).started) At(item.slot).relative = true;
        c.started = true;
        return true;
    }
    try {
        const float distance = c.value ? c.value->Startup(c.relative) : 0.0f;
        if (c.speedBased) c.duration = c.duration > 0.0f ? distance / c.duration : 0.0f;
    } catch (const std::exception& e) {
        Report(c, "reading the start value", e.what());
        KillQuietly(c);
        return false;
    } catch (...) {
        Report(c, "reading the start value", "unknown exception");
        KillQuietly(c);
        return false;
    }
    c.started = true;
    return true;
}

double TweenManager::TotalDuration(const Core& c) const
{
    return c.loops < 0 ? std::numeric_limits<double>::infinity() : double(c.duration) * std::max(c.loops, 1);
}

double TweenManager::FullPosition(const Core& c) const
{
    if (c.complete) return c.duration > 0.0f ? TotalDuration(c) : 0.0;
    return double(c.completedLoops) * c.duration + c.position;
}

void TweenManager::SetFullPosition(Core& c, double full) const
{
    if (!(full > 0.0)) full = 0.0;
    const double d = c.duration;
    if (d <= kTimeTolerance) {
        c.completedLoops = c.loops < 0 ? 1 : std::max(c.loops, 1);
        c.position = 0.0;
        c.complete = true;
        return;
    }
    if (c.loops >= 0 && full + kTimeTolerance >= TotalDuration(c)) {
        c.completedLoops = std::max(c.loops, 1);
        c.position = d;
        c.complete = true;
        return;
    }
    // Most steps stay inside the current cycle; that needs no division.
    const double inCycle = full - double(c.completedLoops) * d;
    if (inCycle >= 0.0 && inCycle + kTimeTolerance < d && !c.complete) {
        c.position = inCycle;
        return;
    }
    double cycles = std::floor((full + kTimeTolerance) / d);
    double pos = full - cycles * d;
    if (pos >= d) {
        cycles += 1.0;
        pos = 0.0;
    }
    c.completedLoops = cycles >= double(INT_MAX) ? INT_MAX : int(cycles);
    c.position = pos > 0.0 ? pos : 0.0;
    c.complete = false;
}

void TweenManager::Step(Core& c, double full, Mode mode, bool fireStart)
{
    const std::uint32_t stamp = ++c.changes;
    const int previousLoops = c.completedLoops;
    const bool wasComplete = c.complete;
    const bool backwards = full < FullPosition(c);
    SetFullPosition(c, full);
    if (c.complete) c.playing = false;
    // A callback that killed, restarted or moved the tween has already decided what happens next.
    auto disturbed = [&c, stamp] { return c.state != State::Alive || c.changes != stamp; };

    if (fireStart) {
        Fire(c, Slot::Start);
        if (disturbed()) return;
    }
    if (c.isSequence) {
        if (!DriveSequence(c, previousLoops, wasComplete, backwards, mode, stamp)) return;
    } else if (!ApplyValue(c)) {
        return;
    }
    c.applied = true;
    if (mode != Mode::Quiet) {
        Fire(c, Slot::Update);
        if (disturbed()) return;
    }
    if (mode == Mode::Update && c.callbacks && c.callbacks->onStepComplete) {
        for (int k = previousLoops; k < c.completedLoops; ++k) {
            Fire(c, Slot::StepComplete);
            if (disturbed()) return;
        }
    }
    if (c.complete && !wasComplete) {
        if (mode != Mode::Quiet) {
            Fire(c, Slot::Complete);
            if (disturbed()) return;
        }
        if (c.autoKill && !c.nested) Kill(c, false);
    }
}

bool TweenManager::ApplyValue(Core& c)
{
    if (!c.value) return true;
    const int cycle = c.complete ? LastCycle(c) : c.completedLoops;
    const bool reverse = c.loopType == LoopType::Yoyo && (cycle & 1);
    detail::TweenSample s;
    if (c.duration <= 0.0f) {
        s.time = reverse ? 0.0f : 1.0f;
        s.duration = 1.0f;
    } else {
        const double p = c.complete ? double(c.duration) : c.position;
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
        KillQuietly(c);
        return false;
    } catch (...) {
        Report(c, "setting the value", "unknown exception");
        KillQuietly(c);
        return false;
    }
    return true;
}

float TweenManager::TimelineAt(const Core& s, int cycle, float position) const
{
    const float d = s.duration;
    const float raw = s.loopType == LoopType::Yoyo && (cycle & 1) ? d - position : position;
    if (s.ease == Ease::Linear) return raw;
    return std::clamp(d * EaseValue(s.ease, raw, d, s.overshoot, s.period), 0.0f, d);
}

bool TweenManager::DriveSequence(Core& s, int previousLoops, bool wasComplete, bool backwards, Mode mode,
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
    int cycle = wasComplete ? last : previousLoops;
    const int target = s.complete ? last : s.completedLoops;
    const float to = TimelineAt(s, target, s.complete ? d : float(s.position));
    if (backwards && cycle != target) {
        // Back across cycles: everything returns to its start, then replays up to the target, all quietly.
        if (!Drive(s, s.timeline, 0.0f, false, Mode::Quiet, stamp)) return false;
        s.timeline = 0.0f;
        s.atCycleStart = true;
        cycle = 0;
        mode = Mode::Quiet;
    }
    for (;; ++cycle) {
        const bool reverse = s.loopType == LoopType::Yoyo && (cycle & 1);
        const float end = cycle == target ? to : (reverse ? 0.0f : d);
        const bool inclusive = s.atCycleStart;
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

bool TweenManager::Drive(Core& s, float from, float to, bool inclusive, Mode mode, std::uint32_t stamp)
{
    auto disturbed = [&s, stamp] { return s.state != State::Alive || s.changes != stamp; };
    // Items cannot be added once the sequence has started, so indexing stays valid through the callbacks.
    const std::size_t n = s.items.size();
    if (to >= from) {
        for (std::size_t i = 0; i < n; ++i) {
            const SequenceItem& item = s.items[i];
            if (item.start > to) break;
            if (item.slot == kNoSlot) {
                if (mode == Mode::Update && (item.start > from || (inclusive && item.start == from))) FireItem(s, item);
            } else {
                StepChild(item, std::min(to - item.start, item.length), mode);
            }
            if (disturbed()) return false;
        }
    } else {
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

void TweenManager::StepChild(const SequenceItem& item, float local, Mode mode)
{
    Core& child = At(item.slot);
    if (child.state != State::Alive) return;
    child.updated = true;
    const bool toEnd = local >= item.length;
    if (child.applied) {
        if (child.complete && toEnd) return;
        if (!child.complete && child.completedLoops == 0 && child.position == 0.0 && local <= 0.0f) return;
    }
    if (!TargetAlive(child)) {
        KillQuietly(child);
        return;
    }
    if (!child.started && !Startup(child)) return;
    const bool fireStart = mode == Mode::Update && !child.playedOnce;
    if (fireStart) child.playedOnce = true;
    Step(child, toEnd ? TotalDuration(child) : double(local), mode, fireStart);
}

// ---- control ----------------------------------------------------------------------------------------------------

void TweenManager::Complete(Core& c)
{
    if (c.nested || c.loops < 0 || c.complete) return;
    if (!TargetAlive(c)) {
        KillQuietly(c);
        return;
    }
    c.delayDone = true;
    if (!c.started && !Startup(c)) return;
    Step(c, TotalDuration(c), Mode::Goto, false);
}

void TweenManager::CompleteNested(Core& c)
{
    if (c.loops < 0 || c.complete) return;
    if (!TargetAlive(c)) {
        KillQuietly(c);
        return;
    }
    if (!c.started && !Startup(c)) return;
    Step(c, TotalDuration(c), Mode::Goto, false);
}

void TweenManager::Kill(Core& c, bool complete)
{
    if (c.state != State::Alive) return;
    if (complete) {
        if (c.nested)
            CompleteNested(c);
        else
            Complete(c);
        if (c.state != State::Alive) return; // completing auto-killed it
    }
    c.state = State::Dead;
    ++c.changes;
    _flushNeeded = true;
    for (std::size_t i = 0; i < c.items.size(); ++i)
        if (c.items[i].slot != kNoSlot) KillQuietly(At(c.items[i].slot));
    Fire(c, Slot::Kill);
}

void TweenManager::KillQuietly(Core& c)
{
    if (c.state == State::Alive) {
        c.state = State::Dead;
        ++c.changes;
        _flushNeeded = true;
    }
    for (std::size_t i = 0; i < c.items.size(); ++i)
        if (c.items[i].slot != kNoSlot && At(c.items[i].slot).state == State::Alive) KillQuietly(At(c.items[i].slot));
}

void TweenManager::Restart(Core& c, bool includeDelay)
{
    if (c.nested) return;
    if (!TargetAlive(c)) {
        KillQuietly(c);
        return;
    }
    if (c.started && c.applied) {
        Step(c, 0.0, Mode::Goto, false); // back to the start values; on-update sees them
    } else {
        ++c.changes;
    }
    if (c.state != State::Alive) return;
    c.completedLoops = 0;
    c.position = 0.0;
    c.complete = false;
    c.timeline = 0.0f;
    c.atCycleStart = true;
    c.playing = true;
    if (includeDelay) {
        c.elapsedDelay = 0.0f;
        c.delayDone = false;
    } else {
        c.delayDone = true;
    }
}

void TweenManager::Goto(Core& c, float position, bool andPlay)
{
    if (c.nested) return;
    if (!TargetAlive(c)) {
        KillQuietly(c);
        return;
    }
    c.delayDone = true;
    if (!c.started && !Startup(c)) return;
    Step(c, position, Mode::Goto, false);
    if (c.state == State::Alive) c.playing = andPlay && !c.complete;
}

bool TweenManager::IsPlaying(const Core& c) const
{
    const Core* root = &c;
    while (root->nested && root->parent != kNoSlot)
        root = &At(root->parent);
    return root->state == State::Alive && root->playing && !root->complete;
}

// ---- by target, by id -------------------------------------------------------------------------------------------

int TweenManager::KillTweensOf(ObjectHandle target, bool complete)
{
    if (target.IsNull()) return 0;
    int killed = 0;
    // Index loop: on-kill and on-complete callbacks may create tweens (they are not visited).
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        Core& c = At(_active[i]);
        if (c.state != State::Alive || c.nested) continue;
        if (c.target == target) {
            Kill(c, complete);
            ++killed;
        } else if (c.isSequence) {
            killed += KillInSequence(c, target, complete);
        }
    }
    return killed;
}

int TweenManager::KillInSequence(Core& s, ObjectHandle target, bool complete)
{
    int killed = 0;
    for (std::size_t i = 0; i < s.items.size() && s.state == State::Alive; ++i) {
        const std::uint32_t slot = s.items[i].slot;
        if (slot == kNoSlot) continue;
        Core& child = At(slot);
        if (child.state != State::Alive) continue;
        if (child.target == target) {
            Kill(child, complete);
            ++killed;
        } else if (child.isSequence) {
            killed += KillInSequence(child, target, complete);
        }
    }
    return killed;
}

bool TweenManager::SequenceHasTarget(const Core& s, ObjectHandle target) const
{
    for (const SequenceItem& item : s.items) {
        if (item.slot == kNoSlot) continue;
        const Core& child = At(item.slot);
        if (child.state != State::Alive) continue;
        if (child.target == target || (child.isSequence && SequenceHasTarget(child, target))) return true;
    }
    return false;
}

int TweenManager::CompleteTweensOf(ObjectHandle target)
{
    if (target.IsNull()) return 0;
    int completed = 0;
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        Core& c = At(_active[i]);
        if (c.state != State::Alive || c.nested || c.target != target || c.loops < 0 || c.complete) continue;
        Complete(c);
        ++completed;
    }
    return completed;
}

bool TweenManager::IsTweening(ObjectHandle target, bool alsoCheckIfPlaying) const
{
    if (target.IsNull()) return false;
    for (const std::uint32_t slot : _active) {
        const Core& c = At(slot);
        if (c.state != State::Alive || c.nested) continue;
        if (c.target != target && !(c.isSequence && SequenceHasTarget(c, target))) continue;
        if (!alsoCheckIfPlaying || IsPlaying(c)) return true;
    }
    return false;
}

int TweenManager::KillById(int id, bool complete)
{
    int killed = 0;
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        Core& c = At(_active[i]);
        if (c.state != State::Alive || c.nested || !c.hasIntId || c.intId != id) continue;
        Kill(c, complete);
        ++killed;
    }
    return killed;
}

int TweenManager::KillById(std::string_view id, bool complete)
{
    int killed = 0;
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        Core& c = At(_active[i]);
        if (c.state != State::Alive || c.nested || !c.callbacks || c.callbacks->stringId != id) continue;
        Kill(c, complete);
        ++killed;
    }
    return killed;
}

int TweenManager::KillAll(bool complete)
{
    int killed = 0;
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        Core& c = At(_active[i]);
        if (c.state != State::Alive || c.nested) continue;
        Kill(c, complete);
        ++killed;
    }
    return killed;
}

std::size_t TweenManager::ActiveCount() const
{
    std::size_t n = 0;
    for (const std::uint32_t slot : _active) {
        const Core& c = At(slot);
        n += c.state == State::Alive && !c.nested ? 1 : 0;
    }
    return n;
}

// ---- sequences --------------------------------------------------------------------------------------------------

bool TweenManager::CanAddTo(const Core& s, const char* what) const
{
    if (s.updated || s.started) {
        Log::Warning(std::string("Sequence: ") + what + " ignored: items go in before the sequence's first update");
        return false;
    }
    if (s.nested) {
        Log::Warning(std::string("Sequence: ") + what + " ignored: the sequence is already inside another sequence");
        return false;
    }
    return true;
}

void TweenManager::Insert(Core& s, float at, TweenId childId)
{
    if (!CanAddTo(s, "adding a tween")) return;
    Core* child = Lookup(childId);
    if (!child) {
        Log::Warning("Sequence: adding a tween ignored: the tween is no longer active");
        return;
    }
    if (child == &s) {
        Log::Warning("Sequence: adding a tween ignored: a sequence cannot contain itself");
        return;
    }
    if (child->nested) {
        Log::Warning("Sequence: adding a tween ignored: the tween is already in a sequence");
        return;
    }
    if (child->updated || child->started) {
        Log::Warning("Sequence: adding a tween ignored: the tween has already started");
        return;
    }
    if (child->loops < 0) {
        Log::Warning("Sequence: endless loops inside a sequence run once");
        child->loops = 1;
    }
    if (child->speedBased) {
        Log::Warning("Sequence: a nested tween cannot be speed-based; its speed is read as a duration");
        child->speedBased = false;
    }
    at = std::max(0.0f, at);
    _flushNeeded = true; // the child leaves the top-level list
    child->nested = true;
    child->parent = s.self;
    child->delayDone = true;
    const float start = at + std::max(0.0f, child->delay);
    child->delay = 0.0f;
    const float length = float(TotalDuration(*child));
    s.items.push_back({start, length, child->self, {}});
    s.duration = std::max(s.duration, start + length);
    s.lastInsert = at;
}

// ---- callbacks --------------------------------------------------------------------------------------------------

namespace {
TweenCallback& Select(detail::TweenCallbacks& cb, int which)
{
    switch (which) {
    case 0:
        return cb.onStart;
    case 1:
        return cb.onUpdate;
    case 2:
        return cb.onStepComplete;
    case 3:
        return cb.onComplete;
    default:
        return cb.onKill;
    }
}
constexpr const char* kSlotNames[] = {"OnStart", "OnUpdate", "OnStepComplete", "OnComplete", "OnKill"};
} // namespace

void TweenManager::Fire(Core& c, Slot which)
{
    if (!c.callbacks) return;
    const int index = static_cast<int>(which);
    TweenCallback& slot = Select(*c.callbacks, index);
    if (!slot) return;
    // Moved out for the call: the callback may replace itself, and a step it triggers must not run it again.
    TweenCallback f = std::move(slot);
    slot = nullptr;
    ++_callbackDepth;
    try {
        f();
    } catch (const std::exception& e) {
        Report(c, kSlotNames[index], e.what());
    } catch (...) {
        Report(c, kSlotNames[index], "unknown exception");
    }
    --_callbackDepth;
    // Slots are recycled only outside callbacks, so c still holds this tween (alive or killed).
    TweenCallback& after = Select(*c.callbacks, index);
    if (!after) after = std::move(f);
}

void TweenManager::FireItem(Core& s, const SequenceItem& item)
{
    if (!item.callback) return;
    ++_callbackDepth;
    try {
        item.callback();
    } catch (const std::exception& e) {
        Report(s, "a sequence callback", e.what());
    } catch (...) {
        Report(s, "a sequence callback", "unknown exception");
    }
    --_callbackDepth;
}

std::string TweenManager::Describe(const Core& c) const
{
    if (c.callbacks && !c.callbacks->stringId.empty()) return "tween '" + c.callbacks->stringId + "'";
    if (c.hasIntId) return "tween " + std::to_string(c.intId);
    const Object* target = detail::Resolve(c.target);
    if (const auto* go = dynamic_cast<const GameObject*>(target)) return "a tween of '" + go->Name() + "'";
    if (const auto* comp = dynamic_cast<const Component*>(target)) return "a tween of '" + comp->Name() + "'";
    if (c.nested && c.parent != kNoSlot) return "a tween in " + Describe(At(c.parent));
    return "a tween";
}

void TweenManager::Report(const Core& c, const char* where, const char* what) const
{
    std::string line = "Tween: exception in ";
    line += where;
    line += " of ";
    line += Describe(c);
    line += ": ";
    line += what;
    Log::Exception(line);
}

} // namespace engine

/*
 * Creates tweens in the pool, has the stepper advance them once per frame, and kills, completes or
 * queries them in bulk by target or id. Callers hold slot and serial pairs, which Lookup turns
 * back into live records. RunPhase steps first and flushes the pool afterwards, so a record killed
 * during the pass stays readable until the pass ends. Insert hands a top-level tween to a
 * sequence, which drives it from then on while the frame pass skips it.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenStepper.h"

#include <algorithm>
#include <string>

namespace engine {

using detail::TweenCore;

TweenManager::TweenManager(Engine& engine)
    : _pool(std::make_unique<detail::TweenPool>()), _stepper(std::make_unique<detail::TweenStepper>(*_pool))
{
    engine.AddToPhase(*this, FramePhase::AfterUpdate);
}

// Defined here because unique_ptr needs the complete pool and stepper types, which the header only
// forward-declares.
TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Get()
{
    return Engine::Current().GetSystem<TweenManager>();
}

TweenManager* TweenManager::Find()
{
    return Engine::HasCurrent() ? Engine::Current().FindSystem<TweenManager>() : nullptr;
}

TweenId TweenManager::CreateTweener(std::unique_ptr<detail::TweenValue> value, float duration, ObjectHandle target)
{
    TweenCore& c = _pool->Allocate();
    c.value = std::move(value);
    // Negative and NaN durations fail the comparison and become 0; such a tween completes on its
    // first step.
    c.duration = duration > 0.0f ? duration : 0.0f;
    c.target = target;
    return {c.self, c.serial};
}

TweenId TweenManager::CreateSequence()
{
    TweenCore& c = _pool->Allocate();
    c.kind = detail::TweenKind::Sequence;
    // With a linear ease TimelineAt returns the position unchanged, so items run at the times they
    // were inserted at.
    c.ease = Ease::Linear;
    return {c.self, c.serial};
}

TweenCore* TweenManager::Lookup(TweenId id)
{
    return _pool->Lookup(id);
}

std::size_t TweenManager::PoolSize() const
{
    return _pool->SlotCount();
}

std::size_t TweenManager::ActiveCount() const
{
    return _pool->ActiveCount();
}

void TweenManager::RunPhase(FramePhase phase)
{
    if (phase != FramePhase::AfterUpdate) return;
    _stepper->AdvanceAll(Time::DeltaTime(), Time::UnscaledDeltaTime());
    _pool->FlushIfNeeded();
}

void TweenManager::OnShutdown()
{
    // The pool only marks the records dead, so no on-kill callback fires here.
    _pool->Shutdown();
}

// ---- by target, by id -------------------------------------------------------------------------------------------

int TweenManager::KillTweensOf(ObjectHandle target, KillMode mode)
{
    // Unlike the kills by id, this also reaches tweens nested in sequences; the sequence around
    // them lives on.
    return _pool->ForEachOfTarget(target, [this, mode](TweenCore& c) { _stepper->Kill(c, mode); });
}

// Looks at top-level tweens only, so those inside sequences are left alone. Endless tweens have no
// end to jump to and are neither completed nor counted.
int TweenManager::CompleteTweensOf(ObjectHandle target)
{
    if (target.IsNull()) return 0;
    int completed = 0;
    // Index loop: on-complete callbacks may create tweens (they are not visited).
    const std::size_t count = _pool->TopLevelCount();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore& c = _pool->TopLevel(i);
        // A callback fired earlier in this loop may have killed this record or put it into a
        // sequence, so its state is read afresh on each pass.
        if (!_pool->IsTopLevel(c) || c.target != target || c.loops < 0 || c.IsComplete()) continue;
        _stepper->Complete(c);
        ++completed;
    }
    return completed;
}

bool TweenManager::IsTweening(ObjectHandle target, TweenFilter filter) const
{
    if (target.IsNull()) return false;
    for (std::size_t i = 0; i < _pool->TopLevelCount(); ++i) {
        const TweenCore& c = _pool->TopLevel(i);
        if (!_pool->IsTopLevel(c)) continue;
        // A sequence counts when a live item at any depth has the target; whether it is playing is
        // then judged by the sequence.
        if (c.target != target && !(c.IsSequence() && _pool->SequenceHasTarget(c, target))) continue;
        if (filter == TweenFilter::Alive || _pool->IsPlaying(c)) return true;
    }
    return false;
}

template <class Matches> int TweenManager::KillTopLevel(KillMode mode, Matches matches)
{
    int killed = 0;
    // Index loop: on-kill and on-complete callbacks may create tweens (they are not visited).
    const std::size_t count = _pool->TopLevelCount();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore& c = _pool->TopLevel(i);
        if (!_pool->IsTopLevel(c) || !matches(c)) continue;
        _stepper->Kill(c, mode);
        ++killed;
    }
    return killed;
}

int TweenManager::KillById(int id, KillMode mode)
{
    return KillTopLevel(mode, [id](const TweenCore& c) { return c.hasIntId && c.intId == id; });
}

int TweenManager::KillById(std::string_view id, KillMode mode)
{
    return KillTopLevel(mode, [id](const TweenCore& c) { return c.callbacks && c.callbacks->stringId == id; });
}

int TweenManager::KillAll(KillMode mode)
{
    return KillTopLevel(mode, [](const TweenCore&) { return true; });
}

// ---- sequences --------------------------------------------------------------------------------------------------

bool TweenManager::CanAddTo(const TweenCore& s, const char* what) const
{
    if (s.IsFixed()) {
        Log::Warning(std::string("Sequence: ") + what + " ignored: items go in before the sequence's first update");
        return false;
    }
    // The outer sequence took this one's length when it was nested, so items added now could run
    // past that entry.
    if (s.IsNested()) {
        Log::Warning(std::string("Sequence: ") + what + " ignored: the sequence is already inside another sequence");
        return false;
    }
    return true;
}

void TweenManager::Insert(TweenCore& s, float at, TweenId childId)
{
    if (!CanAddTo(s, "adding a tween")) return;
    TweenCore* child = Lookup(childId);
    if (!child) {
        Log::Warning("Sequence: adding a tween ignored: the tween is no longer active");
        return;
    }
    if (child == &s) {
        Log::Warning("Sequence: adding a tween ignored: a sequence cannot contain itself");
        return;
    }
    // Together with CanAddTo this rules out cycles: s has no parent at this point, so the child
    // cannot already contain it.
    if (child->IsNested()) {
        Log::Warning("Sequence: adding a tween ignored: the tween is already in a sequence");
        return;
    }
    if (child->IsFixed()) {
        Log::Warning("Sequence: adding a tween ignored: the tween has already started");
        return;
    }
    // An endless child would have an infinite length and make the sequence's duration infinite
    // too.
    if (child->loops < 0) {
        Log::Warning("Sequence: endless loops inside a sequence run once");
        child->loops = 1;
    }
    // The real duration of a speed-based tween is known only once its start value is read, but the
    // length is needed now.
    if (child->options.speedBased) {
        Log::Warning("Sequence: a nested tween cannot be speed-based; its speed is read as a duration");
        child->options.speedBased = false;
    }
    at = std::max(0.0f, at);
    _pool->NeedFlush(); // the child leaves the top-level list
    child->parent = s.self;
    // For example, at 1 with a delay of 0.5, a duration of 2 and 3 loops gives start 1.5 and
    // length 6, so the sequence lasts at least 7.5. lastInsert stays 1, without the delay.
    const float start = at + std::max(0.0f, child->delay);
    child->delay = 0.0f;
    child->SkipDelay(); // its delay is its place on the timeline
    const float length = float(detail::TotalDuration(*child));
    s.items.push_back({start, length, child->self, {}});
    s.duration = std::max(s.duration, start + length);
    s.lastInsert = at;
}

} // namespace engine

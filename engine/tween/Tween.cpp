/*
 * Resolves a handle's id to the live tween core on every call, then reads or changes that core
 * directly or passes it to the manager's stepper. Plain settings are written in place, those that
 * shape the timeline pass a guard first, and Complete, Kill, Restart and Goto are left to the
 * stepper. The Sequence methods build a timeline from two running values on the core: its
 * duration, where appended items go, and lastInsert, where joined ones go. No core pointer is kept
 * between calls, so a stale handle simply finds nothing.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenStepper.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

using detail::TweenCore;

namespace {

// Null when there is no manager or the lookup fails. A non-null result also proves the manager
// exists, which is why callers then use TweenManager::Find() without testing it.
TweenCore* Live(TweenId id)
{
    TweenManager* m = TweenManager::Find();
    return m ? m->Lookup(id) : nullptr;
}

// Settings that shape the timeline are fixed once the tween has been updated (its delay counts) or joined a sequence.
bool Configurable(const TweenCore& c, const char* what)
{
    if (c.IsNested()) {
        Log::Warning(std::string("Tween: ") + what + " ignored: the tween is inside a sequence");
        return false;
    }
    if (c.IsFixed()) {
        Log::Warning(std::string("Tween: ") + what + " ignored: the tween has already started");
        return false;
    }
    return true;
}

} // namespace

namespace detail {

bool TweenOps::IsActive(TweenId id)
{
    return Live(id) != nullptr;
}

bool TweenOps::IsPlaying(TweenId id)
{
    TweenCore* c = Live(id);
    return c && TweenManager::Find()->Pool().IsPlaying(*c);
}

bool TweenOps::IsComplete(TweenId id)
{
    TweenCore* c = Live(id);
    return c && c->IsComplete();
}

float TweenOps::Elapsed(TweenId id, LoopSpan span)
{
    TweenCore* c = Live(id);
    if (!c) return 0.0f;
    if (span == LoopSpan::AllLoops) return float(FullPosition(*c));
    // A complete tween reads as one full cycle, whatever its position holds.
    return c->IsComplete() ? c->duration : float(c->position);
}

float TweenOps::ElapsedPercentage(TweenId id, LoopSpan span)
{
    TweenCore* c = Live(id);
    if (!c) return 0.0f;
    // Keeps a zero duration out of the divisions below; such a tween jumps from 0 to 1 on
    // completion.
    if (c->duration <= 0.0f) return c->IsComplete() ? 1.0f : 0.0f;
    if (c->IsComplete()) return 1.0f;
    // An endless tween has no finite total, so it falls through to the fraction of its current
    // cycle. With 4 loops of 2 seconds, 3 seconds in, AllLoops gives 3 / 8 = 0.375 and CurrentLoop
    // gives 1 / 2 = 0.5.
    if (span == LoopSpan::AllLoops && c->loops >= 0) return float(FullPosition(*c) / TotalDuration(*c));
    return float(c->position / c->duration);
}

float TweenOps::Duration(TweenId id, LoopSpan span)
{
    TweenCore* c = Live(id);
    if (!c) return 0.0f;
    return span == LoopSpan::AllLoops ? float(TotalDuration(*c)) : c->duration;
}

int TweenOps::CompletedLoops(TweenId id)
{
    TweenCore* c = Live(id);
    return c ? c->completedLoops : 0;
}

void TweenOps::SetEase(TweenId id, Ease ease, float overshootOrAmplitude, float period)
{
    // No Configurable check: the ease can be changed while the tween runs or sits in a sequence.
    if (TweenCore* c = Live(id)) {
        c->ease = ease;
        c->overshoot = overshootOrAmplitude;
        c->period = period;
    }
}

void TweenOps::SetDelay(TweenId id, float delay)
{
    TweenCore* c = Live(id);
    if (!c || !Configurable(*c, "SetDelay")) return;
    c->delay = std::max(0.0f, delay);
}

void TweenOps::SetLoops(TweenId id, int loops, LoopType type)
{
    TweenCore* c = Live(id);
    if (!c || !Configurable(*c, "SetLoops")) return;
    // Every negative count becomes -1, the endless marker that other code tests by sign; 0 becomes
    // 1 and 3 stays 3.
    c->loops = loops < 0 ? -1 : std::max(loops, 1);
    c->loopType = type;
}

void TweenOps::SetSpeed(TweenId id, float factor)
{
    TweenCore* c = Live(id);
    if (!c) return;
    if (c->IsNested()) {
        Log::Warning("Tween: SetSpeed ignored: the tween is inside a sequence");
        return;
    }
    // Tested before the clamp, since positive infinity would pass it and be stored.
    if (!std::isfinite(factor)) {
        Log::Warning("Tween: SetSpeed ignored: the factor is not a finite number");
        return;
    }
    // Negative factors become 0, so a tween can be held still but not run backwards.
    c->speed = factor > 0.0f ? factor : 0.0f;
}

void TweenOps::SetUpdate(TweenId id, TweenTime time)
{
    TweenCore* c = Live(id);
    if (!c) return;
    if (c->IsNested()) {
        Log::Warning("Tween: SetUpdate ignored: the tween is inside a sequence");
        return;
    }
    c->options.unscaled = time == TweenTime::Unscaled;
}

void TweenOps::SetSpeedBased(TweenId id)
{
    TweenCore* c = Live(id);
    if (!c || !Configurable(*c, "SetSpeedBased")) return;
    if (c->IsSequence()) {
        Log::Warning("Tween: SetSpeedBased ignored: a sequence cannot be speed-based");
        return;
    }
    c->options.speedBased = true;
}

void TweenOps::SetRelative(TweenId id)
{
    TweenCore* c = Live(id);
    if (!c) return;
    // Tests the start alone instead of calling Configurable, so being nested is not by itself a
    // reason to refuse.
    if (c->IsFixed()) {
        Log::Warning("Tween: SetRelative ignored: the tween has already started");
        return;
    }
    c->options.relative = true;
}

void TweenOps::SetTarget(TweenId id, ObjectHandle target)
{
    if (TweenCore* c = Live(id)) c->target = target;
}

void TweenOps::SetAfterComplete(TweenId id, AfterComplete after)
{
    if (TweenCore* c = Live(id)) c->options.autoKill = after == AfterComplete::Kill;
}

void TweenOps::SetId(TweenId id, int intId)
{
    if (TweenCore* c = Live(id)) {
        c->intId = intId;
        // Tells an id of 0 apart from no id at all.
        c->hasIntId = true;
    }
}

void TweenOps::SetId(TweenId id, std::string stringId)
{
    if (TweenCore* c = Live(id)) {
        // The string id shares the callbacks block, which is allocated on first need so that
        // tweens using neither go without it. SetCallback does the same, and whichever runs second
        // must keep the existing block.
        if (!c->callbacks) c->callbacks = std::make_unique<TweenCallbacks>();
        c->callbacks->stringId = std::move(stringId);
    }
}

void TweenOps::SetCallback(TweenId id, Callback which, TweenCallback callback)
{
    if (TweenCore* c = Live(id)) {
        if (!c->callbacks) c->callbacks = std::make_unique<TweenCallbacks>();
        // Replaces the earlier callback of that kind; callbacks do not add up, and an empty one
        // clears the slot.
        c->callbacks->For(which) = std::move(callback);
    }
}

void TweenOps::Complete(TweenId id)
{
    if (TweenCore* c = Live(id)) TweenManager::Find()->Stepper().Complete(*c);
}

void TweenOps::Kill(TweenId id, KillMode mode)
{
    if (TweenCore* c = Live(id)) TweenManager::Find()->Stepper().Kill(*c, mode);
}

void TweenOps::Pause(TweenId id)
{
    // Nested tweens are skipped without a warning, as their play state belongs to the sequence.
    if (TweenCore* c = Live(id); c && !c->IsNested()) c->paused = true;
}

void TweenOps::Play(TweenId id)
{
    // A complete tween is not resumed here; Restart is the way to run it again.
    if (TweenCore* c = Live(id); c && !c->IsNested() && !c->IsComplete()) c->paused = false;
}

void TweenOps::Restart(TweenId id, RestartDelay delay)
{
    if (TweenCore* c = Live(id)) TweenManager::Find()->Stepper().Restart(*c, delay);
}

void TweenOps::Goto(TweenId id, float position, AfterGoto after)
{
    if (TweenCore* c = Live(id)) TweenManager::Find()->Stepper().Goto(*c, position, after);
}

} // namespace detail

namespace {
// A Sequence handle can be built from any TweenId, so the kind is checked as well as the life.
// Null turns the calling method into a no-op.
TweenCore* LiveSequence(TweenId id)
{
    TweenCore* c = Live(id);
    return c && c->IsSequence() ? c : nullptr;
}
} // namespace

Sequence Sequence::Append(Tween tween) const
{
    // When the sequence is gone, the tween is not touched and stays independent.
    if (TweenCore* s = LiveSequence(_id)) TweenManager::Find()->Insert(*s, s->duration, tween.Id());
    return *this;
}

Sequence Sequence::Join(Tween tween) const
{
    if (TweenCore* s = LiveSequence(_id)) TweenManager::Find()->Insert(*s, s->lastInsert, tween.Id());
    return *this;
}

Sequence Sequence::Insert(float atPosition, Tween tween) const
{
    if (TweenCore* s = LiveSequence(_id)) TweenManager::Find()->Insert(*s, atPosition, tween.Id());
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const
{
    TweenCore* s = LiveSequence(_id);
    if (!s || !TweenManager::Find()->CanAddTo(*s, "AppendInterval")) return *this;
    // Taken before the duration grows, so that Join lands at the interval's start. With a duration
    // of 3, AppendInterval(2) leaves lastInsert at 3 and the duration at 5. The gap itself is not
    // stored as an item.
    s->lastInsert = s->duration;
    s->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) const
{
    TweenCore* s = LiveSequence(_id);
    if (!s || !TweenManager::Find()->CanAddTo(*s, "PrependInterval")) return *this;
    // Clamped once up front because three values use it; a negative shift could push items before
    // time 0.
    seconds = std::max(0.0f, seconds);
    for (auto& item : s->items)
        item.start += seconds;
    s->duration += seconds;
    // Moves along with the items, so a later Join still lines up with the same previous item.
    s->lastInsert += seconds;
    return *this;
}

Sequence Sequence::AppendCallback(TweenCallback callback) const
{
    TweenCore* s = LiveSequence(_id);
    if (!s || !TweenManager::Find()->CanAddTo(*s, "AppendCallback")) return *this;
    s->lastInsert = s->duration;
    // Zero length and kNoSlot mark an entry that has no child tween behind it. The duration stays
    // as it is, so a following Append starts at the same time as this callback.
    s->items.push_back({s->duration, 0.0f, detail::kNoSlot, std::move(callback)});
    return *this;
}

Sequence Sequence::InsertCallback(float atPosition, TweenCallback callback) const
{
    TweenCore* s = LiveSequence(_id);
    if (!s || !TweenManager::Find()->CanAddTo(*s, "InsertCallback")) return *this;
    atPosition = std::max(0.0f, atPosition);
    s->lastInsert = atPosition;
    s->items.push_back({atPosition, 0.0f, detail::kNoSlot, std::move(callback)});
    // A callback beyond the end stretches the timeline so that its time can be reached: at 5 on a
    // 2 second sequence, the duration becomes 5. One inside the timeline leaves it unchanged.
    s->duration = std::max(s->duration, atPosition);
    return *this;
}

} // namespace engine

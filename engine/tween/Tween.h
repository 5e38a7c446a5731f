// Value handles of running tweens and sequences. A handle is an index plus a serial: it never keeps anything alive,
// and once its tween is killed (or the engine that ran it is gone) every call on it is a no-op and every query reads
// "inactive". Setters return the handle so calls chain; configure a tween in the frame it is created.
#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

enum class LoopType : std::uint8_t
{
    Restart,     // each cycle jumps back to the start value
    Yoyo,        // odd cycles run backwards at mirrored time
    Incremental, // each cycle starts where the previous one ended
};

// How a kill leaves the tween: where it stands, or at its end (Complete() first, with on-update and on-complete).
enum class KillMode : std::uint8_t
{
    Stop,
    Complete,
};

// The clock a tween advances on. Unscaled tweens ignore the time scale and the frame-time cap.
enum class TweenTime : std::uint8_t
{
    Scaled,
    Unscaled,
};

// What a time query covers: every cycle (finished ones count) or only the current one.
enum class LoopSpan : std::uint8_t
{
    AllLoops,
    CurrentLoop,
};

// Whether a restart waits out the tween's delay again.
enum class RestartDelay : std::uint8_t
{
    Include,
    Skip,
};

// What a tween does after Goto moves it.
enum class AfterGoto : std::uint8_t
{
    Pause,
    Play,
};

// What happens to a tween once it completes: killed, or kept (it can be restarted) until it is killed.
enum class AfterComplete : std::uint8_t
{
    Kill,
    Keep,
};

// Which tweens IsTweening counts: any alive one, or only those playing (not paused, not complete).
enum class TweenFilter : std::uint8_t
{
    Alive,
    Playing,
};

struct TweenId
{
    std::uint32_t slot = 0;
    std::uint32_t serial = 0; // process-wide creation number; 0 is never issued
    constexpr bool operator==(const TweenId&) const = default;
};

using TweenCallback = std::function<void()>;

namespace detail {
// Entry points the handles forward to; each looks the tween up and does nothing when it is gone.
struct TweenOps
{
    static bool IsActive(TweenId id);
    static bool IsPlaying(TweenId id);
    static bool IsComplete(TweenId id);
    static float Elapsed(TweenId id, LoopSpan span);
    static float ElapsedPercentage(TweenId id, LoopSpan span);
    static float Duration(TweenId id, LoopSpan span);
    static int CompletedLoops(TweenId id);
    static void SetEase(TweenId id, Ease ease, float overshootOrAmplitude, float period);
    static void SetDelay(TweenId id, float delay);
    static void SetLoops(TweenId id, int loops, LoopType type);
    static void SetSpeed(TweenId id, float factor);
    static void SetUpdate(TweenId id, TweenTime time);
    static void SetSpeedBased(TweenId id);
    static void SetRelative(TweenId id);
    static void SetTarget(TweenId id, ObjectHandle target);
    static void SetAfterComplete(TweenId id, AfterComplete after);
    static void SetId(TweenId id, int intId);
    static void SetId(TweenId id, std::string stringId);
    enum class Callback : std::uint8_t
    {
        Start,
        Update,
        StepComplete,
        Complete,
        Kill
    };
    static void SetCallback(TweenId id, Callback which, TweenCallback callback);
    static void Complete(TweenId id);
    static void Kill(TweenId id, KillMode mode);
    static void Pause(TweenId id);
    static void Play(TweenId id);
    static void Restart(TweenId id, RestartDelay delay);
    static void Goto(TweenId id, float position, AfterGoto after);
};
} // namespace detail

// The controls shared by tweens and sequences; Self is the handle type the setters give back.
template <class Self> class TweenControls
{
public:
    TweenId Id() const { return _id; }
    bool IsActive() const { return detail::TweenOps::IsActive(_id); }
    bool IsPlaying() const { return detail::TweenOps::IsPlaying(_id); }
    bool IsComplete() const { return detail::TweenOps::IsComplete(_id); }
    explicit operator bool() const { return IsActive(); }
    // Seconds since the start, without the delay; over all loops the finished cycles count too.
    float Elapsed(LoopSpan span = LoopSpan::AllLoops) const { return detail::TweenOps::Elapsed(_id, span); }
    float ElapsedPercentage(LoopSpan span = LoopSpan::AllLoops) const
    {
        return detail::TweenOps::ElapsedPercentage(_id, span);
    }
    // One cycle, or all of them (infinite for endless loops). A speed-based tween reads its speed until it starts.
    float Duration(LoopSpan span = LoopSpan::AllLoops) const { return detail::TweenOps::Duration(_id, span); }
    int CompletedLoops() const { return detail::TweenOps::CompletedLoops(_id); }

    Self SetEase(Ease ease) const
    {
        detail::TweenOps::SetEase(_id, ease, kDefaultOvershoot, 0.0f);
        return Me();
    }
    Self SetEase(Ease ease, float overshootOrAmplitude) const
    {
        detail::TweenOps::SetEase(_id, ease, overshootOrAmplitude, 0.0f);
        return Me();
    }
    Self SetEase(Ease ease, float amplitude, float period) const
    {
        detail::TweenOps::SetEase(_id, ease, amplitude, period);
        return Me();
    }
    // Waits before the first cycle (once, not per loop). Only before the tween starts.
    Self SetDelay(float seconds) const
    {
        detail::TweenOps::SetDelay(_id, seconds);
        return Me();
    }
    // n cycles; -1 forever; 0 counts as 1. Only before the tween starts.
    Self SetLoops(int loops, LoopType type = LoopType::Restart) const
    {
        detail::TweenOps::SetLoops(_id, loops, type);
        return Me();
    }
    // Multiplies the time the tween receives (2 runs it in half the time).
    Self SetSpeed(float factor) const
    {
        detail::TweenOps::SetSpeed(_id, factor);
        return Me();
    }
    // Unscaled tweens advance on real frame time: they ignore the time scale and the frame-time cap.
    Self SetUpdate(TweenTime time) const
    {
        detail::TweenOps::SetUpdate(_id, time);
        return Me();
    }
    // The duration given at creation becomes a speed in units per second; the duration follows from the distance
    // once the start value is known. Only before the tween starts; not inside sequences.
    Self SetSpeedBased() const
    {
        detail::TweenOps::SetSpeedBased(_id);
        return Me();
    }
    // The end value is an offset from the start value. Only before the tween starts.
    Self SetRelative() const
    {
        detail::TweenOps::SetRelative(_id);
        return Me();
    }
    // The tween is killed quietly (no callbacks) at its next update once the target is gone; kill-by-target finds it.
    Self SetTarget(Ref<Object> target) const
    {
        detail::TweenOps::SetTarget(_id, target.Handle());
        return Me();
    }
    // With Keep the tween stays alive after completing (it can be restarted) until it is killed.
    Self SetAfterComplete(AfterComplete after) const
    {
        detail::TweenOps::SetAfterComplete(_id, after);
        return Me();
    }
    Self SetId(int id) const
    {
        detail::TweenOps::SetId(_id, id);
        return Me();
    }
    Self SetId(std::string id) const
    {
        detail::TweenOps::SetId(_id, std::move(id));
        return Me();
    }

    Self OnStart(TweenCallback f) const { return Set(detail::TweenOps::Callback::Start, std::move(f)); }
    Self OnUpdate(TweenCallback f) const { return Set(detail::TweenOps::Callback::Update, std::move(f)); }
    Self OnStepComplete(TweenCallback f) const { return Set(detail::TweenOps::Callback::StepComplete, std::move(f)); }
    Self OnComplete(TweenCallback f) const { return Set(detail::TweenOps::Callback::Complete, std::move(f)); }
    Self OnKill(TweenCallback f) const { return Set(detail::TweenOps::Callback::Kill, std::move(f)); }

    // Jumps to the end; fires on-update and on-complete. Does nothing on an endless tween.
    void Complete() const { detail::TweenOps::Complete(_id); }
    // With KillMode::Complete, Complete() first. Fires on-kill.
    void Kill(KillMode mode = KillMode::Stop) const { detail::TweenOps::Kill(_id, mode); }
    void Pause() const { detail::TweenOps::Pause(_id); }
    void Play() const { detail::TweenOps::Play(_id); }
    // Back to the start (the start values read at the first update are kept) and playing.
    void Restart(RestartDelay delay = RestartDelay::Include) const { detail::TweenOps::Restart(_id, delay); }
    // To `position` seconds (loops included, delay excluded); fires on-update and, at the end, on-complete.
    // Then pauses or plays as `after` says; a completed tween stays stopped.
    void Goto(float position, AfterGoto after = AfterGoto::Pause) const
    {
        detail::TweenOps::Goto(_id, position, after);
    }

    friend bool operator==(const TweenControls& a, const TweenControls& b) { return a._id == b._id; }

protected:
    TweenControls() = default;
    explicit TweenControls(TweenId id) : _id(id) {}

    TweenId _id;

private:
    Self Me() const { return Self(_id); }
    Self Set(detail::TweenOps::Callback which, TweenCallback f) const
    {
        detail::TweenOps::SetCallback(_id, which, std::move(f));
        return Me();
    }
};

class Sequence;

// A tween or a sequence. Default-constructed it refers to nothing.
class Tween : public TweenControls<Tween>
{
public:
    Tween() = default;
    explicit Tween(TweenId id) : TweenControls(id) {}
};

// A timeline of tweens and callbacks. Items go in before its first update; tweens placed in a sequence are driven by
// it (their own delay becomes their place on the timeline; their speed, update kind and play state are the sequence's).
class Sequence : public TweenControls<Sequence>
{
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : TweenControls(id) {}
    operator Tween() const { return Tween(_id); }

    // At the current end.
    Sequence Append(Tween tween) const;
    // At the start time of the previous item (tween, interval or callback).
    Sequence Join(Tween tween) const;
    Sequence Insert(float atPosition, Tween tween) const;
    // Extends the end by seconds; a Join after it joins at the interval's start.
    Sequence AppendInterval(float seconds) const;
    // Moves everything later by seconds.
    Sequence PrependInterval(float seconds) const;
    // Zero-length items that fire when the timeline passes their time (time 0: on the first update).
    Sequence AppendCallback(TweenCallback callback) const;
    Sequence InsertCallback(float atPosition, TweenCallback callback) const;
};

} // namespace engine

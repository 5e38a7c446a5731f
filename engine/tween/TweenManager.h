// The engine system that owns and advances every tween (phase AfterUpdate, after the game's Updates). Tweens live in
// pooled slots that are never freed while the engine runs: a killed tween's slot is recycled only after the update
// pass, so tweens may be created and killed from inside tween callbacks. Game code uses Tweens.h and the handles.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace detail {

inline constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;

struct TweenCallbacks
{
    TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill;
    std::string stringId;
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
    enum class State : std::uint8_t
    {
        Free,
        Alive,
        Dead
    };

    std::uint32_t serial = 0;
    std::uint32_t self = kNoSlot; // this core's slot
    State state = State::Free;
    bool isSequence = false;
    bool nested = false; // driven by the sequence in `parent`, not by the manager
    bool playing = true;
    bool updated = false; // the manager (or its sequence) has updated it: timing and items are fixed from now on
    bool delayDone = false;
    bool started = false;    // start values read (sequences: items sorted)
    bool playedOnce = false; // on-start fired
    bool applied = false;    // a value (or timeline position) has been applied at least once
    bool complete = false;
    bool autoKill = true;
    bool unscaled = false;
    bool speedBased = false;
    bool relative = false;
    bool atCycleStart = true; // sequences: callbacks at the drive's start time still fire
    bool hasIntId = false;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int loops = 1; // -1 forever
    int completedLoops = 0;
    int intId = 0;
    float duration = 0.0f; // one cycle; the speed of a speed-based tween until it starts
    double position = 0.0; // within the current cycle (double: long runs of small steps stay exact)
    float delay = 0.0f;
    float elapsedDelay = 0.0f;
    float speed = 1.0f;
    float overshoot = kDefaultOvershoot;
    float period = 0.0f;
    float timeline = 0.0f;   // sequences: timeline time reached (after the sequence's ease)
    float lastInsert = 0.0f; // sequences: where a Join goes
    std::uint32_t parent = kNoSlot;
    std::uint32_t changes = 0; // bumped by every jump, restart and kill; a callback that moved the tween ends the step
    ObjectHandle target;
    std::unique_ptr<TweenValue> value;
    std::unique_ptr<TweenCallbacks> callbacks;
    std::vector<SequenceItem> items;
};

} // namespace detail

class TweenManager final : public EngineSystem
{
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current engine's manager (created on first use); Find does not create it.
    static TweenManager& Get();
    static TweenManager* Find();

    TweenId CreateTweener(std::unique_ptr<detail::TweenValue> value, float duration, ObjectHandle target);
    TweenId CreateSequence();
    // The live tween of a handle, or null.
    detail::TweenCore* Lookup(TweenId id);

    int KillTweensOf(ObjectHandle target, bool complete);
    int CompleteTweensOf(ObjectHandle target);
    bool IsTweening(ObjectHandle target, bool alsoCheckIfPlaying) const;
    int KillById(int id, bool complete);
    int KillById(std::string_view id, bool complete);
    int KillAll(bool complete);
    // Live tweens and sequences outside sequences (killed ones no longer count).
    std::size_t ActiveCount() const;
    // Slots ever allocated, live or free (the pool never shrinks while the engine runs).
    std::size_t PoolSize() const { return _slotCount; }

    void RunPhase(FramePhase phase) override;
    void OnShutdown() override;

private:
    friend struct detail::TweenOps;
    friend class Sequence;
    using Core = detail::TweenCore;
    enum class Mode : std::uint8_t
    {
        Update,
        Goto,
        Quiet
    };
    enum class Slot : std::uint8_t
    {
        Start,
        Update,
        StepComplete,
        Complete,
        Kill
    };

    static constexpr std::uint32_t kChunkShift = 8;
    static constexpr std::uint32_t kChunkSize = 1u << kChunkShift;

    Core& At(std::uint32_t slot) const { return _chunks[slot >> kChunkShift][slot & (kChunkSize - 1)]; }
    std::uint32_t Allocate();
    void Recycle(std::uint32_t slot);
    void Flush();

    // Time and values.
    void Advance(Core& c, float dt);
    bool Startup(Core& c);
    bool TargetAlive(const Core& c) const;
    void Step(Core& c, double fullPosition, Mode mode, bool fireStart);
    void SetFullPosition(Core& c, double fullPosition) const;
    double FullPosition(const Core& c) const;
    double TotalDuration(const Core& c) const;
    bool ApplyValue(Core& c);
    bool DriveSequence(Core& s, int previousLoops, bool wasComplete, bool backwards, Mode mode, std::uint32_t stamp);
    bool Drive(Core& s, float from, float to, bool inclusive, Mode mode, std::uint32_t stamp);
    void StepChild(const detail::SequenceItem& item, float local, Mode mode);
    void CompleteNested(Core& c);
    void ResetCore(Core& c);
    float TimelineAt(const Core& s, int cycle, float position) const;

    // Control.
    void Complete(Core& c);
    void Kill(Core& c, bool complete);
    void KillQuietly(Core& c);
    void Restart(Core& c, bool includeDelay);
    void Goto(Core& c, float position, bool andPlay);
    int KillInSequence(Core& s, ObjectHandle target, bool complete);
    bool SequenceHasTarget(const Core& s, ObjectHandle target) const;
    bool IsPlaying(const Core& c) const;

    // Sequence building.
    void Insert(Core& s, float at, TweenId child);
    bool CanAddTo(const Core& s, const char* what) const;

    // Callbacks: exceptions are logged with the tween's id or target name and swallowed.
    void Fire(Core& c, Slot which);
    void FireItem(Core& s, const detail::SequenceItem& item);
    void Report(const Core& c, const char* where, const char* what) const;
    std::string Describe(const Core& c) const;

    std::vector<std::unique_ptr<Core[]>> _chunks;
    std::uint32_t _slotCount = 0;
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _active; // top-level tweens in creation order (nested ones drop out at the flush)
    std::vector<std::uint32_t> _recycle;
    bool _flushNeeded = false; // something died or moved into a sequence since the last flush
    int _callbackDepth = 0;    // > 0 while a tween callback runs: slots must not be recycled then
};

} // namespace engine

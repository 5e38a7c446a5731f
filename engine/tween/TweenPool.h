// The slots every tween lives in, private to engine/tween. Records sit in fixed chunks that are never freed while the
// engine runs; a killed record keeps its slot until the next flush outside callbacks, so a callback may kill or create
// tweens and the record it runs for stays readable. Handles are validated by slot serial.
#pragma once

#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::detail {

class TweenPool
{
public:
    TweenPool() = default;
    ~TweenPool();
    TweenPool(const TweenPool&) = delete;
    TweenPool& operator=(const TweenPool&) = delete;

    TweenCore& At(std::uint32_t slot) const { return _chunks[slot >> kChunkShift][slot & (kChunkSize - 1)]; }
    // A fresh Pending record with a new serial, appended to the top-level list.
    TweenCore& Allocate()
    {
        std::uint32_t slot;
        if (!_free.empty()) {
            slot = _free.back();
            _free.pop_back();
        } else {
            slot = NewSlot();
        }
        TweenCore& c = At(slot);
        c.serial = NextSerial();
        c.phase = TweenPhase::Pending;
        _active.push_back(slot);
        return c;
    }
    // The alive record of a handle, or null.
    TweenCore* Lookup(TweenId id) const
    {
        if (id.serial == 0 || id.slot >= _slotCount) return nullptr;
        TweenCore& c = At(id.slot);
        return c.serial == id.serial && c.IsAlive() ? &c : nullptr;
    }
    std::size_t SlotCount() const { return _slotCount; }

    // Top-level records in creation order, for index loops: records appended during a loop (by callbacks) sit past
    // the count taken before it. Killed and nested ones stay listed until the flush.
    std::size_t TopLevelCount() const { return _active.size(); }
    TweenCore& TopLevel(std::size_t i) const { return At(_active[i]); }
    // Alive and not inside a sequence.
    bool IsTopLevel(const TweenCore& c) const { return c.IsAlive() && !c.IsNested(); }
    std::size_t ActiveCount() const;

    // Kills without callbacks, the items of a sequence with it.
    void KillQuietly(TweenCore& c);
    // Marks an alive record dead (no callbacks, items untouched).
    void MarkKilled(TweenCore& c)
    {
        if (!c.IsAlive()) return;
        c.phase = TweenPhase::Killed;
        ++c.changes;
        _flushNeeded = true;
    }
    // Something died or moved into a sequence; the top-level list needs a flush.
    void NeedFlush() { _flushNeeded = true; }
    // Drops dead and nested records from the top-level list and recycles the dead ones, unless a callback runs.
    void FlushIfNeeded()
    {
        if (_flushNeeded && _callbackDepth == 0) Flush();
    }
    // Kills every record and returns all slots to the free list (kept for the destructor if a callback runs).
    void Shutdown();

    // The record (or its outermost sequence) is alive, not paused and not complete.
    bool IsPlaying(const TweenCore& c) const;
    // A live tween of `target` inside the sequence `s`, at any depth.
    bool SequenceHasTarget(const TweenCore& s, ObjectHandle target) const;

    // Calls f on every alive tween whose target is `target`: top-level ones, and those inside sequences (a nested
    // tween is visited on its own, its sequence is not). Returns how many were visited.
    template <class F> int ForEachOfTarget(ObjectHandle target, F&& f);

    // While a callback runs slots must not be recycled; Fire brackets every call with these.
    void EnterCallback() { ++_callbackDepth; }
    void LeaveCallback() { --_callbackDepth; }

private:
    static constexpr std::uint32_t kChunkShift = 8;
    static constexpr std::uint32_t kChunkSize = 1u << kChunkShift;

    template <class F> int ForEachInSequence(TweenCore& s, ObjectHandle target, F& f);
    // Serials are process-wide so a handle kept across engines (tests make one per case) can never match a new tween.
    static std::uint32_t NextSerial()
    {
        if (++s_nextSerial == 0) ++s_nextSerial;
        return s_nextSerial;
    }
    std::uint32_t NewSlot();
    void Flush();
    void Recycle(std::uint32_t slot);
    void Reset(TweenCore& c);

    std::vector<std::unique_ptr<TweenCore[]>> _chunks;
    std::uint32_t _slotCount = 0;
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _active; // top-level records in creation order (nested ones drop out at the flush)
    std::vector<std::uint32_t> _recycle;
    bool _flushNeeded = false;
    int _callbackDepth = 0;
    static inline std::uint32_t s_nextSerial = 0;
};

template <class F> int TweenPool::ForEachOfTarget(ObjectHandle target, F&& f)
{
    if (target.IsNull()) return 0;
    int visited = 0;
    // Index loop: callbacks f triggers may create tweens (they are not visited).
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore& c = TopLevel(i);
        if (!IsTopLevel(c)) continue;
        if (c.target == target) {
            f(c);
            ++visited;
        } else if (c.IsSequence()) {
            visited += ForEachInSequence(c, target, f);
        }
    }
    return visited;
}

template <class F> int TweenPool::ForEachInSequence(TweenCore& s, ObjectHandle target, F& f)
{
    int visited = 0;
    for (std::size_t i = 0; i < s.items.size() && s.IsAlive(); ++i) {
        const std::uint32_t slot = s.items[i].slot;
        if (slot == kNoSlot) continue;
        TweenCore& child = At(slot);
        if (!child.IsAlive()) continue;
        if (child.target == target) {
            f(child);
            ++visited;
        } else if (child.IsSequence()) {
            visited += ForEachInSequence(child, target, f);
        }
    }
    return visited;
}

} // namespace engine::detail

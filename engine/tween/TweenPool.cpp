/*
 * Hands out tween slots, marks records dead and later empties them for reuse. Killing only changes
 * the phase; Flush then compacts the top-level list and recycles the dead, a sequence together
 * with its items. Records never move, so references to them survive the pool's growth.
 */
#include "engine/tween/TweenPool.h"

namespace engine::detail {

TweenPool::~TweenPool() = default;

std::uint32_t TweenPool::NewSlot()
{
    // True when the last chunk is full: at _slotCount 256 a second chunk takes slots 256 to 511,
    // and 256 is returned.
    if ((_slotCount & (kChunkSize - 1)) == 0) {
        _chunks.push_back(std::make_unique<TweenCore[]>(kChunkSize));
        for (std::uint32_t i = 0; i < kChunkSize; ++i)
            _chunks.back()[i].self = _slotCount + i;
    }
    return _slotCount++;
}

std::size_t TweenPool::ActiveCount() const
{
    std::size_t n = 0;
    for (const std::uint32_t slot : _active)
        n += IsTopLevel(At(slot)) ? 1 : 0;
    return n;
}

void TweenPool::KillQuietly(TweenCore& c)
{
    MarkKilled(c);
    for (std::size_t i = 0; i < c.items.size(); ++i)
        if (c.items[i].slot != kNoSlot && At(c.items[i].slot).IsAlive()) KillQuietly(At(c.items[i].slot));
}

void TweenPool::Reset(TweenCore& c)
{
    // Buffers are kept for the next tween in this slot; closures are destroyed now.
    TweenCore fresh;
    // The serial falls back to 0, which Lookup rejects, so old handles find nothing.
    fresh.self = c.self;
    fresh.callbacks = std::move(c.callbacks);
    fresh.items = std::move(c.items);
    fresh.items.clear();
    std::unique_ptr<TweenValue> value = std::move(c.value);
    c = std::move(fresh);
    // Destroyed only after the record is back to its defaults.
    value.reset();
    if (c.callbacks) *c.callbacks = TweenCallbacks{};
}

void TweenPool::Recycle(std::uint32_t slot)
{
    TweenCore& c = At(slot);
    // Items go first, since Reset clears the list that names them.
    for (std::size_t i = 0; i < c.items.size(); ++i)
        if (c.items[i].slot != kNoSlot) Recycle(c.items[i].slot);
    Reset(c);
    _free.push_back(slot);
}

void TweenPool::Flush()
{
    _flushNeeded = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _active.size(); ++i) {
        const std::uint32_t slot = _active[i];
        const TweenCore& c = At(slot);
        if (c.IsNested()) continue; // owned by its sequence from now on
        if (c.IsAlive())
            _active[kept++] = slot;
        else if (c.phase == TweenPhase::Killed)
            _recycle.push_back(slot);
    }
    _active.resize(kept);
    // The top-level list is already compacted when recycling starts to destroy closures.
    for (std::size_t i = 0; i < _recycle.size(); ++i)
        Recycle(_recycle[i]);
    _recycle.clear();
}

void TweenPool::Shutdown()
{
    for (std::uint32_t slot = 0; slot < _slotCount; ++slot)
        MarkKilled(At(slot));
    if (_callbackDepth > 0) return; // the destructor frees them
    _free.clear();
    // Counting down leaves slot 0 at the back of the free list, so Allocate hands it out first.
    for (std::uint32_t slot = _slotCount; slot-- > 0;) {
        if (At(slot).phase != TweenPhase::Free) Reset(At(slot));
        _free.push_back(slot);
    }
    _active.clear();
}

bool TweenPool::IsPlaying(const TweenCore& c) const
{
    const TweenCore* root = &c;
    // A nested tween's own pause flag and phase are not consulted; its outermost sequence decides.
    while (root->IsNested())
        root = &At(root->parent);
    return root->IsAlive() && !root->paused && !root->IsComplete();
}

bool TweenPool::SequenceHasTarget(const TweenCore& s, ObjectHandle target) const
{
    for (const SequenceItem& item : s.items) {
        if (item.slot == kNoSlot) continue;
        const TweenCore& child = At(item.slot);
        if (!child.IsAlive()) continue;
        if (child.target == target || (child.IsSequence() && SequenceHasTarget(child, target))) return true;
    }
    return false;
}

} // namespace engine::detail

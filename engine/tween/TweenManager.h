// The engine system that owns and advances every tween (phase AfterUpdate, after the game's Updates). Tweens live in
// pooled slots that are never freed while the engine runs: a killed tween's slot is recycled only after the update
// pass, so tweens may be created and killed from inside tween callbacks. Game code uses Tweens.h and the handles.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <cstddef>
#include <memory>
#include <string_view>

namespace engine {

namespace detail {
struct TweenCore;
class TweenPool;
class TweenStepper;
class TweenValue;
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

    int KillTweensOf(ObjectHandle target, KillMode mode);
    int CompleteTweensOf(ObjectHandle target);
    bool IsTweening(ObjectHandle target, TweenFilter filter) const;
    int KillById(int id, KillMode mode);
    int KillById(std::string_view id, KillMode mode);
    int KillAll(KillMode mode);
    // Live tweens and sequences outside sequences (killed ones no longer count).
    std::size_t ActiveCount() const;
    // Slots ever allocated, live or free (the pool never shrinks while the engine runs).
    std::size_t PoolSize() const;

    void RunPhase(FramePhase phase) override;
    void OnShutdown() override;

private:
    friend struct detail::TweenOps;
    friend class Sequence;

    detail::TweenPool& Pool() const { return *_pool; }
    detail::TweenStepper& Stepper() const { return *_stepper; }
    // Sequence building, for Sequence's methods.
    void Insert(detail::TweenCore& s, float at, TweenId child);
    bool CanAddTo(const detail::TweenCore& s, const char* what) const;
    template <class Matches> int KillTopLevel(KillMode mode, Matches matches);

    std::unique_ptr<detail::TweenPool> _pool;
    std::unique_ptr<detail::TweenStepper> _stepper;
};

} // namespace engine

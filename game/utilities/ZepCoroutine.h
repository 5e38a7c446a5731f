// One routine registered with the CoroutineController: its key, the wrapped routine, and the wrapper that the worker
// runs. Pause and stop take effect at the wrapped routine's next resumption, never inside one of its steps.
#pragma once

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ZephonCoroutine {

// How a keyed routine ended.
enum class RoutineEnd : std::uint8_t
{
    Completed, // ran to its end
    Stopped    // stopped by key (or overridden) before its end
};

class ZepCoroutine : public std::enable_shared_from_this<ZepCoroutine>
{
public:
    using FinishedCallback = std::function<void(RoutineEnd)>;

    ZepCoroutine(std::string key, engine::Routine routine, FinishedCallback callback);
    ZepCoroutine(engine::Routine routine, FinishedCallback callback);

    std::string Key;
    FinishedCallback Callback;
    // Raised once when the routine ends, after Callback.
    engine::Event<ZepCoroutine&, RoutineEnd> Finished;

    void Start();
    void Stop();
    void Pause() { _paused = true; }
    void Resume() { _paused = false; }
    bool Running() const { return _running; }
    bool Paused() const { return _paused; }
    bool Stopped() const { return _stopped; }

private:
    friend class CoroutineController;
    static engine::Routine Wrapper(std::shared_ptr<ZepCoroutine> self);

    engine::Routine _iEnumerator;
    bool _running = false;
    bool _paused = false;
    bool _stopped = false;
    engine::Subscription _controllerSubscription;
};

} // namespace ZephonCoroutine

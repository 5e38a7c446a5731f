/*
 * Steps a wrapped routine by hand from a second routine that runs on the worker, waiting between
 * steps on whatever the wrapped one asked for. Stop and Pause only set flags, which the loop reads
 * when it next wakes.
 */
#include "game/utilities/ZepCoroutine.h"

#include "engine/core/Log.h"
#include "game/utilities/CoroutineWorker.h"

namespace ZephonCoroutine {

ZepCoroutine::ZepCoroutine(std::string key, engine::Routine routine, FinishedCallback callback)
    : Key(std::move(key)), Callback(std::move(callback)), _iEnumerator(std::move(routine))
{}

ZepCoroutine::ZepCoroutine(engine::Routine routine, FinishedCallback callback)
    : ZepCoroutine(std::string(), std::move(routine), std::move(callback))
{}

void ZepCoroutine::Start()
{
    _running = true;
    // The object must already be owned by a shared_ptr; the wrapper's copy then keeps it alive
    // until the end callbacks have run.
    if (CoroutineWorker* worker = CoroutineWorker::Instance()) worker->StartCoroutine(Wrapper(shared_from_this()));
}

void ZepCoroutine::Stop()
{
    _stopped = true;
    _running = false;
}

engine::Routine ZepCoroutine::Wrapper(std::shared_ptr<ZepCoroutine> self)
{
    // The wrapped routine takes its first step one frame after the start.
    co_await engine::NextFrame{};
    while (self->_running) {
        // A paused routine polls once per frame, and a Stop during the pause still ends the loop.
        if (self->_paused) {
            co_await engine::NextFrame{};
            continue;
        }
        bool suspended = false;
        try {
            suspended = self->_iEnumerator.Step();
        } catch (const std::exception& e) {
            // A step that throws leaves suspended false, so the routine ends below and its
            // callbacks still run.
            engine::Log::Exception("Exception in keyed routine '" + self->Key + "': " + e.what());
        }
        if (!suspended) {
            self->_running = false;
            break;
        }
        co_await self->_iEnumerator.CurrentWait();
    }
    const RoutineEnd end = self->_stopped ? RoutineEnd::Stopped : RoutineEnd::Completed;
    if (self->Callback) self->Callback(end);
    self->Finished.Invoke(*self, end);
}

} // namespace ZephonCoroutine

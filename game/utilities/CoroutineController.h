// A keyed registry of routines run by the CoroutineWorker: at most one routine per key, paused, resumed and stopped
// by key, with start and finish notifications, plus helpers that run an action after a time, one fixed step, or a
// condition. Class-wide facades over the current engine's registry (a new engine starts empty). Routines run by the
// worker keep running when their caller's object is destroyed, so they must not touch destroyed objects (hold Refs).
#pragma once

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "game/utilities/ZepCoroutine.h"
#include "game/utilities/ZepLog.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ZephonCoroutine {

// What a keyed start does when a routine already runs under its key.
enum class IfKeyTaken : std::uint8_t
{
    Refuse,  // warn and start nothing
    Override // stop the running one, then start
};

// Which clock a delayed action waits on.
enum class WaitClock : std::uint8_t
{
    GameTime, // scaled; never ends while the time scale is 0
    RealTime  // ignores the time scale
};

class CoroutineController
{
public:
    using Action = std::function<void()>;
    using Predicate = std::function<bool()>;
    using Registry = std::unordered_map<std::string, std::shared_ptr<ZepCoroutine>>;

    CoroutineController() = delete;

    static Registry& Coroutines();
    static engine::Event<ZepCoroutine&>& CoroutineStarted();
    // Raised when a registered routine ends: at once when stopped by key, at its end otherwise.
    static engine::Event<ZepCoroutine&, RoutineEnd>& CoroutineFinished();
    static ZephonLog::ZepLog& Log();

    // Keyed start with the duplicate check; an empty key is generated from the routine. Null when refused.
    static std::shared_ptr<ZepCoroutine> StartCoroutine(engine::Routine routine,
                                                        IfKeyTaken ifTaken = IfKeyTaken::Refuse,
                                                        ZepCoroutine::FinishedCallback onFinished = {});
    static std::shared_ptr<ZepCoroutine> StartCoroutine(engine::Routine routine, std::string key,
                                                        IfKeyTaken ifTaken = IfKeyTaken::Refuse,
                                                        ZepCoroutine::FinishedCallback onFinished = {});
    // Internal start: registers and runs without checking for an existing key.
    static std::shared_ptr<ZepCoroutine> StartCoroutine(std::string key, engine::Routine routine,
                                                        ZepCoroutine::FinishedCallback onFinished);

    static void StopCoroutine(const engine::Routine& routine);
    static void StopCoroutine(std::string_view key);
    static bool IsCoroutineRunning(const engine::Routine& routine);
    static bool IsCoroutineRunning(std::string_view key);
    // The owning class's name followed by the routine's name ("GridController<SaveRoutine>"); empty for an empty
    // routine or one written as a free function.
    static std::string GenerateKey(const engine::Routine& routine);

    static engine::Routine Wait(float time, Action actionToInvoke);
    static engine::Routine WaitInRealtime(float time, Action actionToInvoke);
    static engine::Routine WaitUntil(Predicate predicate, Action actionToInvoke);

    // Without a key the routine runs unregistered on the worker.
    static void DoAfterGivenTime(float time, Action actionToInvoke, std::string key = {},
                                 IfKeyTaken ifTaken = IfKeyTaken::Refuse, WaitClock clock = WaitClock::GameTime);
    static void DoAfterFixedUpdate(Action actionToInvoke, std::string key = {}, WaitClock clock = WaitClock::GameTime);
    static void DoAfterCondition(Predicate predicate, Action actionToInvoke, std::string key = {});

private:
    static void OnCoroutineFinished(ZepCoroutine& routine, RoutineEnd end);
    static void RunUnregistered(engine::Routine routine);
};

// The same starts and stops as free helpers on a routine.
struct EnumeratorExtensions
{
    static std::shared_ptr<ZepCoroutine> StartCoroutine(engine::Routine routine,
                                                        IfKeyTaken ifTaken = IfKeyTaken::Refuse,
                                                        ZepCoroutine::FinishedCallback onFinished = {})
    {
        return CoroutineController::StartCoroutine(std::move(routine), ifTaken, std::move(onFinished));
    }
    static std::shared_ptr<ZepCoroutine> StartCoroutine(engine::Routine routine, std::string key,
                                                        IfKeyTaken ifTaken = IfKeyTaken::Refuse,
                                                        ZepCoroutine::FinishedCallback onFinished = {})
    {
        return CoroutineController::StartCoroutine(std::move(routine), std::move(key), ifTaken, std::move(onFinished));
    }
    static void StopCoroutine(const engine::Routine& routine) { CoroutineController::StopCoroutine(routine); }
    // Stops by key; the routine is ignored.
    static void StopCoroutine(const engine::Routine&, std::string_view key) { CoroutineController::StopCoroutine(key); }
};

} // namespace ZephonCoroutine

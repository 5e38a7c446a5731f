/*
 * Starts routines under string keys and tracks them in an engine-local registry until they
 * complete or are stopped. A caller gives a key or has one derived from the routine's name; the
 * overloads that take ifTaken refuse a taken key or stop its routine first. Completion arrives at
 * OnCoroutineFinished through the routine's Finished event, while StopCoroutine removes and
 * announces a stopped routine itself. The DoAfter helpers wrap an action in a waiting routine, and
 * with an empty key run it on the worker outside the registry.
 */
#include "game/utilities/CoroutineController.h"

#include "engine/core/EngineLocal.h"
#include "engine/core/Time.h"
#include "game/utilities/CoroutineWorker.h"

namespace ZephonCoroutine {

namespace {
// The current engine's registry and events.
struct ControllerState
{
    CoroutineController::Registry coroutines;
    engine::Event<ZepCoroutine&> started;
    engine::Event<ZepCoroutine&, RoutineEnd> finished;
    ZephonLog::ZepLog log{"CoroutineController", ZephonLog::DebugLevels::Warning};
};

ControllerState& State()
{
    return engine::EngineLocal<ControllerState>::Get();
}

// The parameters are taken by value because they are kept in the coroutine's frame and must
// outlive the caller's during the wait. An empty action is allowed; the routine then just waits
// and ends.
engine::Routine WaitRoutine(float time, CoroutineController::Action action)
{
    co_await engine::WaitForSeconds{time};
    if (action) action();
}

engine::Routine WaitInRealtimeRoutine(float time, CoroutineController::Action action)
{
    co_await engine::WaitForSecondsRealtime{time};
    if (action) action();
}

engine::Routine WaitUntilRoutine(CoroutineController::Predicate predicate, CoroutineController::Action action)
{
    co_await engine::WaitUntil{std::move(predicate)};
    if (action) action();
}
} // namespace

CoroutineController::Registry& CoroutineController::Coroutines()
{
    return State().coroutines;
}

engine::Event<ZepCoroutine&>& CoroutineController::CoroutineStarted()
{
    return State().started;
}

engine::Event<ZepCoroutine&, RoutineEnd>& CoroutineController::CoroutineFinished()
{
    return State().finished;
}

ZephonLog::ZepLog& CoroutineController::Log()
{
    return State().log;
}

std::shared_ptr<ZepCoroutine> CoroutineController::StartCoroutine(engine::Routine routine, IfKeyTaken ifTaken,
                                                                  ZepCoroutine::FinishedCallback onFinished)
{
    return StartCoroutine(std::move(routine), std::string(), ifTaken, std::move(onFinished));
}

std::shared_ptr<ZepCoroutine> CoroutineController::StartCoroutine(engine::Routine routine, std::string key,
                                                                  IfKeyTaken ifTaken,
                                                                  ZepCoroutine::FinishedCallback onFinished)
{
    if (key.empty()) key = GenerateKey(routine);
    if (Coroutines().contains(key)) {
        if (ifTaken == IfKeyTaken::Refuse) {
            Log().Warning("Coroutine ALREADY exists! Key: " + key +
                          "\nHint: You can override it or if you want multiple instances then give this coroutine a "
                          "key!");
            return nullptr;
        }
        Log().Info("Coroutine already exists! It will be OVERRIDEN! Key: " + key);
        // The old routine is stopped and announced before the new one is registered, so listeners
        // hear Stopped for the key and then the new start.
        StopCoroutine(key);
    }
    return StartCoroutine(std::move(key), std::move(routine), std::move(onFinished));
}

// Starts and registers without looking whether the key is taken, and uses the key as given,
// without deriving one; the overloads with ifTaken see to both before they get here.
std::shared_ptr<ZepCoroutine> CoroutineController::StartCoroutine(std::string key, engine::Routine routine,
                                                                  ZepCoroutine::FinishedCallback onFinished)
{
    Log().Debug("Coroutine will be started. Key: " + key);
    auto coroutine = std::make_shared<ZepCoroutine>(key, std::move(routine), std::move(onFinished));
    coroutine->_controllerSubscription =
        coroutine->Finished.Subscribe([](ZepCoroutine& r, RoutineEnd end) { OnCoroutineFinished(r, end); });
    coroutine->Start();
    Coroutines()[key] = coroutine;
    CoroutineStarted().Invoke(*coroutine);
    return coroutine;
}

void CoroutineController::StopCoroutine(const engine::Routine& routine)
{
    if (!routine.IsValid()) return;
    StopCoroutine(GenerateKey(routine));
}

void CoroutineController::StopCoroutine(std::string_view keyView)
{
    const std::string key(keyView);
    auto it = Coroutines().find(key);
    if (it == Coroutines().end()) {
        Log().Warning("Coroutine does NOT exist! Key: " + key);
        return;
    }
    // Keeps the routine alive after the erase, as the event below still passes it on.
    std::shared_ptr<ZepCoroutine> routine = it->second;
    routine->Stop();
    Coroutines().erase(it);
    CoroutineFinished().Invoke(*routine, RoutineEnd::Stopped);
    Log().Debug("Coroutine is STOPPED! Key: " + key);
}

void CoroutineController::OnCoroutineFinished(ZepCoroutine& routine, RoutineEnd end)
{
    routine._controllerSubscription.Reset();
    // StopCoroutine removes and announces a stopped routine itself; doing it here as well would
    // announce it twice.
    if (end == RoutineEnd::Stopped) return;
    auto it = Coroutines().find(routine.Key);
    // A newer routine may hold the key by now (a stop followed by a start under it); leave that one alone.
    if (it != Coroutines().end() && it->second.get() == &routine) {
        // The registry may hold the last owner, and routine is still used after the erase.
        std::shared_ptr<ZepCoroutine> keep = it->second;
        Coroutines().erase(it);
        CoroutineFinished().Invoke(routine, RoutineEnd::Completed);
    } else {
        Log().Warning("Coroutine does NOT exist! Key: " + routine.Key);
    }
}

bool CoroutineController::IsCoroutineRunning(const engine::Routine& routine)
{
    // Matches by derived key, not by identity: another routine of the same class and method also
    // counts as running.
    return IsCoroutineRunning(GenerateKey(routine));
}

bool CoroutineController::IsCoroutineRunning(std::string_view key)
{
    auto it = Coroutines().find(std::string(key));
    return it != Coroutines().end() && it->second->Running();
}

// Builds "Class<Method>" from the routine's name. For "engine::Routine Game::Board::Spawn(int)"
// the arguments are cut first, then all up to the last space, leaving "Game::Board::Spawn", which
// gives "Board<Spawn>". Overloads and calls with other arguments therefore share a key. An invalid
// routine, a name without a scope or a class with template arguments gives an empty string.
std::string CoroutineController::GenerateKey(const engine::Routine& routine)
{
    if (!routine.IsValid()) return {};
    // The routine's name is "ReturnType Scope::Class::Method(args)".
    std::string_view name = routine.Name();
    name = name.substr(0, name.find('('));
    const std::size_t space = name.rfind(' ');
    if (space != std::string_view::npos) name.remove_prefix(space + 1);
    const std::size_t last = name.rfind("::");
    if (last == std::string_view::npos) return {};
    const std::string_view method = name.substr(last + 2);
    std::string_view owner = name.substr(0, last);
    const std::size_t ownerStart = owner.rfind("::");
    if (ownerStart != std::string_view::npos) owner.remove_prefix(ownerStart + 2);
    if (owner.empty() || owner.find('<') != std::string_view::npos) return {};
    std::string key(owner);
    key += '<';
    key += method;
    key += '>';
    return key;
}

engine::Routine CoroutineController::Wait(float time, Action actionToInvoke)
{
    return WaitRoutine(time, std::move(actionToInvoke));
}

engine::Routine CoroutineController::WaitInRealtime(float time, Action actionToInvoke)
{
    return WaitInRealtimeRoutine(time, std::move(actionToInvoke));
}

engine::Routine CoroutineController::WaitUntil(Predicate predicate, Action actionToInvoke)
{
    return WaitUntilRoutine(std::move(predicate), std::move(actionToInvoke));
}

void CoroutineController::RunUnregistered(engine::Routine routine)
{
    // Without a worker the routine is dropped and its action does not run. What runs here has no
    // registry entry, so StopCoroutine and the controller's events do not reach it.
    if (CoroutineWorker* worker = CoroutineWorker::Instance()) worker->StartCoroutine(std::move(routine));
}

void CoroutineController::DoAfterGivenTime(float time, Action actionToInvoke, std::string key, IfKeyTaken ifTaken,
                                           WaitClock clock)
{
    engine::Routine routine = clock == WaitClock::RealTime ? WaitInRealtime(time, std::move(actionToInvoke))
                                                           : Wait(time, std::move(actionToInvoke));
    // ifTaken matters only with a key; without one, repeated calls run side by side.
    if (!key.empty())
        StartCoroutine(std::move(routine), std::move(key), ifTaken);
    else
        RunUnregistered(std::move(routine));
}

void CoroutineController::DoAfterFixedUpdate(Action actionToInvoke, std::string key, WaitClock clock)
{
    // Waits for the length of one fixed step, read once at the call, rather than for the step
    // itself. At 0.02 the action runs after 0.02 seconds on the chosen clock.
    const float time = engine::Time::FixedDeltaTime();
    engine::Routine routine = clock == WaitClock::RealTime ? WaitInRealtime(time, std::move(actionToInvoke))
                                                           : Wait(time, std::move(actionToInvoke));
    if (!key.empty())
        StartCoroutine(std::move(key), std::move(routine), {});
    else
        RunUnregistered(std::move(routine));
}

void CoroutineController::DoAfterCondition(Predicate predicate, Action actionToInvoke, std::string key)
{
    engine::Routine routine = WaitUntil(std::move(predicate), std::move(actionToInvoke));
    // With a key the wait is registered and can be stopped by it; without one the controller has
    // no handle on it while the predicate stays false.
    if (!key.empty())
        StartCoroutine(std::move(key), std::move(routine), {});
    else
        RunUnregistered(std::move(routine));
}

} // namespace ZephonCoroutine

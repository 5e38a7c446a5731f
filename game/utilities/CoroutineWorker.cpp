/*
 * Mirrors the controller's start and finish events into a list of running keys, on a worker object
 * that is found or created on demand.
 */
#include "game/utilities/CoroutineWorker.h"

#include "game/utilities/CoroutineController.h"
#include "game/utilities/Singleton.h"

#include <algorithm>

namespace ZephonCoroutine {

CoroutineWorker* CoroutineWorker::Instance()
{
    return ZephonUtils::SceneInstance<CoroutineWorker>::FindOrCreate("_CoroutineWorker");
}

void CoroutineWorker::Awake()
{
    _started = CoroutineController::CoroutineStarted().Subscribe(
        [this](ZepCoroutine& routine) { ActiveCoroutines.push_back(routine.Key); });
    _finished = CoroutineController::CoroutineFinished().Subscribe([this](ZepCoroutine& routine, RoutineEnd) {
        auto it = std::find(ActiveCoroutines.begin(), ActiveCoroutines.end(), routine.Key);
        // Removes the first match only, so a key listed twice keeps one entry.
        if (it != ActiveCoroutines.end()) ActiveCoroutines.erase(it);
    });
}

} // namespace ZephonCoroutine

#include "game/utilities/CoroutineWorker.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/utilities/CoroutineController.h"

#include <algorithm>

namespace ZephonCoroutine {

namespace {
struct WorkerState
{
    engine::Ref<CoroutineWorker> instance;
    std::uint64_t engineId = 0;
};
WorkerState& State()
{
    static WorkerState s;
    return s;
}
} // namespace

CoroutineWorker* CoroutineWorker::Instance()
{
    WorkerState& s = State();
    engine::Engine& engine = engine::Engine::Current();
    if (s.engineId != engine.Id()) {
        s.instance.Reset();
        s.engineId = engine.Id();
    }
    if (!s.instance && !engine.HasQuit()) {
        engine::GameObject& object = engine.GetScene().CreateGameObject("_CoroutineWorker");
        s.instance = &object.AddComponent<CoroutineWorker>();
    }
    return s.instance.Get();
}

void CoroutineWorker::Awake()
{
    _started = CoroutineController::CoroutineStarted().Subscribe(
        [this](ZepCoroutine& routine) { ActiveCoroutines.push_back(routine.Key); });
    _finished = CoroutineController::CoroutineFinished().Subscribe([this](ZepCoroutine& routine, bool) {
        auto it = std::find(ActiveCoroutines.begin(), ActiveCoroutines.end(), routine.Key);
        if (it != ActiveCoroutines.end()) ActiveCoroutines.erase(it);
    });
}

} // namespace ZephonCoroutine

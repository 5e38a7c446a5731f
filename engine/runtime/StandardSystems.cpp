/*
 * Brings up the engine's systems by asking for each in turn, then links input to the UI with a
 * bridge that lasts as long as the StandardSystems object.
 */
#include "engine/runtime/StandardSystems.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/Input.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"

namespace engine {

StandardSystems::StandardSystems(Engine& engine)
{
    engine.GetSystem<InputSystem>();
    engine.GetSystem<EventSystem>();
    engine.GetSystem<PhysicsWorld>();
    engine.GetSystem<RoutineRunner>();
    engine.GetSystem<TweenManager>();
    engine.GetSystem<EventLogSystem>();
    _bridge.emplace(engine);
}

} // namespace engine

/*
 * Requests each system once for the side effect of creating it, so the order of the calls matters
 * and the results are dropped. The pointer bridge comes last, after the input and event systems
 * exist, and lives as long as the EngineSetup.
 */
#include "app/EngineSetup.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/Input.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"

namespace app {

EngineSetup::EngineSetup(engine::Engine& engine)
{
    engine.GetSystem<engine::InputSystem>();
    engine.GetSystem<engine::EventSystem>();
    engine.GetSystem<engine::PhysicsWorld>();
    engine.GetSystem<engine::RoutineRunner>();
    engine.GetSystem<engine::TweenManager>();
    engine.GetSystem<engine::EventLogSystem>();
    _bridge = std::make_unique<engine::UiPointerBridge>(engine);
}

} // namespace app

/*
 * Wires the engine together at start-up: it asks the engine for its systems and forwards each
 * pointer sample of the input system to the UI event system, stamped with the unscaled time.
 */
#include "app/EngineSetup.h"

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/Input.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"

namespace app {

EngineSetup::EngineSetup(engine::Engine& engine)
{
    engine::InputSystem& input = engine.GetSystem<engine::InputSystem>();
    engine::EventSystem& ui = engine.GetSystem<engine::EventSystem>();
    engine.GetSystem<engine::PhysicsWorld>();
    engine.GetSystem<engine::RoutineRunner>();
    engine.GetSystem<engine::TweenManager>();
    engine.GetSystem<engine::EventLogSystem>();
    // The handler holds ui by reference, so the event system must outlive the subscription kept in
    // _pointerToUi.
    _pointerToUi = input.PointerEvents.Subscribe([&ui](const engine::PointerSample& p) {
        engine::PointerInput e;
        // A phase that is neither Down nor Up is passed on as Move.
        e.kind = p.phase == engine::PointerPhase::Down ? engine::PointerInput::Kind::Down
                 : p.phase == engine::PointerPhase::Up ? engine::PointerInput::Kind::Up
                                                       : engine::PointerInput::Kind::Move;
        e.pointerId = p.pointerId;
        e.position = p.position;
        e.time = engine::Time::UnscaledTime();
        ui.Push(e);
    });
}

} // namespace app

/*
 * Listens to each linked gate that exists at Start; the first one triggered ends the listening and
 * switches all the live ones off.
 */
#include "game/level/MultiGateController.h"

#include "game/level/BaseGateBehavior.h"

namespace Talvex::Level {

void MultiGateController::Start()
{
    for (const auto& gate : _connectedGates)
        if (BaseGateBehavior* g = gate.Get())
            _gateTriggered.push_back(g->GateTriggered.Subscribe([this] { OnGateTriggered(); }));
}

void MultiGateController::OnDisable()
{
    _gateTriggered.clear();
}

void MultiGateController::OnGateTriggered()
{
    // Dropped first, so closing the gates cannot bring another call here.
    _gateTriggered.clear();
    for (const auto& gate : _connectedGates)
        if (BaseGateBehavior* g = gate.Get()) g->SetGateActive(false);
}

} // namespace Talvex::Level

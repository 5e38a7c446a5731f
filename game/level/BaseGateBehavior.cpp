/*
 * Lets a gate be triggered once and shuts it when a trigger is announced in its own row.
 * TryTriggerWithGate raises both events, and the z carried by the second is compared with this
 * gate's z while it is enabled.
 */
#include "game/level/BaseGateBehavior.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace Talvex::Level {

void BaseGateBehavior::Awake()
{
    _effectingStatType = _gateSO.effectingStatType;
}

void BaseGateBehavior::OnEnable()
{
    _gateTriggeredWithZ = GateTriggeredWithZ.Subscribe([this](float zPos) { OnGateTriggeredWithZ(zPos); });
}

void BaseGateBehavior::OnDisable()
{
    _gateTriggeredWithZ.Reset();
}

bool BaseGateBehavior::TryTriggerWithGate()
{
    if (!_canTriggerWithGate) return false;
    // Cleared before the events go out, so a listener that tries the gate again gets false.
    _canTriggerWithGate = false;
    InvokeGateTriggered();
    return true;
}

void BaseGateBehavior::SetGateActive(bool isActive)
{
    _canTakeDamage = isActive;
    _canTriggerWithGate = isActive;
}

void BaseGateBehavior::InvokeGateTriggered()
{
    // Read the z first: GateTriggered may switch this gate's object off.
    const float z = GetTransform().Position().z;
    GateTriggered.Invoke();
    GateTriggeredWithZ.Invoke(z);
}

// Records the lock and tells listeners; whether the gate can trigger or take damage is left
// unchanged.
void BaseGateBehavior::SetIsGateLocked(bool isLocked)
{
    _isGateLocked = isLocked;
    GateLockStateChanged.Invoke(isLocked);
}

void BaseGateBehavior::OnGateTriggeredWithZ(float zPos)
{
    // Rows are compared by distance, since equal float positions cannot be relied on.
    if (std::fabs(zPos - GetTransform().Position().z) < RowTolerance) SetGateActive(false);
}

} // namespace Talvex::Level

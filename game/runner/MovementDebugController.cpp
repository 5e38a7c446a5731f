/*
 * Each setter stores its value before raising the shared event, which carries no value, so
 * listeners that read back get the new one. Setting an equal value announces too.
 */
#include "game/runner/MovementDebugController.h"

namespace Talvex::Runner {

void MovementDebugController::SetHorizontalMoveSpeed(float value)
{
    HorizontalMoveSpeed = value;
    SpeedValueChangedByDebugger.Invoke();
}

void MovementDebugController::SetHorizontalSmoothingTime(float value)
{
    HorizontalSmoothingTime = value;
    SpeedValueChangedByDebugger.Invoke();
}

void MovementDebugController::SetMaxSwerveAmount(float value)
{
    MaxSwerveAmount = value;
    SpeedValueChangedByDebugger.Invoke();
}

} // namespace Talvex::Runner

// The live swerve tuning of the runner. The movement controller reads it when it starts and again whenever the
// setters (the debug tooling's hook) announce a change.
#pragma once

#include "engine/core/Event.h"
#include "game/utilities/Singleton.h"

namespace Talvex::Runner {

class MovementDebugController : public ZephonUtils::Singleton<MovementDebugController>
{
public:
    static inline engine::Event<> SpeedValueChangedByDebugger;

    // Scene data.
    float HorizontalMoveSpeed = 32.0f;
    float HorizontalSmoothingTime = 0.15f;
    float MaxSwerveAmount = 1.2f;

    float GetHorizontanMoveSpeed() const { return HorizontalMoveSpeed; }
    float GetHorizontalSmoothingTime() const { return HorizontalSmoothingTime; }
    float GetMaxSwerveAmount() const { return MaxSwerveAmount; }
    void SetHorizontalMoveSpeed(float value);
    void SetHorizontalSmoothingTime(float value);
    void SetMaxSwerveAmount(float value);
};

} // namespace Talvex::Runner

// Turns the horizontal pointer travel between two drag events into a swerve amount, capped both ways. The last
// position is kept across gestures, so the first drag event of a new touch measures from where the previous touch
// ended (from 0 the very first time).
#pragma once

#include "engine/core/Math.h"

namespace Talvex::Runner {

class SwerveBehaviour
{
public:
    // Swerve per pixel before the speed factor.
    static constexpr float PixelFactor = 0.02f;

    SwerveBehaviour(float swerveSpeed, float maxSwerveAmount)
        : _swerveSpeed(swerveSpeed), _maxSwerveAmount(maxSwerveAmount)
    {}

    // Measures and remembers the travel, then returns its swerve amount.
    float GetAmountToSwerve(engine::Vector3 mousePosition);
    void CalculateMouseDeltaX(engine::Vector3 mousePos);
    float CalculateSwerveAmount() const;
    void SetActive(bool shouldActivate) { _isActive = shouldActivate; }
    bool IsActive() const { return _isActive; }
    float MouseDeltaX() const { return _mouseDeltaX; }

private:
    float _swerveSpeed;
    float _maxSwerveAmount;
    bool _isActive = true;
    engine::Vector3 _lastMousePos;
    float _mouseDeltaX = 0.0f;
};

} // namespace Talvex::Runner

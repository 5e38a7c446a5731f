/*
 * Measures the pointer travel first, then scales and caps it.
 */
#include "game/runner/SwerveBehaviour.h"

namespace Talvex::Runner {

float SwerveBehaviour::GetAmountToSwerve(engine::Vector3 mousePosition)
{
    CalculateMouseDeltaX(mousePosition);
    return CalculateSwerveAmount();
}

void SwerveBehaviour::CalculateMouseDeltaX(engine::Vector3 mousePos)
{
    // Must come before the position is overwritten, or the travel would be 0.
    _mouseDeltaX = mousePos.x - _lastMousePos.x;
    _lastMousePos = mousePos;
}

float SwerveBehaviour::CalculateSwerveAmount() const
{
    // At speed 1 and cap 1.2, 100 pixels give 2, cut to 1.2.
    return engine::Mathf::Clamp(_mouseDeltaX * _swerveSpeed * PixelFactor, -_maxSwerveAmount, _maxSwerveAmount);
}

} // namespace Talvex::Runner

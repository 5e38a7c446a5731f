/*
 * Turns the loss of a health bar into falling pieces. The caller passes the old bar value to
 * UpdateLastHealthBarValue, then the new one to UpdatePercentageTracker, and calls
 * PlayDropAnimation while ShouldDrop holds.
 */
#include "game/level/GateBlockerAnimator.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <limits>

namespace Talvex::Level {

GateBlockerAnimator::GateBlockerAnimator(std::vector<engine::Ref<engine::Rigidbody>> blockers)
    : _blockers(std::move(blockers))
{
    SetPercentageToPlayAnimation();
}

void GateBlockerAnimator::SetPercentageToPlayAnimation()
{
    // With no pieces nothing ever drops; the share only has to be finite.
    _percentageToPlayAnimation = _blockers.empty() ? 1.0f : 1.0f / static_cast<float>(_blockers.size());
}

bool GateBlockerAnimator::CheckIfAnyBlockersLeft() const
{
    return _blockersDropped < static_cast<int>(_blockers.size());
}

bool GateBlockerAnimator::ShouldDrop() const
{
    return _percentageTracker >= _percentageToPlayAnimation && CheckIfAnyBlockersLeft();
}

void GateBlockerAnimator::UpdatePercentageTracker(float newValue)
{
    // With 4 pieces the share is 0.25: a bar going from 1.0 to 0.4 adds 0.6, which pays for two
    // pieces and leaves 0.1 for later hits. A rising bar takes share back.
    _percentageTracker =
        std::clamp(_percentageTracker + (_lastHealthBarValue - newValue), 0.0f, std::numeric_limits<float>::max());
}

void GateBlockerAnimator::PlayDropAnimation()
{
    if (!CheckIfAnyBlockersLeft()) return;
    _percentageTracker -= _percentageToPlayAnimation;
    const std::size_t index = _blockers.size() - 1 - static_cast<std::size_t>(_blockersDropped);
    ++_blockersDropped;
    // The share and the count are already used up here, so a piece that no longer exists still
    // takes its turn.
    engine::Rigidbody* piece = _blockers[index].Get();
    if (!piece) return;
    piece->SetUseGravity(true);
    // A kinematic body ignores forces, so this has to come before the impulse.
    piece->SetIsKinematic(false);
    const float power = engine::Random::Range(_minForcePower, _maxforcePower);
    const float r = engine::Random::Range(-1.0f, 1.0f);
    piece->AddForceAtPosition({0.0f, power * r, -power}, piece->GetTransform().Position(), engine::ForceMode::Impulse);
}

} // namespace Talvex::Level

// What a killed animal drops: a pooled object carrying the animal's weight that pops up, jumps onto the conveyor belt
// and rides it into a section gate's stat adder. Every motion of a collectable is a tween on its own transform, and
// they all die when the object is switched off (end of the ride, a stat adder, or the pool recalling it at the end of
// the level), so a recalled copy is never moved or switched off again by a ride it no longer takes part in.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "game/level/ISectionGateCollectable.h"

namespace Talvex::Wildlife {

class CollectableController : public engine::Behaviour, public Level::ISectionGateCollectable
{
public:
    // Seconds between popping up and leaving for the belt.
    static constexpr float WaitBeforeBeltSeconds = 0.5f;

    engine::Event<> WeightChanged;
    // Raised when the collectable leaves for the belt.
    engine::Event<> Collected;

    // Scene data: true on the VIP template, never changed by code.
    bool _isVip = false;

    void SetWeight(float weight);
    float GetWeight() const override { return _weight; }
    bool IsVip() const override { return _isVip; }
    // What a section gate's stat adder stores: the weight, doubled for a VIP collectable.
    float GetEffectAmount() const override { return _weight * (_isVip ? 2.0f : 1.0f); }

    // Starts WaitAndSendToBeltRoutine on this collectable.
    void WaitAndSendToBelt();
    // Waits, raises Collected and hands the collectable to the level's belt.
    engine::Routine WaitAndSendToBeltRoutine();

private:
    void OnDisable() override;

    float _weight = 0.0f;
};

} // namespace Talvex::Wildlife

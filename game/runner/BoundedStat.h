// The state and clamping shared by the stat kinds; each kind decides what AffectStat adds or sets. The constructor
// stores its three values as given: no clamp, no event.
#pragma once

#include "game/runner/IStat.h"

namespace Talvex::Runner {

class BoundedStat : public IStat
{
public:
    engine::Event<>& Changed() override { return _changed; }
    float MinValue() const override { return _minValue; }
    void SetMinValue(float value) override { _minValue = value; }
    float MaxValue() const override { return _maxValue; }
    void SetMaxValue(float value) override { _maxValue = value; }
    void SetStat(float amountToSet) override;
    float StatAmount() const override { return _statAmount; }
    void SetStatAmount(float value) override { _statAmount = value; }

protected:
    BoundedStat(float initialStat, float minValue, float maxValue);

    // Min when below min (also when the bounds are reversed), else max when above max.
    float Clamp(float value) const;
    // Stores the clamped value and raises Changed.
    void Apply(float value);

private:
    engine::Event<> _changed;
    float _statAmount;
    float _minValue;
    float _maxValue;
};

} // namespace Talvex::Runner

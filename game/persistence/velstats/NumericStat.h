// The bounded kinds (32-bit integer, float, 64-bit integer): a Set clamps to [Min, Max], testing Max first, so a
// stat whose Min exceeds its Max ends at Min. Constructors never clamp (PlayerStats refuses a stored value outside
// the bounds before it constructs one).
#pragma once

#include "game/persistence/velstats/BaseStat.h"

namespace VelStats {

template <NumericStatValueType TValue> class NumericStat : public BaseStat
{
public:
    using ValueType = TValue;

    TValue Min;
    TValue Max;
    TValue Current;

    NumericStat(TValue min, TValue max) : Min(min), Max(max), Current(min) {}
    NumericStat(TValue min, TValue max, TValue current) : Min(min), Max(max), Current(current) {}

    HeldType GetStatType() const override { return HeldTypeOf<TValue>(); }

protected:
    StatValue GetValue() const override { return Current; }

    bool SetValue(const StatValue& value) override
    {
        ValidateType(TypeOf(value));
        TValue clamped = std::get<TValue>(value);
        if (clamped > Max) clamped = Max;
        if (clamped < Min) clamped = Min;
        if (IsSameValue(clamped, Current)) return false;
        Current = clamped;
        return BaseStat::SetValue(value);
    }

    virtual bool IsSameValue(TValue a, TValue b) const { return a == b; }
};

} // namespace VelStats

// One bounded numeric stat. AffectStat and SetStat clamp (lower bound first) and always raise Changed, even when the
// value stays the same; writing StatAmount directly does neither.
#pragma once

#include "engine/core/Event.h"

namespace Talvex::Runner {

class IStat
{
public:
    virtual ~IStat() = default;

    virtual engine::Event<>& Changed() = 0;
    virtual float MinValue() const = 0;
    virtual void SetMinValue(float value) = 0;
    virtual float MaxValue() const = 0;
    virtual void SetMaxValue(float value) = 0;
    virtual void AffectStat(float affectionAmount) = 0;
    virtual void SetStat(float amountToSet) = 0;
    virtual float StatAmount() const = 0;
    virtual void SetStatAmount(float value) = 0;

protected:
    IStat() = default;
    IStat(const IStat&) = default;
    IStat& operator=(const IStat&) = default;
};

} // namespace Talvex::Runner

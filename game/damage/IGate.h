// A stat gate as the player sees it when walking through an object tagged "Gate": which stat it changes and by how
// much; TryTriggerWithGate is true only for the first walk-through.
#pragma once

#include "game/runner/StatType.h"

namespace Talvex::Level {

class IGate
{
public:
    virtual ~IGate() = default;
    virtual float GetEffectAmount() = 0;
    virtual Runner::StatType GetEffectingStatType() = 0;
    virtual bool TryTriggerWithGate() = 0;
};

} // namespace Talvex::Level

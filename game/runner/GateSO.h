// The kind of a stat gate as data: which stat a gate made from it changes. Gates copy it when they are created.
#pragma once

#include "game/runner/StatType.h"

namespace Talvex::Runner {

struct GateSO
{
    StatType effectingStatType = StatType::MovementSpeed;

    template <class V> void Fields(V& v) { v("effectingStatType", effectingStatType); }
};

} // namespace Talvex::Runner

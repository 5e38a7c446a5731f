// The map from stat key to stat that a registry works on. It enumerates in registration order, which is the order
// in which loading visits the keys; loading replaces entries in place, so positions never change.
#pragma once

#include "engine/json/OrderedMap.h"
#include "game/persistence/velstats/BaseStat.h"
#include "game/persistence/velstats/NumericStat.h"

#include <memory>
#include <string>
#include <string_view>

namespace VelStats {

using StatRegistry = engine::OrderedMap<std::string, std::shared_ptr<BaseStat>>;

namespace detail {

// Throws StatKeyNotFoundException for a null registry or an absent key.
BaseStat& StatIn(StatRegistry* registry, std::string_view key);

// The numeric stat (the kind with bounds) that T selects; a stat of another kind throws InvalidCastException.
template <NumericStatValueType T> const NumericStat<T>& AsNumericStat(const BaseStat& stat)
{
    const auto* bounded = dynamic_cast<const NumericStat<T>*>(&stat);
    if (!bounded) throw InvalidCastException();
    return *bounded;
}

} // namespace detail

} // namespace VelStats

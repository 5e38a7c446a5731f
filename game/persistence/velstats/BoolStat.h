// A bool stat without bounds, kept in the preference store as a bool.
#pragma once

#include "game/persistence/velstats/BaseStat.h"

namespace VelStats {

class BoolStat final : public BaseStat
{
public:
    bool Current;

    explicit BoolStat(bool current) : Current(current) {}

    HeldType GetStatType() const override { return HeldTypeOf<bool>(); }

protected:
    StatValue GetValue() const override { return Current; }
    bool SetValue(const StatValue& value) override;
};

} // namespace VelStats

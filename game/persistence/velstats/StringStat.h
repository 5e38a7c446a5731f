// A string stat, kept in the preference store as a string; also the base of the kinds that keep a collection or a
// model as JSON text in Current and rebuild it from stored text in place (Reconstruct).
#pragma once

#include "engine/json/JsonResult.h"
#include "game/persistence/velstats/BaseStat.h"

#include <string>

namespace VelStats {

class StringStat : public BaseStat
{
public:
    std::string Current;

    explicit StringStat(std::string current) : Current(std::move(current)) {}

    HeldType GetStatType() const override { return HeldTypeOf<std::string>(); }

    // Takes stored text without marking the stat dirty. The text-backed kinds rebuild their content from it; when
    // it cannot be read they keep it in Current, hold empty content and say why.
    virtual engine::JsonResult Reconstruct(const std::string& value)
    {
        Current = value;
        return {};
    }

protected:
    StatValue GetValue() const override { return Current; }
    // Ordinal comparison.
    bool SetValue(const StatValue& value) override;
};

} // namespace VelStats

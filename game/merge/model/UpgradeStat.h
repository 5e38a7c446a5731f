// One row of an upgrade table: the entry at index level - 1 holds the effect at that level (Coef) and the cost of
// going from that level to the next (Price).
#pragma once

namespace Talvex::Merge {

struct UpgradeStat
{
    float Price = 0.0f;
    float Coef = 0.0f;

    bool operator==(const UpgradeStat&) const = default;

    template <class V> void Fields(V& v)
    {
        v("Price", Price);
        v("Coef", Coef);
    }
};

} // namespace Talvex::Merge

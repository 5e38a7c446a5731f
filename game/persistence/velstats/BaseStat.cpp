/*
 * Checks requested types against the held one and finishes a successful write.
 */
#include "game/persistence/velstats/BaseStat.h"

namespace VelStats {

void BaseStat::ValidateType(HeldType type) const
{
    if (!(type == GetStatType())) throw InvalidCastException();
}

void BaseStat::SetIsDirty(bool isDirty)
{
    // Stored before Changed is raised, so handlers already see the new flag.
    _isDirty = isDirty;
    if (isDirty) Changed.Invoke();
}

bool BaseStat::SetValue(const StatValue&)
{
    SetIsDirty(true);
    return true;
}

} // namespace VelStats

// The configured upgrade tables: per kind, the list of UpgradeStat rows whose length is the kind's maximum level.
// Stored in the flat form of the serialisable dictionaries, {"m_keys":[0,...],"m_values":[{"data":[rows]},...]}.
#pragma once

#include "game/merge/model/UpgradeStat.h"
#include "game/merge/model/UpgradeType.h"
#include "game/persistence/SerializableDictionary.h"

#include <vector>

namespace Talvex::Merge {

struct UpgradeStatListStorage : ZephonUtils::Storage<std::vector<UpgradeStat>>
{};

class UpgradeDictionary
    : public ZephonUtils::SerializableDictionary<UpgradeType, std::vector<UpgradeStat>, UpgradeStatListStorage>
{
public:
    using SerializableDictionary::SerializableDictionary;
};

} // namespace Talvex::Merge

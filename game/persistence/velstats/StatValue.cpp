/*
 * Maps held types to identities and readable names, and picks out the types kept as JSON text by
 * searching those names.
 */
#include "game/persistence/velstats/StatValue.h"

#include "game/persistence/IObservableModel.h"
#include "game/utilities/TypeName.h"

namespace VelStats {

HeldType TypeOf(const StatValue& value)
{
    return std::visit([](const auto& held) { return HeldTypeOf<std::decay_t<decltype(held)>>(); }, value);
}

std::string HeldTypeName(HeldType type)
{
    if (type == HeldTypeOf<std::int32_t>()) return "int32";
    if (type == HeldTypeOf<float>()) return "float";
    if (type == HeldTypeOf<bool>()) return "bool";
    if (type == HeldTypeOf<std::int64_t>()) return "int64";
    if (type == HeldTypeOf<std::string>()) return "string";
    if (type == HeldTypeOf<DateTime>()) return "DateTime";
    return ZephonUtils::DemangledName(type.Info());
}

bool IsTextBackedType(HeldType type)
{
    if (type == HeldTypeOf<ZephonUtils::IObservableModel>()) return true;
    const std::string name = HeldTypeName(type);
    // Matching on part of the demangled name covers every element type:
    // "ZephonUtils::ObservableList<int>" passes without being listed. Renaming those templates
    // would break the match.
    return name.find("ObservableList") != std::string::npos || name.find("ObservableDict") != std::string::npos;
}

} // namespace VelStats

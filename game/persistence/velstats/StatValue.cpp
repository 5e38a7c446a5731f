#include "game/persistence/velstats/StatValue.h"

#include "game/persistence/IObservableModel.h"
#include "game/utilities/TypeName.h"

namespace VelStats {

StatType TypeOf(const StatValue& value)
{
    return std::visit([](const auto& held) { return StatTypeOf<std::decay_t<decltype(held)>>(); }, value);
}

std::string StatTypeName(StatType type)
{
    if (type == StatTypeOf<std::int32_t>()) return "int32";
    if (type == StatTypeOf<float>()) return "float";
    if (type == StatTypeOf<bool>()) return "bool";
    if (type == StatTypeOf<std::int64_t>()) return "int64";
    if (type == StatTypeOf<std::string>()) return "string";
    if (type == StatTypeOf<DateTime>()) return "DateTime";
    return ZephonUtils::DemangledName(type.Info());
}

bool IsTextBackedType(StatType type)
{
    if (type == StatTypeOf<ZephonUtils::IObservableModel>()) return true;
    const std::string name = StatTypeName(type);
    return name.find("ObservableList") != std::string::npos || name.find("ObservableDict") != std::string::npos;
}

} // namespace VelStats

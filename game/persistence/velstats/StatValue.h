// The value types a stat can hold and how a stat names the type it holds. Typed access (Get/Set) is limited to these
// at compile time; the stat kinds whose values are collections or models are reached through their own accessors.
#pragma once

#include "game/persistence/velstats/DateTime.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <variant>

namespace VelStats {

// What GetStatType() reports: the identity of the held value type.
class HeldType
{
public:
    explicit HeldType(const std::type_info& info) : _info(&info) {}
    const std::type_info& Info() const { return *_info; }
    bool operator==(const HeldType& other) const { return *_info == *other._info; }

private:
    const std::type_info* _info;
};

template <class T>
concept StatValueType = std::same_as<T, std::int32_t> || std::same_as<T, float> || std::same_as<T, bool> ||
    std::same_as<T, std::int64_t> || std::same_as<T, std::string> || std::same_as<T, DateTime>;

// The kinds with bounds (GetMin/GetMax).
template <class T>
concept NumericStatValueType = std::same_as<T, std::int32_t> || std::same_as<T, float> || std::same_as<T, std::int64_t>;

// The kinds the preference store keeps natively.
template <class T>
concept StoreValueType = std::same_as<T, std::int32_t> || std::same_as<T, float> || std::same_as<T, bool> ||
    std::same_as<T, std::int64_t> || std::same_as<T, std::string>;

using StatValue = std::variant<std::int32_t, float, bool, std::int64_t, std::string, DateTime>;

template <class T> HeldType HeldTypeOf()
{
    return HeldType(typeid(T));
}

HeldType TypeOf(const StatValue& value);

// "int32", "float", "bool", "int64", "string", "DateTime"; the demangled C++ name of any other type
// ("ZephonUtils::ObservableList<int>").
std::string HeldTypeName(HeldType type);

// The types whose stats keep their value as JSON text and are rebuilt in place on loading: a name containing
// "ObservableList" or "ObservableDict", or the observable model interface.
bool IsTextBackedType(HeldType type);

} // namespace VelStats

// The errors the stat store raises where a failure propagates to the caller. All derive from standard exception
// types, so code that only knows the standard library can still catch them.
#pragma once

#include "game/persistence/velstats/StatValue.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace VelStats {

// A value of the wrong type for a stat, or a stat of the wrong kind for an operation.
class InvalidCastException : public std::runtime_error
{
public:
    InvalidCastException() : std::runtime_error("Specified cast is not valid.") {}
    explicit InvalidCastException(const std::string& message) : std::runtime_error(message) {}
};

// A key the registry lacks (or a registry that was never given).
class StatKeyNotFoundException : public std::out_of_range
{
public:
    explicit StatKeyNotFoundException(std::string_view key)
        : std::out_of_range("The stat key \"" + std::string(key) + "\" is not in the registry.")
    {}
};

// A bound asked for with a type that has none.
class CustomStatException : public std::runtime_error
{
public:
    explicit CustomStatException(HeldType type)
        : std::runtime_error("Given Type: " + HeldTypeName(type) + " is NOT numerical")
    {}
};

} // namespace VelStats

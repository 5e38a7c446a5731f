/*
 * Turns mangled type names into readable text through the C++ ABI demangler, with the raw name as
 * fallback.
 */
#include "game/utilities/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace ZephonUtils {

std::string DemangledName(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::type_info& type)
{
    std::string full = DemangledName(type);
    const std::size_t templ = full.find('<');
    // Searching back from the first '<' skips any "::" inside template arguments: "a::B<c::D>"
    // gives "B<c::D>".
    const std::size_t colon = full.rfind("::", templ);
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

} // namespace ZephonUtils

// Readable names of C++ types for messages ("Talvex::Merge::GridController").
#pragma once

#include <string>
#include <typeinfo>

namespace ZephonUtils {

std::string DemangledName(const std::type_info& type);
// The last component of DemangledName: "GridController".
std::string ShortTypeName(const std::type_info& type);

} // namespace ZephonUtils

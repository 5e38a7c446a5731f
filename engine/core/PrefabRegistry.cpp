/*
 * Keeps one builder per name; lookups return a pointer into the map, null when the name is
 * unknown.
 */
#include "engine/core/PrefabRegistry.h"

namespace engine {

void PrefabRegistry::Register(std::string name, Builder builder)
{
    _builders.insert_or_assign(std::move(name), std::move(builder));
}

const PrefabRegistry::Builder* PrefabRegistry::Find(std::string_view name) const
{
    auto it = _builders.find(name);
    return it == _builders.end() ? nullptr : &it->second;
}

} // namespace engine

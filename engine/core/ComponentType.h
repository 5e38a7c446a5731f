// Type keys for component look-ups, so that GetComponent and event delivery never cast through RTTI on a hot path.
// Every component type gets a small id when it is first added to an object. A look-up type T (a component class or an
// interface a component implements) keeps one entry per component type: "not a T", or where the T sits in it. The
// entry is learnt once per pair of types, with one dynamic_cast on the first instance met; after that a look-up is a
// table read per component. Ids and tables are facts about types, shared by every engine of the process.
#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <type_traits>

namespace engine::detail {

// Component type ids run from 1 to kMaxComponentTypes - 1; running out is reported and aborts at once.
inline constexpr std::uint32_t kMaxComponentTypes = 4096;
static_assert(kMaxComponentTypes <= 65536, "a component keeps its type id in 16 bits");
std::uint32_t NextComponentTypeId();

template <class T> std::uint32_t ComponentTypeIdOf()
{
    static const std::uint32_t id = NextComponentTypeId();
    return id;
}

// Entries of one look-up type, indexed by component type id: 0 not learnt yet, 1 not a T, else where the T sits
// (offset * 4 + 2). Zero-initialised, so a table costs only the pages its ids touch.
inline constexpr std::int32_t kCastUnknown = 0;
inline constexpr std::int32_t kCastNo = 1;
template <class T> struct CastTable
{
    static inline std::int32_t entries[kMaxComponentTypes];
};

template <class T> [[gnu::noinline]] std::int32_t LearnCast(std::uint32_t type, Component& component)
{
    const T* t = dynamic_cast<const T*>(&component);
    const std::int32_t entry =
        t ? std::int32_t(reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(&component)) * 4 + 2
          : kCastNo;
    if (type != 0) CastTable<T>::entries[type] = entry; // 0: not on an object yet, its type is unknown
    return entry;
}

// True when a component of that type id is known not to be a T: the whole cost of a scan past a non-match (one
// table read, no call).
template <class T> bool KnownNotA(std::uint32_t type)
{
    using Plain = std::remove_const_t<T>;
    if constexpr (std::is_base_of_v<Component, Plain> && std::is_final_v<Plain>)
        return type != ComponentTypeIdOf<Plain>();
    else
        return CastTable<Plain>::entries[type] == kCastNo;
}

// The component as a T, or null; `type` is the component's type id.
template <class T> T* CastComponent(std::uint32_t type, Component& component)
{
    static_assert(std::is_polymorphic_v<T>, "component look-ups need a polymorphic type");
    using Plain = std::remove_const_t<T>;
    if constexpr (std::is_base_of_v<Component, Plain> && std::is_final_v<Plain>) {
        // Nothing derives from a final component: the exact type is the only match.
        return type == ComponentTypeIdOf<Plain>() ? static_cast<T*>(&component) : nullptr;
    } else {
        std::int32_t entry = CastTable<Plain>::entries[type];
        if (entry == kCastNo) return nullptr;
        if (entry == kCastUnknown) entry = LearnCast<Plain>(type, component);
        if (entry == kCastNo) return nullptr;
        if constexpr (std::is_base_of_v<Component, Plain>)
            return static_cast<T*>(&component);
        else
            return reinterpret_cast<T*>(reinterpret_cast<char*>(&component) + (entry - 2) / 4);
    }
}

} // namespace engine::detail

namespace engine {

// The component as a T (a component class or an interface it implements), or null.
template <class T> T* ComponentCast(Component& component)
{
    return detail::CastComponent<T>(component.TypeId(), component);
}
template <class T> const T* ComponentCast(const Component& component)
{
    return detail::CastComponent<const T>(component.TypeId(), const_cast<Component&>(component));
}

} // namespace engine

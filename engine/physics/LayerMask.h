// Collision layers 0..31 and masks of them. Layer names form one process-wide table that the game fills at start-up;
// the engine's built-in names are set from the beginning. An out-of-range layer counts as layer 0.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask
{
    static constexpr int kLayerCount = 32;
    static constexpr int kDefaultLayer = 0;
    static constexpr int kIgnoreRaycastLayer = 2;

    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    // Implicit, so a literal bit mask can be passed where a mask is expected.
    constexpr LayerMask(std::uint32_t bits) : value(bits) {}

    static constexpr std::uint32_t Bit(int layer) { return layer >= 0 && layer < kLayerCount ? (1u << layer) : 1u; }
    static constexpr LayerMask FromLayer(int layer) { return LayerMask(Bit(layer)); }
    static constexpr LayerMask Everything() { return LayerMask(~0u); }
    constexpr bool Contains(int layer) const { return (value & Bit(layer)) != 0; }
    constexpr bool operator==(const LayerMask&) const = default;

    // -1 for an unknown or empty name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string_view LayerToName(int layer);
    // Names layer; out-of-range layers are refused with an error line.
    static void SetLayerName(int layer, std::string name);
    // Unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

} // namespace engine

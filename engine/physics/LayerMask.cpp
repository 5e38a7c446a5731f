/*
 * Maps between layer numbers, names and bit masks through one shared table. The lookups and
 * SetLayerName all go through Names(), so a rename shows in later lookups. A view from LayerToName
 * points into that table, so renaming the layer can invalidate it.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Log.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, LayerMask::kLayerCount>& Names()
{
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
} // namespace

int LayerMask::NameToLayer(std::string_view name)
{
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    // The lowest layer wins when two share a name.
    for (int i = 0; i < kLayerCount; ++i)
        if (names[std::size_t(i)] == name) return i;
    return -1;
}

std::string_view LayerMask::LayerToName(int layer)
{
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[std::size_t(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name)
{
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("LayerMask: layer " + std::to_string(layer) + " is outside 0..31; name '" + name + "' ignored");
        return;
    }
    Names()[std::size_t(layer)] = std::move(name);
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names)
{
    LayerMask mask;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        if (layer >= 0) mask.value |= 1u << layer;
    }
    return mask;
}

} // namespace engine

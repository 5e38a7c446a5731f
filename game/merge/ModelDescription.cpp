/*
 * Checks a model's shape kinds and colours in list order, the label colour last, and describes the
 * first one that can't be read.
 */
#include "game/merge/ModelDescription.h"

namespace Talvex::Merge {

bool PrimitiveShape::IsKnownKind(std::string_view kind)
{
    // The match is exact, so "box" is not a known kind.
    for (std::string_view known : Kinds)
        if (known == kind) return true;
    return false;
}

std::string ModelDescription::Problem() const
{
    // Scratch output for the parser; only its success matters here.
    engine::Color parsed;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const PrimitiveShape& s = shapes[i];
        const std::string at = "shapes[" + std::to_string(i) + "]";
        if (!PrimitiveShape::IsKnownKind(s.shape))
            return at + ".shape: '" + s.shape + "' is not Box, Sphere, Cylinder or Capsule";
        if (!engine::Color::FromHex(s.color.c_str(), parsed)) return at + ".color: must be RRGGBB or RRGGBBAA";
    }
    if (!engine::Color::FromHex(labelColor.c_str(), parsed)) return "labelColor: must be RRGGBB or RRGGBBAA";
    return {};
}

} // namespace Talvex::Merge

// The look of a template as data: a few primitive shapes with colours and an optional level label, in the object's
// local space. Nothing here draws; the renderer reads ModelView components and tests read the description.
#pragma once

#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace Talvex::Merge {

// A vector as configured data ({"x":..,"y":..,"z":..}); absent members stay 0.
struct Float3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    engine::Vector3 ToVector() const { return {x, y, z}; }
    static Float3 From(engine::Vector3 v) { return {v.x, v.y, v.z}; }
    bool operator==(const Float3&) const = default;

    template <class V> void Fields(V& v)
    {
        v("x", x);
        v("y", y);
        v("z", z);
    }
};

struct PrimitiveShape
{
    static constexpr std::string_view Kinds[] = {"Box", "Sphere", "Cylinder", "Capsule"};

    std::string shape = "Box";
    Float3 position;
    Float3 rotation; // Euler degrees
    Float3 scale{1.0f, 1.0f, 1.0f};
    std::string color = "FFFFFFFF"; // RRGGBB or RRGGBBAA

    static bool IsKnownKind(std::string_view kind);

    template <class V> void Fields(V& v)
    {
        v("shape", shape);
        v("position", position);
        v("rotation", rotation);
        v("scale", scale);
        v("color", color);
    }
};

struct ModelDescription
{
    std::vector<PrimitiveShape> shapes;
    std::string label; // drawn above the shapes when not empty
    std::string labelColor = "FFFFFFFF";

    // Empty when every shape kind and colour is readable; otherwise what is wrong, naming the member.
    std::string Problem() const;

    template <class V> void Fields(V& v)
    {
        v("shapes", shapes);
        v("label", label);
        v("labelColor", labelColor);
    }
};

} // namespace Talvex::Merge

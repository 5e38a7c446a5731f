// A model as data: coloured primitive parts placed in the object's local space, for the renderer to draw. Nothing
// here draws or collides.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Talvex::Runner {

enum class PrimitiveShape : std::uint8_t
{
    Box,
    Sphere,
    Cylinder,
    Capsule
};

struct ModelPart
{
    PrimitiveShape shape = PrimitiveShape::Box;
    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Vector3 scale = engine::Vector3::One();
    engine::Color color = engine::Color::White();
};

class ModelDescription : public engine::Behaviour
{
public:
    std::vector<ModelPart> parts;
    // Shown over the model (a level number, say); empty for none.
    std::string label;

    // False for a name that is not one of "Box", "Sphere", "Cylinder", "Capsule".
    static bool ParseShape(const std::string& name, PrimitiveShape& shape);
};

} // namespace Talvex::Runner

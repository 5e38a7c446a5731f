/*
 * Turns a shape's name into its enum value by exact, case-sensitive comparison.
 */
#include "game/runner/ModelDescription.h"

namespace Talvex::Runner {

bool ModelDescription::ParseShape(const std::string& name, PrimitiveShape& shape)
{
    // An unknown name leaves shape as the caller had it.
    if (name == "Box")
        shape = PrimitiveShape::Box;
    else if (name == "Sphere")
        shape = PrimitiveShape::Sphere;
    else if (name == "Cylinder")
        shape = PrimitiveShape::Cylinder;
    else if (name == "Capsule")
        shape = PrimitiveShape::Capsule;
    else
        return false;
    return true;
}

} // namespace Talvex::Runner

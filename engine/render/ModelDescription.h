// The look of an object as data: coloured primitive shapes placed in the object's local space, and an optional label
// drawn above them. A plain value; ModelView carries one on an object for the renderer and for tests.
// JSON form: {"parts": [{"shape": "Box", "position": {"x":..}, "rotation": {..}, "scale": {..}, "color": "RRGGBBAA"}],
// "label": "", "labelColor": "FFFFFFFF"}; a bad shape name or colour fails the read, naming the member.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct JsonAccess;
class JsonReader;
class JsonWriter;
class JsonNode;

enum class PrimitiveShape : std::uint8_t
{
    Box,
    Sphere,
    Cylinder, // radius 0.5, height 2
    Capsule,  // radius 0.5, height 2
    Cone,     // base radius 0.5 at y -0.5, apex at y 0.5
    Wedge     // a unit box cut diagonally: full height at -z, zero at +z
};

// "Box", "Sphere", ... as written in data.
std::string_view PrimitiveShapeName(PrimitiveShape shape);
// False (shape unchanged) for a name that is not one of the shapes.
bool ParsePrimitiveShape(std::string_view name, PrimitiveShape& shape);

struct ModelPart
{
    PrimitiveShape shape = PrimitiveShape::Box;
    Vector3 position;
    Vector3 rotation; // Euler degrees, as Transform's local Euler angles
    Vector3 scale = Vector3::One();
    Color color = Color::White();

    Quaternion Rotation() const { return Quaternion::Euler(rotation); }
    bool operator==(const ModelPart&) const = default;

private:
    friend struct JsonAccess;
    void WriteJson(JsonWriter& writer) const;
    bool ReadJson(JsonReader& reader, JsonNode node);
};

struct ModelDescription
{
    std::vector<ModelPart> parts;
    std::string label; // drawn above the parts when not empty
    Color labelColor = Color::White();

    bool operator==(const ModelDescription&) const = default;

private:
    friend struct JsonAccess;
    void WriteJson(JsonWriter& writer) const;
    bool ReadJson(JsonReader& reader, JsonNode node);
};

} // namespace engine

/*
 * Turns model parts and whole descriptions into JSON and back. Shapes go through a name table,
 * vectors through a small x, y, z form and colours through hex text. Each ReadJson fills a copy of
 * the current value, so an absent member keeps what it had, and the copy replaces the original
 * only when the reader is applying. A failure in the middle therefore leaves the object as it was.
 */
#include "engine/render/ModelDescription.h"

#include "engine/json/JsonUtility.h"

#include <cmath>
#include <cstdio>
#include <iterator>

namespace engine {

namespace {

// Indexed by the enum's value, so the order must match PrimitiveShape: a shape added there needs
// its name at the same place here.
constexpr std::string_view ShapeNames[] = {"Box", "Sphere", "Cylinder", "Capsule", "Cone", "Wedge"};

// The text of a string member, checked in both passes of the reader (a value read in the checking pass is not
// stored); false when the member is there but not a string.
bool ReadText(JsonReader& reader, JsonNode object, std::string_view name, std::string& text)
{
    const JsonNode member = object.Find(name);
    // Absence counts as success and leaves text alone, so the caller decides the default by what
    // it puts there first.
    if (!member) return true;
    if (member.Type() != JsonType::String) {
        auto scope = reader.Member(name);
        return reader.FailType("a string", member);
    }
    text = member.AsString();
    return true;
}

// A vector as data: {"x":..,"y":..,"z":..}; absent members keep the value they had.
struct VectorForm
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    template <class V> void Fields(V& v)
    {
        v("x", x);
        v("y", y);
        v("z", z);
    }
};

void WriteVector(JsonWriter& writer, std::string_view name, Vector3 value)
{
    writer.Key(name);
    JsonUtility::Write(writer, VectorForm{value.x, value.y, value.z});
}

bool ReadVector(JsonReader& reader, JsonNode object, std::string_view name, Vector3& value)
{
    // Starts from the current vector, so {"y":2} over (1,1,1) gives (1,2,1).
    VectorForm form{value.x, value.y, value.z};
    if (!JsonUtility::ReadMember(reader, object, name, form)) return false;
    value = {form.x, form.y, form.z};
    return true;
}

std::string ToHex(Color c)
{
    // Clamping comes first, as a channel above 1 would need more than two digits; 0.5 gives 127.5,
    // rounds to 128 and is written as 80.
    auto byte = [](float f) { return static_cast<unsigned>(std::lround(Mathf::Clamp01(f) * 255.0f)); };
    // Eight digits and the terminating zero.
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return text;
}

void WriteColor(JsonWriter& writer, std::string_view name, Color value)
{
    writer.Key(name);
    writer.String(ToHex(value));
}

bool ReadColor(JsonReader& reader, JsonNode object, std::string_view name, Color& value)
{
    std::string text;
    if (!ReadText(reader, object, name, text)) return false;
    // ReadText also succeeds for an absent member; leaving here keeps the old colour instead of
    // handing the parser text that was never read.
    if (!object.Find(name)) return true;
    Color parsed;
    if (!Color::FromHex(text.c_str(), parsed)) {
        auto scope = reader.Member(name);
        return reader.Fail("must be RRGGBB or RRGGBBAA");
    }
    value = parsed;
    return true;
}

} // namespace

std::string_view PrimitiveShapeName(PrimitiveShape shape)
{
    const auto index = static_cast<std::size_t>(shape);
    // The fallback is not in the table, so ParsePrimitiveShape refuses it if it is ever read back.
    return index < std::size(ShapeNames) ? ShapeNames[index] : std::string_view("?");
}

bool ParsePrimitiveShape(std::string_view name, PrimitiveShape& shape)
{
    for (std::size_t i = 0; i < std::size(ShapeNames); ++i)
        if (ShapeNames[i] == name) {
            shape = static_cast<PrimitiveShape>(i);
            return true;
        }
    return false;
}

void ModelPart::WriteJson(JsonWriter& writer) const
{
    writer.BeginObject();
    writer.Key("shape");
    writer.String(PrimitiveShapeName(shape));
    WriteVector(writer, "position", position);
    WriteVector(writer, "rotation", rotation);
    WriteVector(writer, "scale", scale);
    WriteColor(writer, "color", color);
    writer.EndObject();
}

bool ModelPart::ReadJson(JsonReader& reader, JsonNode node)
{
    if (node.Type() != JsonType::Object) return reader.FailType("an object", node);
    ModelPart read = *this;
    // Seeded with the present shape's name, so data without "shape" parses back to the same shape.
    std::string shapeName(PrimitiveShapeName(read.shape));
    if (!ReadText(reader, node, "shape", shapeName)) return false;
    if (!ParsePrimitiveShape(shapeName, read.shape)) {
        auto scope = reader.Member("shape");
        return reader.Fail("'" + shapeName + "' is not Box, Sphere, Cylinder, Capsule, Cone or Wedge");
    }
    // Stops at the first member that fails, so one read reports one error.
    if (!ReadVector(reader, node, "position", read.position) || !ReadVector(reader, node, "rotation", read.rotation) ||
        !ReadVector(reader, node, "scale", read.scale) || !ReadColor(reader, node, "color", read.color))
        return false;
    // In the checking pass the result is thrown away and only success or failure counts.
    if (reader.IsApplying()) *this = read;
    return true;
}

void ModelDescription::WriteJson(JsonWriter& writer) const
{
    writer.BeginObject();
    writer.Key("parts");
    JsonUtility::Write(writer, parts);
    writer.Key("label");
    writer.String(label);
    WriteColor(writer, "labelColor", labelColor);
    writer.EndObject();
}

bool ModelDescription::ReadJson(JsonReader& reader, JsonNode node)
{
    if (node.Type() != JsonType::Object) return reader.FailType("an object", node);
    ModelDescription read = *this;
    if (!JsonUtility::ReadMember(reader, node, "parts", read.parts) ||
        !JsonUtility::ReadMember(reader, node, "label", read.label) ||
        !ReadColor(reader, node, "labelColor", read.labelColor))
        return false;
    // The copy is not needed afterwards, so its parts and label are moved, not copied again.
    if (reader.IsApplying()) *this = std::move(read);
    return true;
}

} // namespace engine

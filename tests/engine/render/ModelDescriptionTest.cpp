// The model description's data form: what it reads, what it writes back, and the bad parts it refuses by name.
#include "engine/render/ModelDescription.h"
#include "engine/json/JsonUtility.h"

#include <gtest/gtest.h>

#include <string>

using engine::JsonUtility;
using engine::ModelDescription;
using engine::PrimitiveShape;

namespace {

TEST(ModelDescription, ReadsPartsAndWritesThemBack)
{
    const char* text = R"({"parts": [
        {"shape": "Capsule", "position": {"x": 0, "y": 0.5, "z": 0}, "scale": {"x": 0.4, "y": 0.6, "z": 0.4},
         "color": "F23D3D"},
        {"shape": "Cylinder", "rotation": {"x": 90}, "color": "3A3A3A80"}],
        "label": "7", "labelColor": "000000FF"})";
    const ModelDescription model = JsonUtility::FromJson<ModelDescription>(text);
    ASSERT_EQ(model.parts.size(), 2u);
    EXPECT_EQ(model.parts[0].shape, PrimitiveShape::Capsule);
    EXPECT_EQ(model.parts[0].position, (engine::Vector3{0.0f, 0.5f, 0.0f}));
    // F2 is 242 and 3D is 61, and six digits without an alpha pair mean fully opaque.
    EXPECT_EQ(model.parts[0].color, (engine::Color{242 / 255.0f, 61 / 255.0f, 61 / 255.0f, 1.0f}));
    // Only x is given, so y and z keep their zero.
    EXPECT_EQ(model.parts[1].rotation, (engine::Vector3{90.0f, 0.0f, 0.0f}));
    EXPECT_EQ(model.parts[1].scale, engine::Vector3::One()) << "an absent member keeps its default";
    // The fourth pair is alpha: 80 in hexadecimal is 128, about half opaque.
    EXPECT_FLOAT_EQ(model.parts[1].color.a, 128 / 255.0f);
    EXPECT_EQ(model.label, "7");
    EXPECT_EQ(model.labelColor, engine::Color::Black());

    // Writing and reading again must give an equal model. The colours survive because they came
    // from two-digit pairs and so fit that form exactly.
    EXPECT_EQ(JsonUtility::FromJson<ModelDescription>(JsonUtility::ToJson(model)), model);
}

TEST(ModelDescription, EveryShapeNameReadsBackAsItsShape)
{
    for (PrimitiveShape shape : {PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Cylinder,
                                 PrimitiveShape::Capsule, PrimitiveShape::Cone, PrimitiveShape::Wedge}) {
        // Box is also the first shape tested, so for that one the returned true is what shows the
        // name was recognised.
        PrimitiveShape parsed = PrimitiveShape::Box;
        EXPECT_TRUE(engine::ParsePrimitiveShape(engine::PrimitiveShapeName(shape), parsed));
        EXPECT_EQ(parsed, shape);
    }
    PrimitiveShape untouched = PrimitiveShape::Sphere;
    // Names are matched with their case, and a failed parse leaves the output argument as it was.
    EXPECT_FALSE(engine::ParsePrimitiveShape("box", untouched));
    EXPECT_EQ(untouched, PrimitiveShape::Sphere);
}

TEST(ModelDescription, BadPartsAreRefusedNamingTheMemberAndChangeNothing)
{
    struct Case
    {
        const char* text;
        const char* error; // the error holds it
    };
    // Each text has one bad member, and the error must give its full path, with parts counted from
    // zero: the second part's shape is 'parts[1].shape'. Two rows also hold good data ahead of the
    // bad member, a valid Box and a label "1", which shows that nothing read before the error is
    // applied.
    const Case cases[] = {
        {R"({"parts": [{"shape": "Box"}, {"shape": "Torus"}]})", "'parts[1].shape': 'Torus' is not Box"},
        {R"({"parts": [{"shape": 3}]})", "'parts[0].shape': expected a string"},
        {R"({"parts": [{"color": "red"}]})", "'parts[0].color': must be RRGGBB or RRGGBBAA"},
        {R"({"parts": [{"position": {"x": "left"}}]})", "'parts[0].position.x'"},
        {R"({"parts": [{"scale": [1, 1, 1]}]})", "'parts[0].scale'"},
        {R"({"label": "1", "labelColor": "FFF"})", "'labelColor': must be RRGGBB or RRGGBBAA"},
        {R"({"parts": {"shape": "Box"}})", "'parts'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ModelDescription model;
        // A value that no text contains, so any partial overwrite would show.
        model.label = "kept";
        const engine::JsonResult result = JsonUtility::FromJsonOverwrite(c.text, model);
        ASSERT_FALSE(result);
        // Only a part of the message is compared, so the wording around it may change.
        EXPECT_NE(result.Error().find(c.error), std::string::npos) << result.Error();
        EXPECT_EQ(model.label, "kept");
        EXPECT_TRUE(model.parts.empty());
    }
}

} // namespace

// What the renderer draws of a canvas, checked on the quads it builds (no GL needed).
#include "engine/renderer/UiBatch.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilders.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

class UiBatchTest : public ::testing::Test
{
protected:
    UiBatchTest()
    {
        Screen::ResetSize();
        GameObject& o = _engine.GetScene().CreateGameObject("Canvas");
        RectTransform::Ensure(o);
        _canvas = &o.AddComponent<Canvas>();
        _engine.Frame(0.0);
    }
    const UiBatch& Build()
    {
        Canvas::ForceUpdateCanvases();
        _batch.Clear();
        _batch.AddCanvas(*_canvas);
        return _batch;
    }
    GameObject& Root() { return _canvas->GetGameObject(); }

    Engine _engine;
    Canvas* _canvas = nullptr;
    UiBatch _batch;
};

// Screen pixels: the 1080x1920 reference layout shown at 540x960 halves every size.
TEST_F(UiBatchTest, AnImageIsOneQuadOverItsRectInScreenPixels)
{
    Image& image = CreateImage(Root(), "Image", {0.5f, 0.5f}, {200, 100});
    image.color = Color{1, 0, 0, 1};
    const UiBatch& batch = Build();
    ASSERT_EQ(batch.Vertices().size(), 6u);
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const UiVertex& v : batch.Vertices()) {
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
        EXPECT_EQ(v.fill, float(int(QuadFill::Solid)));
    }
    EXPECT_FLOAT_EQ(x0, 270 - 50);
    EXPECT_FLOAT_EQ(x1, 270 + 50);
    EXPECT_FLOAT_EQ(y0, 480 - 25);
    EXPECT_FLOAT_EQ(y1, 480 + 25);
}

// Canvas groups multiply their alpha in; an inactive object, a disabled graphic and a disabled nested canvas draw
// nothing; a mask clips what is below it to its rect and, without showMaskGraphic, hides its own graphic.
TEST_F(UiBatchTest, GroupsMasksAndHiddenThings)
{
    Image& faded = CreateImage(Root(), "Faded", {0.5f, 0.5f}, {100, 100});
    faded.GetGameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    CreateImage(Root(), "Inactive", {0.5f, 0.5f}, {100, 100}).GetGameObject().SetActive(false);
    CreateImage(Root(), "Disabled", {0.5f, 0.5f}, {100, 100}).SetEnabled(false);
    GameObject& nested = CreateChild(Root(), "Nested");
    Stretch(nested);
    nested.AddComponent<Canvas>().SetEnabled(false);
    CreateImage(nested, "UnderDisabledCanvas", {0.5f, 0.5f}, {100, 100});
    Image& maskImage = CreateImage(Root(), "Mask", {0, 0}, {400, 200}, {200, 100});
    maskImage.GetGameObject().AddComponent<Mask>().showMaskGraphic = false;
    CreateImage(maskImage.GetGameObject(), "Clipped", {0.5f, 0.5f}, {800, 800});

    const UiBatch& batch = Build();
    ASSERT_EQ(batch.Vertices().size(), 12u) << "the faded image and the clipped one";
    EXPECT_FLOAT_EQ(batch.Vertices()[0].a, 0.5f);
    ASSERT_EQ(batch.Draws().size(), 2u);
    EXPECT_FALSE(batch.Draws()[0].clipped);
    const UiDraw& clipped = batch.Draws()[1];
    EXPECT_TRUE(clipped.clipped);
    EXPECT_FLOAT_EQ(clipped.clip.x, 0);
    EXPECT_FLOAT_EQ(clipped.clip.y, 0);
    EXPECT_FLOAT_EQ(clipped.clip.width, 200);
    EXPECT_FLOAT_EQ(clipped.clip.height, 100);
}

// A text is drawn from the glyph atlas: an outline pass and the face for every visible character, the face last
// and in the text's colour; a horizontally filled image shows its filled part only.
TEST_F(UiBatchTest, TextUsesTheAtlasAndFilledImagesAreCut)
{
    Text& text = CreateLabel(Root(), "Label", "A B", {0.5f, 0.5f}, {600, 200}, 64);
    text.color = Color{0, 1, 0, 1};
    Image& bar = CreateImage(Root(), "Bar", {0, 0}, {400, 100}, {200, 50});
    bar.type = Image::Type::Filled;
    bar.SetFillAmount(0.25f);

    const UiBatch& batch = Build();
    ASSERT_EQ(batch.Atlases().size(), 1u);
    const auto& v = batch.Vertices();
    ASSERT_EQ(v.size(), (2u * 5u + 1u) * 6u) << "two glyphs (the space has none), five passes, then the bar";
    for (std::size_t i = 0; i < 60; ++i)
        EXPECT_EQ(v[i].fill, float(int(QuadFill::Glyph)));
    EXPECT_EQ(v[59].g, 1.0f);
    EXPECT_LT(v[0].g, 0.5f) << "the outline is dark";
    float x1 = 0;
    for (std::size_t i = 60; i < v.size(); ++i)
        x1 = std::max(x1, v[i].x);
    EXPECT_FLOAT_EQ(x1, 50.0f) << "a quarter of the bar's 200 pixels";
}

// A button is a rounded face over a darker edge; it turns grey when it cannot be used.
TEST_F(UiBatchTest, ButtonsAreRoundedWithADarkerEdgeAndGreyWhenNotInteractable)
{
    Button& button = CreateButton(Root(), "Buy", {0.5f, 0.5f}, {400, 140}, Color{0.133f, 0.773f, 0.369f, 1});
    const UiBatch& batch = Build();
    ASSERT_EQ(batch.Vertices().size(), 12u);
    const UiVertex& edge = batch.Vertices()[0];
    const UiVertex& face = batch.Vertices()[6];
    EXPECT_EQ(face.fill, float(int(QuadFill::RoundedRect)));
    EXPECT_FLOAT_EQ(face.radius, 28.0f);
    EXPECT_FLOAT_EQ(face.g, 0.773f);
    EXPECT_LT(edge.g, face.g);
    button.interactable = false;
    const UiVertex& grey = Build().Vertices()[6];
    EXPECT_NEAR(grey.r, 0.612f, 1e-3f);
    EXPECT_NEAR(grey.g, 0.639f, 1e-3f);
}

} // namespace

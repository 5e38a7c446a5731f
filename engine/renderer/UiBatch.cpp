/*
 * Flattens canvases, labels and shadows into one triangle list plus a list of draws, each a run of
 * vertices sharing an atlas and a clip. AddCanvas walks the object tree through AddObject, which
 * hands images and texts on; everything ends in Quad, which lets SetState extend the last draw or
 * open a new one. The order of the calls is the order of drawing, so later quads land on top. Quad
 * takes its clip from _clipped and _clip, so whoever emits quads must have set those first.
 */
#include "engine/renderer/UiBatch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

namespace {

constexpr const char* kLabelFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr Color kOutline{0.07f, 0.09f, 0.15f, 1.0f};
constexpr Color kCoin{1.0f, 0.824f, 0.247f, 1.0f};
constexpr Color kCoinRim{0.878f, 0.659f, 0.0f, 1.0f};

Color Times(Color a, Color b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Rectangles that do not overlap give an empty one, never a negative size: x ranges 0 to 10 and 20
// to 30 give x 20 with width 0.
Rect Intersect(Rect a, Rect b)
{
    const float x0 = std::max(a.XMin(), b.XMin()), y0 = std::max(a.YMin(), b.YMin());
    const float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

} // namespace

void UiBatch::Clear()
{
    _vertices.clear();
    _draws.clear();
    _clipped = false;
}

// Only the last draw is a candidate for merging, since joining an earlier one would change what
// covers what. Quads with atlases -1, 2, -1, 2 become one draw; a following 3 opens another.
void UiBatch::SetState(int atlas, bool clipped, Rect clip)
{
    if (!_draws.empty()) {
        const UiDraw& last = _draws.back();
        const bool sameClip =
            last.clipped == clipped && (!clipped || (last.clip.x == clip.x && last.clip.y == clip.y &&
                                                     last.clip.width == clip.width && last.clip.height == clip.height));
        // A quad without a texture can join any draw: the shader ignores the atlas for it.
        if (sameClip && (atlas < 0 || last.atlas == atlas || last.atlas < 0)) {
            // A draw begun by untextured quads takes on the first real atlas that joins it.
            if (atlas >= 0) _draws.back().atlas = atlas;
            return;
        }
    }
    UiDraw draw;
    draw.atlas = atlas;
    draw.clipped = clipped;
    draw.clip = clip;
    // first counts vertices, not quads. Quad appends its vertices right after this, so the draw's
    // range starts exactly there.
    draw.first = _vertices.size();
    _draws.push_back(draw);
}

// Corners go round the quad, starting where both u and v are smallest, then largest u, then both
// largest; another order would twist the picture. The fill, size and radius are repeated on all
// six vertices, so they reach the fragment shader as constants.
void UiBatch::Quad(const Vector3 corners[4], Rect uv, Color color, QuadFill fill, float width, float height,
                   float radius, int atlas)
{
    // Leaving before SetState keeps an invisible quad from opening an empty draw or splitting a
    // batch.
    if (color.a <= 0.001f) return;
    SetState(atlas, _clipped, _clip);
    const float us[4] = {uv.XMin(), uv.XMax(), uv.XMax(), uv.XMin()};
    const float vs[4] = {uv.YMin(), uv.YMin(), uv.YMax(), uv.YMax()};
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    for (int i : kOrder) {
        const Vector3 p = corners[i];
        _vertices.push_back(
            {p.x, p.y, p.z, us[i], vs[i], color.r, color.g, color.b, color.a, float(int(fill)), width, height, radius});
    }
    _draws.back().count += 6;
}

void UiBatch::AddCanvas(Canvas& root)
{
    const bool screenSpace = root.renderMode == RenderMode::ScreenSpaceOverlay;
    AddObject(root.GetGameObject(), screenSpace, false, Rect{});
}

// Draws an object before its children, and children in index order, so later siblings cover
// earlier ones. An inactive object or a disabled canvas drops its whole subtree, while a disabled
// graphic hides only itself.
void UiBatch::AddObject(GameObject& object, bool screenSpace, bool clipped, Rect clip)
{
    if (!object.ActiveInHierarchy()) return;
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && !canvas->Enabled()) return;
    bool drawOwn = true;
    // Masks clip only in screen space. On a world canvas this branch is skipped, so children stay
    // unclipped and the mask's own graphic is drawn whatever showMaskGraphic says.
    if (const Mask* mask = object.GetComponent<Mask>(); mask && mask->Enabled() && screenSpace) {
        if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
            const auto corners = rt->WorldCorners();
            float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
            // The clip is the upright box around the corners, so a mask turned by 45 degrees clips
            // to a larger square than its own outline.
            for (const Vector3& c : corners) {
                x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
            }
            const Rect own = Rect::MinMax(x0, y0, x1, y1);
            // A nested mask can only narrow the clip inherited from its parents.
            clip = clipped ? Intersect(clip, own) : own;
            clipped = true;
        }
        drawOwn = mask->showMaskGraphic;
    }
    _clipped = clipped;
    _clip = clip;
    if (drawOwn) {
        for (const auto& component : object.Components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(component.get());
            if (!graphic || !graphic->Enabled()) continue;
            if (const auto* image = dynamic_cast<const Image*>(graphic))
                AddImage(*image);
            else if (const auto* text = dynamic_cast<const Text*>(graphic))
                AddText(*text);
        }
    }
    Transform& transform = object.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        AddObject(transform.GetChild(i).GetGameObject(), screenSpace, clipped, clip);
        // The child may have left its own mask's clip in the members, so this object's values go
        // back.
        _clipped = clipped;
        _clip = clip;
    }
}

void UiBatch::AddImage(const Image& image)
{
    const RectTransform* rt = image.GetRectTransform();
    if (!rt) return;
    const Rect r = rt->Rect();
    float x0 = r.XMin(), y0 = r.YMin(), x1 = r.XMax(), y1 = r.YMax();
    Rect uv{0, 0, 1, 1};
    // The quad and its uv are trimmed by the same share, so the shape is cut off rather than
    // squeezed. With x from -100 to 100 and f = 0.25, origin 0 keeps -100 to -50 with u 0 to 0.25;
    // the other end keeps 50 to 100 with u 0.75 to 1.
    if (image.type == Image::Type::Filled) {
        const float f = image.FillAmount();
        if (image.fillMethod == Image::FillMethod::Horizontal) {
            if (image.fillOrigin == 0)
                x1 = x0 + (x1 - x0) * f, uv.width = f;
            else
                x0 = x1 - (x1 - x0) * f, uv = {1 - f, 0, f, 1};
        } else {
            if (image.fillOrigin == 2)
                y0 = y1 - (y1 - y0) * f, uv = {0, 1 - f, 1, f};
            else
                y1 = y0 + (y1 - y0) * f, uv.height = f;
        }
        if (f <= 0.0f) return;
    }
    const Matrix4x4 m = image.GetTransform().LocalToWorldMatrix();
    const Vector3 corners[4] = {m.MultiplyPoint3x4({x0, y0, 0}), m.MultiplyPoint3x4({x1, y0, 0}),
                                m.MultiplyPoint3x4({x1, y1, 0}), m.MultiplyPoint3x4({x0, y1, 0})};
    const Color color = image.EffectiveColor();
    // The untrimmed size: the rounded-rectangle shader multiplies it by uv, so a partly filled bar
    // keeps its full shape's corners at one end and a straight cut at the other.
    const float w = r.width, h = r.height;
    if (const Button* button = image.GetGameObject().GetComponent<Button>(); button && image.sprite.empty()) {
        // A button: a rounded face over a darker bottom edge, grey while it cannot be used, a little smaller while
        // pressed.
        const Color face = button->IsInteractable() ? color : Color{0.612f, 0.639f, 0.686f, color.a};
        const Color edge{face.r * 0.6f, face.g * 0.6f, face.b * 0.6f, face.a};
        const float press = button->IsPressed() ? 0.95f : 1.0f;
        const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
        // Pressing shrinks both layers about the centre, but not the drop between them. A 300x100
        // button has radius 28 and drop 8; pressed, it measures 285x95 with radius 26.6 and still
        // drops 8.
        const float hx = (x1 - x0) * 0.5f * press, hy = (y1 - y0) * 0.5f * press;
        const float radius = std::min(28.0f, std::min(w, h) * 0.5f) * press;
        const float drop = std::min(10.0f, h * 0.08f);
        auto at = [&m](float x, float y) { return m.MultiplyPoint3x4({x, y, 0}); };
        const Vector3 edgeCorners[4] = {at(cx - hx, cy - hy - drop), at(cx + hx, cy - hy - drop),
                                        at(cx + hx, cy + hy - drop), at(cx - hx, cy + hy - drop)};
        const Vector3 faceCorners[4] = {at(cx - hx, cy - hy), at(cx + hx, cy - hy), at(cx + hx, cy + hy),
                                        at(cx - hx, cy + hy)};
        Quad(edgeCorners, uv, edge, QuadFill::RoundedRect, hx * 2, hy * 2, radius, -1);
        Quad(faceCorners, uv, face, QuadFill::RoundedRect, hx * 2, hy * 2, radius, -1);
    } else if (image.sprite.empty()) {
        Quad(corners, uv, color, QuadFill::Solid, w, h, 0, -1);
    } else if (image.sprite == "coin") {
        // Only the alpha of the image's colour counts for a coin; its rgb is ignored in favour of
        // the fixed rim and face colours.
        Quad(corners, uv, Times(kCoinRim, Color{1, 1, 1, color.a}), QuadFill::Disc, w, h, 0, -1);
        // Opposite corners average to the centre even when the quad is rotated, and the face is
        // the same quad pulled in to 72 percent around it.
        const Vector3 c = (corners[0] + corners[2]) * 0.5f;
        Vector3 inner[4];
        for (int i = 0; i < 4; ++i)
            inner[i] = c + (corners[i] - c) * 0.72f;
        Quad(inner, uv, Times(kCoin, Color{1, 1, 1, color.a}), QuadFill::Disc, w, h, 0, -1);
    } else if (image.sprite == "circle") {
        Quad(corners, uv, color, QuadFill::Disc, w, h, 0, -1);
    } else {
        // Any other sprite name is drawn as a tinted rounded rectangle. The radius stops at half
        // the shorter side, so 200x40 gets 20 and fully round ends.
        Quad(corners, uv, color, QuadFill::RoundedRect, w, h, std::min(28.0f, std::min(w, h) * 0.5f), -1);
    }
}

// Lays the whole text out five times: four diagonal copies in the outline colour, then the fill.
// Finishing each pass before the next keeps one letter's outline from covering its neighbour's
// fill.
void UiBatch::AddText(const Text& text)
{
    if (text.text.empty() || !text.GetRectTransform()) return;
    const std::shared_ptr<const Font> font = text.GetFont();
    const int atlasIndex = _atlases->For(font);
    if (atlasIndex < 0) return;
    const GlyphAtlas& atlas = *_atlases->All()[std::size_t(atlasIndex)];
    const float size = float(text.fontSize);
    const float s = size / GlyphAtlas::kPackSize;
    const Matrix4x4 m = text.GetTransform().LocalToWorldMatrix();
    const Color color = text.EffectiveColor();
    // Proportional to the size, with a floor that holds up to size 30; size 40 gives 2.
    const float outline = std::max(1.5f, size * 0.05f);
    const Color outlineColor{kOutline.r, kOutline.g, kOutline.b, color.a * 0.85f};
    static constexpr float kOffsets[5][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {0, 0}};
    for (const auto& offset : kOffsets) {
        const bool isOutline = offset[0] != 0.0f;
        for (const TextLine& line : text.Lines()) {
            const std::string_view chars = text.LineText(line);
            float pen = line.x + offset[0] * outline;
            const float baseline = line.baseline + offset[1] * outline;
            char32_t previous = 0;
            for (std::size_t i = 0; i < chars.size();) {
                const char32_t cp = Font::NextCodepoint(chars, i);
                // Kerning applies between two characters of one line, so previous starts again at
                // zero on each line, and the shift comes before the glyph is placed.
                if (previous) pen += font->Kerning(previous, cp, size);
                // A character absent from the atlas or without width, such as a space, emits no
                // quad, but the pen still advances below.
                if (const GlyphAtlas::Glyph* g = atlas.Find(cp); g && g->x1 > g->x0) {
                    const float gx0 = pen + g->x0 * s, gx1 = pen + g->x1 * s;
                    // Glyph boxes count y downwards from the baseline while the layout counts
                    // upwards, hence the swap. With s = 0.5, a glyph top of -30 lands 15 above the
                    // baseline; v1 therefore goes to the lower corners and v0 to the upper.
                    const float gy0 = baseline - g->y1 * s, gy1 = baseline - g->y0 * s;
                    const Vector3 corners[4] = {m.MultiplyPoint3x4({gx0, gy0, 0}), m.MultiplyPoint3x4({gx1, gy0, 0}),
                                                m.MultiplyPoint3x4({gx1, gy1, 0}), m.MultiplyPoint3x4({gx0, gy1, 0})};
                    Quad(corners, Rect::MinMax(g->u0, g->v1, g->u1, g->v0), isOutline ? outlineColor : color,
                         QuadFill::Glyph, 0, 0, 0, atlasIndex);
                }
                pen += font->Advance(cp, size);
                previous = cp;
            }
        }
    }
}

// Draws one line centred on anchor, in the plane spanned by right and up. Their lengths scale the
// text, so height is in world units only when both are unit vectors. Unlike AddText, it applies no
// kerning.
void UiBatch::AddLabel(std::string_view label, Vector3 anchor, Vector3 right, Vector3 up, float height, Color color)
{
    if (label.empty()) return;
    // Loaded at the first non-empty label and kept, since Clear leaves it alone; the default font
    // steps in if the file cannot be loaded.
    if (!_labelFont) {
        _labelFont = Font::Load(kLabelFontPath);
        if (!_labelFont) _labelFont = Font::Default();
    }
    const std::shared_ptr<const Font> font = _labelFont;
    const int atlasIndex = _atlases->For(font);
    if (atlasIndex < 0) return;
    const GlyphAtlas& atlas = *_atlases->All()[std::size_t(atlasIndex)];
    // Without this, the clip left by the last canvas object could cut the label.
    _clipped = false;
    const float size = height / 0.73f; // DejaVu's cap height is about 0.73 em
    const float s = size / GlyphAtlas::kPackSize;
    const float width = font->MeasureWidth(label, size);
    const float outline = size * 0.06f;
    const Color outlineColor{kOutline.r, kOutline.g, kOutline.b, color.a * 0.85f};
    static constexpr float kOffsets[5][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {0, 0}};
    for (const auto& offset : kOffsets) {
        const bool isOutline = offset[0] != 0.0f;
        float pen = -width * 0.5f + offset[0] * outline;
        // height is that of capitals, so half of it below the anchor centres them: for 0.73 the em
        // size is 1 and capitals run from about -0.365 to 0.365.
        const float baseline = -height * 0.5f + offset[1] * outline;
        for (std::size_t i = 0; i < label.size();) {
            const char32_t cp = Font::NextCodepoint(label, i);
            if (const GlyphAtlas::Glyph* g = atlas.Find(cp); g && g->x1 > g->x0) {
                const float gx0 = pen + g->x0 * s, gx1 = pen + g->x1 * s;
                const float gy0 = baseline - g->y1 * s, gy1 = baseline - g->y0 * s;
                auto at = [&](float x, float y) { return anchor + right * x + up * y; };
                const Vector3 corners[4] = {at(gx0, gy0), at(gx1, gy0), at(gx1, gy1), at(gx0, gy1)};
                Quad(corners, Rect::MinMax(g->u0, g->v1, g->u1, g->v0), isOutline ? outlineColor : color,
                     QuadFill::Glyph, 0, 0, 0, atlasIndex);
            }
            pen += font->Advance(cp, size);
        }
    }
}

// A flat quad in the XZ plane at the centre's height; unequal radii give an ellipse. The disc
// shader fades it out over the outer 15 percent of the radius and ignores the size passed as 1.
void UiBatch::AddShadow(Vector3 centre, float radiusX, float radiusZ, Color color)
{
    _clipped = false;
    const Vector3 corners[4] = {centre + Vector3{-radiusX, 0, -radiusZ}, centre + Vector3{radiusX, 0, -radiusZ},
                                centre + Vector3{radiusX, 0, radiusZ}, centre + Vector3{-radiusX, 0, radiusZ}};
    Quad(corners, Rect{0, 0, 1, 1}, color, QuadFill::Disc, 1, 1, 0, -1);
}

} // namespace engine

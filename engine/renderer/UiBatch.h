// What the renderer draws as textured quads, built on the CPU each frame: canvas graphics (images, texts), model
// labels and blob shadows. Quads are collected in draw order into one vertex list, cut into draws where the glyph
// atlas or the clip rect changes. Holds no GL state: the renderer uploads the vertices and the atlases.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/renderer/GlyphAtlas.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Canvas;
class Font;
class GameObject;
class Image;
class Text;

// How the fragment shader fills a quad.
enum class QuadFill : int
{
    Solid = 0,
    Glyph = 1,      // alpha from the atlas
    Disc = 2,       // an ellipse filling the quad, soft edge
    RoundedRect = 3 // corners rounded by the radius, in the quad's own units
};

struct UiVertex
{
    float x, y, z;
    float u, v;
    float r, g, b, a;
    float fill, width, height, radius;
};

struct UiDraw
{
    int atlas = -1; // index into UiBatch::Atlases, -1 for none
    bool clipped = false;
    Rect clip; // in screen pixels of the layout (origin bottom left)
    std::size_t first = 0;
    std::size_t count = 0;
};

class UiBatch
{
public:
    // Text is drawn from the shared atlases (their numbers are the renderer's textures), or from the batch's own.
    explicit UiBatch(GlyphAtlases* atlases = nullptr) : _atlases(atlases ? atlases : &_ownAtlases) {}
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    void Clear();
    const std::vector<UiVertex>& Vertices() const { return _vertices; }
    const std::vector<UiDraw>& Draws() const { return _draws; }
    const std::vector<std::unique_ptr<GlyphAtlas>>& Atlases() const { return _atlases->All(); }

    // Every visible graphic below the root canvas, in hierarchy order; masks clip screen-space subtrees.
    void AddCanvas(Canvas& root);
    // A line of text centred on anchor in the plane of right and up (unit vectors), cap height about height.
    void AddLabel(std::string_view text, Vector3 anchor, Vector3 right, Vector3 up, float height, Color color);
    void AddShadow(Vector3 centre, float radiusX, float radiusZ, Color color);

private:
    void AddObject(GameObject& object, bool screenSpace, bool clipped, Rect clip);
    void AddImage(const Image& image);
    void AddText(const Text& text);
    void Quad(const Vector3 corners[4], Rect uv, Color color, QuadFill fill, float width, float height, float radius,
              int atlas);
    void SetState(int atlas, bool clipped, Rect clip);

    std::vector<UiVertex> _vertices;
    std::vector<UiDraw> _draws;
    bool _clipped = false;
    Rect _clip;
    GlyphAtlases _ownAtlases;
    GlyphAtlases* _atlases;
    // DejaVu Sans Bold for model labels (numbers read best bold); the default font when it cannot be read.
    std::shared_ptr<const Font> _labelFont;
};

} // namespace engine

// The glyphs of one font rasterised once into a one-channel atlas (printable ASCII and Latin-1), with the quads
// that place them; the renderer uploads the pixels as a texture. Sizes are scaled from the packing size.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Font;

class GlyphAtlas
{
public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 1024;
    static constexpr float kPackSize = 64.0f;

    struct Glyph
    {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0; // offsets from the pen at the packing size, y down
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    };

    // Empty (no glyphs) when the font has no outlines.
    explicit GlyphAtlas(const Font& font);
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    // Null for a code point the atlas does not hold.
    const Glyph* Find(char32_t codepoint) const;

private:
    static constexpr char32_t kFirst = 32;
    static constexpr int kCount = 224; // 32..255
    std::vector<std::uint8_t> _pixels;
    std::vector<Glyph> _glyphs;
};

} // namespace engine

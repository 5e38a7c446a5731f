// The glyphs of one font rasterised once into a one-channel atlas (printable ASCII and Latin-1), with the quads
// that place them; the renderer uploads the pixels as a texture. Sizes are scaled from the packing size.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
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

// The atlases of every font drawn so far, one per font, numbered in the order they were made (the renderer keeps a
// texture per number). Shared by everything that draws text in one renderer.
class GlyphAtlases
{
public:
    // The font's atlas number, made on first use; -1 for a font without outlines.
    int For(const std::shared_ptr<const Font>& font);
    const std::vector<std::unique_ptr<GlyphAtlas>>& All() const { return _atlases; }

private:
    std::vector<std::unique_ptr<GlyphAtlas>> _atlases;
    std::unordered_map<const Font*, int> _byFont;
    // Held so that a font's address stays its own while its atlas is known by it.
    std::vector<std::shared_ptr<const Font>> _fonts;
};

} // namespace engine

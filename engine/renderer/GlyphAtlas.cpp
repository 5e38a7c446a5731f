/*
 * Packs a font's glyphs into a single-channel bitmap with stb_truetype and hands out one numbered
 * atlas per font. The constructor does all the rasterising; Find then only indexes a table.
 * GlyphAtlases::For remembers its answer for each font, including the refusal.
 */
#include "engine/renderer/GlyphAtlas.h"

#include "engine/ui/Font.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#include <stb_truetype.h>

namespace engine {

GlyphAtlas::GlyphAtlas(const Font& font)
{
    if (!font.HasOutlines()) return;
    _pixels.assign(std::size_t(kWidth) * kHeight, 0);
    std::vector<stbtt_packedchar> chars(kCount);
    stbtt_pack_context pc;
    // Two texels of padding keep neighbouring glyphs from bleeding into each other when the
    // texture is filtered.
    if (!stbtt_PackBegin(&pc, _pixels.data(), kWidth, kHeight, 0, 2, nullptr)) return;
    stbtt_PackSetOversampling(&pc, 1, 1);
    const bool packed =
        stbtt_PackFontRange(&pc, font.Data().data(), 0, kPackSize, int(kFirst), kCount, chars.data()) != 0;
    stbtt_PackEnd(&pc);
    if (!packed) return;
    _glyphs.resize(kCount);
    for (int i = 0; i < kCount; ++i) {
        const stbtt_packedchar& c = chars[std::size_t(i)];
        Glyph& g = _glyphs[std::size_t(i)];
        g.x0 = c.xoff;
        g.y0 = c.yoff;
        g.x1 = c.xoff2;
        g.y1 = c.yoff2;
        // Texel positions become 0 to 1 texture coordinates: x 256 of 1024 is 0.25.
        g.u0 = float(c.x0) / kWidth;
        g.v0 = float(c.y0) / kHeight;
        g.u1 = float(c.x1) / kWidth;
        g.v1 = float(c.y1) / kHeight;
    }
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(char32_t codepoint) const
{
    if (codepoint < kFirst || codepoint >= kFirst + kCount || _glyphs.empty()) return nullptr;
    // The table starts at code point 32, so 'A' (65) is entry 33.
    return &_glyphs[std::size_t(codepoint - kFirst)];
}

int GlyphAtlases::For(const std::shared_ptr<const Font>& font)
{
    if (auto it = _byFont.find(font.get()); it != _byFont.end()) return it->second;
    auto atlas = std::make_unique<GlyphAtlas>(*font);
    // An atlas without pixels takes no number, so numbers stay equal to positions in _atlases.
    const int index = atlas->Pixels().empty() ? -1 : int(_atlases.size());
    if (index >= 0) _atlases.push_back(std::move(atlas));
    _byFont.emplace(font.get(), index);
    _fonts.push_back(font);
    return index;
}

} // namespace engine

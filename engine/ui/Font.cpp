/*
 * Reads TrueType metrics through stb_truetype and answers measuring questions in pixels. Load
 * passes the file's bytes to FromMemory, which parses them and stores the vertical metrics in font
 * units. GlyphFor and Kerning cache their values in the same units, so one cache serves all sizes
 * and Scale converts at the end. A font without an Impl uses fixed metrics, which is what Default
 * falls back to. MeasureWidth decodes UTF-8 and sums advances and kerning.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"

#include <fstream>
#include <iterator>

// The implementation is compiled here, static to this file, so another module may compile its own copy (a glyph
// atlas in the renderer) without duplicate symbols.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wtype-limits"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {

struct Font::Impl
{
    stbtt_fontinfo info{};
};

namespace {
// Fixed metrics of the stand-in font, in units of a 1000-unit em.
constexpr int kStandInAdvance = 550;
constexpr int kStandInSpace = 300;

std::shared_ptr<const Font>& DefaultSlot()
{
    // Built on first use, so Default and SetDefault also work during static initialisation of
    // other files.
    static std::shared_ptr<const Font> font;
    return font;
}
} // namespace

// Defined here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

std::shared_ptr<const Font> Font::Load(const std::string& path, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return nullptr;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromMemory(std::move(data), path, error);
}

std::shared_ptr<const Font> Font::FromMemory(std::vector<unsigned char> data, std::string name, std::string* error)
{
    // The smallest sfnt header is 12 bytes; stb_truetype reads it without a length check.
    if (data.size() < 12) {
        if (error) *error = name + " is not a TrueType font (too short)";
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    font->_name = std::move(name);
    // Stored before parsing because stbtt_fontinfo keeps a pointer into these bytes; _data must
    // not change while _impl is in use.
    font->_data = std::move(data);
    font->_impl = std::make_unique<Impl>();
    // Index 0 picks the first face of a font collection; a negative offset means the data is not
    // recognised as a font.
    const int offset = stbtt_GetFontOffsetForIndex(font->_data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->_impl->info, font->_data.data(), offset)) {
        if (error) *error = font->_name + " is not a TrueType font";
        return nullptr;
    }
    const float perPixel = stbtt_ScaleForMappingEmToPixels(&font->_impl->info, 1.0f);
    // The scale for a 1-pixel em is the inverse of the units per em: 1/2048 gives 2048. The
    // fallback avoids a division by zero.
    font->_unitsPerEm = perPixel > 0.0f ? 1.0f / perPixel : 2048.0f;
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font->_impl->info, &ascent, &descent, &lineGap);
    font->_ascent = float(ascent);
    font->_descent = float(descent);
    font->_lineGap = float(lineGap);
    return font;
}

std::shared_ptr<const Font> Font::MakeStandIn()
{
    std::shared_ptr<Font> font(new Font());
    font->_name = "fixed metrics";
    font->_unitsPerEm = 1000.0f;
    font->_ascent = 760.0f;
    // Negative like a real descent, so the line height is (760 + 240) / 1000 of the size: 20 px at
    // size 20.
    font->_descent = -240.0f;
    font->_lineGap = 0.0f;
    return font;
}

std::shared_ptr<const Font> Font::Default()
{
    std::shared_ptr<const Font>& slot = DefaultSlot();
    if (!slot) {
        std::string error;
        slot = Load(kDefaultPath, &error);
        if (!slot) {
            Log::Error("Font: " + error + "; text is measured with fixed metrics (install fonts-dejavu-core)");
            slot = MakeStandIn();
        }
    }
    return slot;
}

void Font::SetDefault(std::shared_ptr<const Font> font)
{
    // Holders of the previous font keep it alive through their own pointers.
    DefaultSlot() = std::move(font);
}

const Font::Glyph& Font::GlyphFor(char32_t codepoint) const
{
    auto it = _glyphs.find(codepoint);
    if (it != _glyphs.end()) return it->second;
    Glyph g;
    if (codepoint == U'\n' || codepoint == U'\r') {
        g = {};
    } else if (_impl) {
        // A character the font lacks gets index 0, which HasGlyph tests for, and is given the
        // advance of glyph 0.
        g.index = stbtt_FindGlyphIndex(&_impl->info, int(codepoint));
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&_impl->info, g.index, &advance, &bearing);
        g.advance = advance;
    } else {
        g.index = codepoint < 0x20 ? 0 : 1;
        g.advance = codepoint == U' ' ? kStandInSpace : (codepoint < 0x20 ? 0 : kStandInAdvance);
    }
    // References into an unordered_map survive rehashing, so the returned glyph stays valid as the
    // cache grows.
    return _glyphs.emplace(codepoint, g).first->second;
}

bool Font::HasGlyph(char32_t codepoint) const
{
    return GlyphFor(codepoint).index != 0;
}

float Font::Advance(char32_t codepoint, float size) const
{
    return float(GlyphFor(codepoint).advance) * Scale(size);
}

float Font::Kerning(char32_t left, char32_t right, float size) const
{
    if (!_impl) return 0.0f;
    const int a = GlyphFor(left).index, b = GlyphFor(right).index;
    if (a == 0 || b == 0) return 0.0f;
    // The left glyph fills the high 32 bits and the right one the low bits, so a pair and its
    // reverse have separate entries.
    const unsigned long long key = (static_cast<unsigned long long>(a) << 32) | static_cast<unsigned>(b);
    auto it = _kerning.find(key);
    if (it == _kerning.end()) it = _kerning.emplace(key, stbtt_GetGlyphKernAdvance(&_impl->info, a, b)).first;
    return float(it->second) * Scale(size);
}

float Font::MeasureWidth(std::string_view utf8, float size) const
{
    float width = 0.0f;
    char32_t previous = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = NextCodepoint(utf8, i);
        // Zero means there is no left neighbour yet, as at the start of the text.
        if (previous) width += Kerning(previous, cp, size);
        width += Advance(cp, size);
        previous = cp;
    }
    return width;
}

char32_t Font::NextCodepoint(std::string_view s, std::size_t& i)
{
    constexpr char32_t kReplacement = 0xFFFD;
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    // Needs i < s.size(), which the loop in MeasureWidth ensures.
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int length;
    char32_t cp;
    char32_t minimum;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2, cp = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, cp = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, cp = b0 & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    // A sequence cut off by the end of the text gives one U+FFFD for each byte left: E2 82 gives
    // two.
    if (i + length > s.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        // C0 80 decodes to 0, below the two-byte minimum of 0x80, so it is rejected here.
        ++i;
        return kReplacement;
    }
    i += length;
    return cp;
}

} // namespace engine

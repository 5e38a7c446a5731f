// Metrics of one TrueType font at any pixel size: advances, kerning, ascent/descent, line height. Sizes are em
// sizes in pixels (a size-20 font maps its em square to 20 px). Fonts are shared, immutable after loading, and used
// from the main thread only (the glyph caches are filled lazily).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Font
{
public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Null with a reason in error when the file cannot be read or is not a font.
    static std::shared_ptr<const Font> Load(const std::string& path, std::string* error = nullptr);
    static std::shared_ptr<const Font> FromMemory(std::vector<unsigned char> data, std::string name,
                                                  std::string* error = nullptr);
    // The DejaVu Sans face, loaded on first use. When it cannot be loaded an error is logged once and a font with
    // fixed metrics stands in, so layout keeps working (with less realistic widths).
    static std::shared_ptr<const Font> Default();
    // Replaces the default (null restores the lazily loaded DejaVu Sans).
    static void SetDefault(std::shared_ptr<const Font> font);

    const std::string& Name() const { return _name; }
    // False for the stand-in with fixed metrics.
    bool HasOutlines() const { return _impl != nullptr; }
    // The raw font file, for a renderer that rasterises glyphs; empty for the stand-in.
    const std::vector<unsigned char>& Data() const { return _data; }

    float Ascent(float size) const { return _ascent * Scale(size); }
    float Descent(float size) const { return _descent * Scale(size); } // negative: below the baseline
    float LineGap(float size) const { return _lineGap * Scale(size); }
    float LineHeight(float size) const { return (_ascent - _descent + _lineGap) * Scale(size); }

    float Advance(char32_t codepoint, float size) const;
    // Adjustment added between two neighbouring characters (usually negative or zero).
    float Kerning(char32_t left, char32_t right, float size) const;
    bool HasGlyph(char32_t codepoint) const;
    // Width of one line (newlines are measured like any other character the font lacks: not at all).
    float MeasureWidth(std::string_view utf8, float size) const;

    // Decodes the code point at utf8[index] and advances index past it; malformed bytes give U+FFFD and advance by
    // one byte, so every input terminates.
    static char32_t NextCodepoint(std::string_view utf8, std::size_t& index);

private:
    struct Impl;
    struct Glyph
    {
        int index = 0;
        int advance = 0;
    };
    Font() = default;
    float Scale(float size) const { return size > 0.0f ? size / _unitsPerEm : 0.0f; }
    const Glyph& GlyphFor(char32_t codepoint) const;
    static std::shared_ptr<const Font> MakeStandIn();

    std::string _name;
    std::vector<unsigned char> _data;
    std::unique_ptr<Impl> _impl;
    float _unitsPerEm = 1000.0f;
    float _ascent = 0, _descent = 0, _lineGap = 0;
    mutable std::unordered_map<char32_t, Glyph> _glyphs;
    mutable std::unordered_map<unsigned long long, int> _kerning;
};

} // namespace engine

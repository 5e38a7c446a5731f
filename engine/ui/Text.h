// A text label laid out in its rect with real font metrics (DejaVu Sans unless a font is given). Layout is cached
// and rebuilt when the text, its settings or its rect change. No rich text and no best fit: the size is fontSize.
#pragma once

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Text : public Graphic
{
public:
    Text();

    std::string text;
    int fontSize = 14;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    std::shared_ptr<const Font> font; // null: Font::Default()

    std::shared_ptr<const Font> GetFont() const { return font ? font : Font::Default(); }
    TextLayoutSettings Settings() const;
    // Width of the widest line when nothing wraps.
    float PreferredWidth() const;
    // Height of all lines, wrapped at the rect's width when wrapping.
    float PreferredHeight() const;
    float MeasureWidth(std::string_view s) const;
    // The lines as placed in the current rect (local coordinates), truncated when the settings say so.
    const std::vector<TextLine>& Lines() const;
    std::string_view LineText(const TextLine& line) const;

private:
    struct CacheKey
    {
        std::string text;
        TextLayoutSettings settings;
        const Font* font = nullptr;
        Rect rect;
        bool operator==(const CacheKey& o) const;
    };
    CacheKey CurrentKey() const;

    mutable CacheKey _key;
    mutable bool _hasLayout = false;
    mutable std::vector<TextLine> _lines;
    // Held so the cached layout's font cannot go away under it.
    mutable std::shared_ptr<const Font> _layoutFont;
};

} // namespace engine

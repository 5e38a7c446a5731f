/*
 * Measures a string and places its lines, keeping the last layout. The inputs are public fields
 * that can change unnoticed, so Lines gathers them into a key on each call and lays out again when
 * it differs from the stored one. The preferred sizes bypass that cache and break the lines anew.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <limits>

namespace engine {

Text::Text()
{
    color = Color{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f};
}

TextLayoutSettings Text::Settings() const
{
    TextLayoutSettings s;
    // A negative font size counts as 0.
    s.fontSize = float(std::max(fontSize, 0));
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    return s;
}

float Text::MeasureWidth(std::string_view s) const
{
    return GetFont()->MeasureWidth(s, Settings().fontSize);
}

float Text::PreferredWidth() const
{
    const std::vector<TextLine> lines =
        TextLayout::BreakLines(*GetFont(), text, Settings().fontSize, std::numeric_limits<float>::infinity());
    float width = 0.0f;
    for (const TextLine& l : lines)
        width = std::max(width, l.width);
    return width;
}

float Text::PreferredHeight() const
{
    const TextLayoutSettings s = Settings();
    // Stays infinite, so nothing wraps, when overflow is allowed or the object has no rect.
    float maxWidth = std::numeric_limits<float>::infinity();
    if (s.horizontalOverflow == HorizontalWrapMode::Wrap)
        if (const RectTransform* rt = GetRectTransform()) maxWidth = std::max(rt->Rect().width, 0.0f);
    const std::shared_ptr<const Font> f = GetFont();
    const std::size_t count = TextLayout::BreakLines(*f, text, s.fontSize, maxWidth).size();
    return float(count) * TextLayout::LineHeight(*f, s);
}

// Compares each setting that Settings fills in; one left out would let Lines return a stale layout
// after it changed.
bool Text::CacheKey::operator==(const CacheKey& o) const
{
    return text == o.text && font == o.font && rect == o.rect && settings.fontSize == o.settings.fontSize &&
           settings.lineSpacing == o.settings.lineSpacing && settings.alignment == o.settings.alignment &&
           settings.horizontalOverflow == o.settings.horizontalOverflow &&
           settings.verticalOverflow == o.settings.verticalOverflow;
}

Text::CacheKey Text::CurrentKey() const
{
    CacheKey key;
    key.text = text;
    key.settings = Settings();
    key.font = GetFont().get();
    if (const RectTransform* rt = GetRectTransform()) key.rect = rt->Rect();
    return key;
}

// The returned reference is to the cache, whose content is replaced by the next rebuild.
const std::vector<TextLine>& Text::Lines() const
{
    CacheKey key = CurrentKey();
    if (_hasLayout && key == _key) return _lines;
    // The key holds a bare font pointer. Owning the font here keeps its address from being reused
    // by another font, which would compare equal.
    _layoutFont = GetFont();
    _lines = TextLayout::Layout(*_layoutFont, key.text, key.settings, key.rect);
    _key = std::move(key);
    _hasLayout = true;
    return _lines;
}

std::string_view Text::LineText(const TextLine& line) const
{
    const std::string_view all = text;
    // The line may come from a layout of a longer text. With 7 characters left, a line from 4 to 9
    // yields 3, and one starting at 7 yields none. The view points into text and ends with its
    // next change.
    if (line.begin >= all.size()) return {};
    return all.substr(line.begin, std::min(line.end, all.size()) - line.begin);
}

} // namespace engine

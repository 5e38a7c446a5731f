/*
 * Measures text glyph by glyph, cuts it into lines and gives each line a position in a rect.
 * Layout chooses the width limit, BreakLines splits the text at newlines, and BreakParagraph fills
 * lines greedily and appends them to one shared vector. Breaking sets only the byte range and
 * width; x and baseline stay zero until Layout has the final line count, since vertical placement
 * depends on it.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// A no-break space is not in this list, so it counts as part of a word and offers no break point.
bool IsSpace(char32_t c)
{
    return c == U' ' || c == U'\t';
}
} // namespace

std::vector<TextLine> TextLayout::BreakLines(const Font& font, std::string_view text, float fontSize, float maxWidth)
{
    std::vector<TextLine> lines;
    if (text.empty()) return lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::size_t contentEnd = end;
        // Drops the CR of a CRLF pair from the line. The start check keeps an empty line from
        // looking at a byte before its own range.
        if (contentEnd > start && text[contentEnd - 1] == '\r') --contentEnd;
        BreakParagraph(font, text, start, contentEnd, fontSize, maxWidth, lines);
        // Tested after the piece is handled, so a trailing newline gives a last empty line: "a\n"
        // yields [0,1) and [2,2).
        if (end == text.size()) break;
        start = end + 1;
    }
    return lines;
}

void TextLayout::BreakParagraph(const Font& font, std::string_view text, std::size_t begin, std::size_t end,
                                float fontSize, float maxWidth, std::vector<TextLine>& out)
{
    const bool wrap = std::isfinite(maxWidth);
    std::size_t lineStart = begin;
    while (true) {
        float x = 0.0f;
        char32_t previous = 0;
        bool sawWord = false, inSpace = false;
        // The last space run after a word: the line may end where it starts and the next begin where it ends.
        std::size_t runStart = 0;
        float runStartWidth = 0.0f;
        std::size_t breakAt = std::string_view::npos, resumeAt = 0;
        float breakWidth = 0.0f;
        bool broke = false;

        for (std::size_t i = lineStart; i < end;) {
            const std::size_t here = i;
            const char32_t cp = Font::NextCodepoint(text.substr(0, end), i);
            // The first glyph of a line has no predecessor, so kerning across a line break is not
            // counted.
            const float advance = (previous ? font.Kerning(previous, cp, fontSize) : 0.0f) + font.Advance(cp, fontSize);
            if (IsSpace(cp)) {
                if (!inSpace) {
                    runStart = here;
                    runStartWidth = x;
                }
                inSpace = true;
                x += advance;
                previous = cp;
                continue;
            }
            // Leading spaces never become a break point, because the line in front of them would
            // be empty.
            if (inSpace && sawWord) {
                breakAt = runStart;
                breakWidth = runStartWidth;
                resumeAt = here;
            }
            inSpace = false;
            // The first character is accepted even if it is too wide, so each pass moves forward.
            // With glyphs 10 wide and a limit of 35, "ab cd" overflows at c (30 + 10), giving
            // [0,2) of width 20 and then [3,5).
            if (wrap && x + advance > maxWidth && here > lineStart) {
                if (breakAt != std::string_view::npos) {
                    out.push_back({lineStart, breakAt, breakWidth, 0, 0});
                    lineStart = resumeAt;
                } else {
                    out.push_back({lineStart, here, x, 0, 0});
                    lineStart = here;
                }
                broke = true;
                break;
            }
            x += advance;
            previous = cp;
            sawWord = true;
        }
        if (!broke) {
            // Trailing spaces stay in the byte range but not in the width, so they do not shift
            // centred or right-aligned text.
            out.push_back({lineStart, end, inSpace ? runStartWidth : x, 0, 0});
            return;
        }
    }
}

std::vector<TextLine> TextLayout::Layout(const Font& font, std::string_view text, const TextLayoutSettings& settings,
                                         const Rect& rect)
{
    const float maxWidth = settings.horizontalOverflow == HorizontalWrapMode::Wrap
                               ? std::max(rect.width, 0.0f)
                               : std::numeric_limits<float>::infinity();
    std::vector<TextLine> lines = BreakLines(font, text, settings.fontSize, maxWidth);
    const float lineHeight = LineHeight(font, settings);
    if (settings.verticalOverflow == VerticalWrapMode::Truncate && lineHeight > 0.0f) {
        // A small tolerance keeps a line that fits exactly despite rounding.
        const float fit = std::floor(std::max(rect.height, 0.0f) / lineHeight + 1e-4f);
        // Lines are dropped from the end whatever the alignment: height 50 with line height 20
        // keeps the first two.
        if (float(lines.size()) > fit) lines.resize(std::size_t(fit));
    }

    const int anchor = static_cast<int>(settings.alignment);
    // Relies on the order of TextAnchor: MiddleRight is 5, so column 2 and row 1.
    const int column = anchor % 3, row = anchor / 3; // column 0 left, row 0 upper
    const float block = float(lines.size()) * lineHeight;
    float top;
    if (row == 0)
        top = rect.YMax();
    else if (row == 1)
        top = rect.Center().y + block * 0.5f;
    else
        top = rect.YMin() + block;
    // The glyph box (ascent to descent) sits centred in its line box.
    const float ascent = font.Ascent(settings.fontSize), descent = font.Descent(settings.fontSize);
    // Distance from a line's top down to its baseline, with descent negative: line height 20,
    // ascent 12 and descent -4 give 2 + 12 = 14.
    const float inset = (lineHeight - (ascent - descent)) * 0.5f + ascent;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        TextLine& line = lines[k];
        if (column == 0)
            line.x = rect.XMin();
        else if (column == 1)
            line.x = rect.Center().x - line.width * 0.5f;
        else
            line.x = rect.XMax() - line.width;
        line.baseline = top - float(k) * lineHeight - inset;
    }
    return lines;
}

} // namespace engine

// Line breaking and placement of one text in a rect, with real font metrics. Lines break at spaces; a word wider
// than the line is broken between characters; '\n' always breaks. Spaces at a break hang outside the line (they
// count neither for the line's width nor for the next line's start).
#pragma once

#include "engine/render/Rect.h"
#include "engine/ui/Font.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

enum class TextAnchor : std::uint8_t
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class HorizontalWrapMode : std::uint8_t
{
    Wrap,
    Overflow
};

enum class VerticalWrapMode : std::uint8_t
{
    Truncate, // lines that do not fit the rect's height entirely are dropped
    Overflow
};

// One laid-out line: bytes [begin, end) of the text, its width, and where it sits in the rect's local space (x of
// its left edge, y of its baseline).
struct TextLine
{
    std::size_t begin = 0, end = 0;
    float width = 0;
    float x = 0;
    float baseline = 0;
};

struct TextLayoutSettings
{
    float fontSize = 14.0f;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
};

class TextLayout
{
public:
    // Lines of text when each must fit maxWidth (no limit when maxWidth is infinite). Every line but a word's
    // broken piece holds at least one character, so this always terminates. An empty text has no lines.
    static std::vector<TextLine> BreakLines(const Font& font, std::string_view text, float fontSize, float maxWidth);
    // Breaks and places the lines in rect according to the settings.
    static std::vector<TextLine> Layout(const Font& font, std::string_view text, const TextLayoutSettings& settings,
                                        const Rect& rect);
    static float LineHeight(const Font& font, const TextLayoutSettings& settings)
    {
        return font.LineHeight(settings.fontSize) * settings.lineSpacing;
    }

private:
    static void BreakParagraph(const Font& font, std::string_view text, std::size_t begin, std::size_t end,
                               float fontSize, float maxWidth, std::vector<TextLine>& out);
};

} // namespace engine

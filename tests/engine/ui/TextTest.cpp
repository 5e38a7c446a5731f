/*
 * Checks text from the bottom up: font metrics and loading errors, UTF-8 decoding, line breaking,
 * alignment in a rect, and last the Text component that joins them. Apart from the raw metrics,
 * expected sizes are mostly taken from the same font at run time, so the tests compare one
 * measurement with another. A line is a begin and end offset into the source string, with a width,
 * an x and a baseline.
 */
#include "UiTestSupport.h"

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

#include <cmath>
#include <limits>

using namespace engine;
using uitest::UiTest;

namespace {

// As a wrap width this leaves newlines as the only reason to break.
constexpr float kNoLimit = std::numeric_limits<float>::infinity();

// The font is loaded on the first call and shared by later ones. A failed load is kept too, as a
// null pointer, so callers assert the result before using it.
std::shared_ptr<const Font> DejaVu()
{
    static std::shared_ptr<const Font> font = Font::Load(Font::kDefaultPath);
    return font;
}

TEST(Font, LoadsRealMetrics)
{
    const auto font = DejaVu();
    ASSERT_TRUE(font) << "fonts-dejavu-core must be installed";
    EXPECT_TRUE(font->HasOutlines());
    EXPECT_TRUE(font->HasGlyph(U'A'));
    // DejaVu Sans: 2048 units per em, ascender 1901, descender -483, no line gap.
    EXPECT_NEAR(font->Ascent(2048), 1901.0f, 0.5f);
    EXPECT_NEAR(font->Descent(2048), -483.0f, 0.5f);
    // The descent is negative, so the line height is 1901 - (-483) + 0 = 2384. Measuring at 2048,
    // the em size, gives the results in the font's own units.
    EXPECT_NEAR(font->LineHeight(2048), 2384.0f, 0.5f);
    // Proportional: a W is wider than an i; advances scale linearly with the size.
    EXPECT_GT(font->Advance(U'W', 20), 2.0f * font->Advance(U'i', 20));
    EXPECT_NEAR(font->Advance(U'W', 40), 2.0f * font->Advance(U'W', 20), 1e-4f);
    EXPECT_FLOAT_EQ(font->Advance(U'\n', 20), 0.0f);
}

TEST(Font, MissingOrBrokenFilesAreReported)
{
    std::string error;
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf", &error), nullptr);
    EXPECT_NE(error.find("cannot open"), std::string::npos);
    // The source name passed in has to show up in the error, since data from memory has no path to
    // report.
    EXPECT_EQ(Font::FromMemory(std::vector<unsigned char>(64, 0), "zeros", &error), nullptr);
    EXPECT_NE(error.find("zeros"), std::string::npos);
    EXPECT_EQ(Font::FromMemory({1, 2, 3}, "tiny", &error), nullptr);
}

// Each prefix must be strictly wider than the one before, so spaces have to add width and kerning
// may never cancel a whole character.
TEST(Font, MeasuredWidthGrowsWithTheString)
{
    const auto font = DejaVu();
    ASSERT_TRUE(font);
    const std::string s = "Merge the bullets, then run!";
    float previous = 0.0f;
    for (std::size_t n = 1; n <= s.size(); ++n) {
        const float w = font->MeasureWidth(std::string_view(s).substr(0, n), 24);
        EXPECT_GT(w, previous) << "prefix " << n;
        previous = w;
    }
    EXPECT_EQ(font->MeasureWidth("", 24), 0.0f);
    // Kerning is part of the measure: "AV" is narrower than its letters apart.
    EXPECT_LT(font->MeasureWidth("AV", 100), font->Advance(U'A', 100) + font->Advance(U'V', 100));
}

struct Utf8Case
{
    const char* bytes;
    std::vector<char32_t> codepoints;
};

// NextCodepoint moves i forward itself; the inner loop has no step of its own and would never end
// if a bad byte were not consumed. A bad byte costs one U+FFFD and decoding resumes at the next
// byte: in E2 28 A1 the 28 still comes out as '('.
TEST(Font, Utf8DecodingNeverStallsAndReplacesMalformedBytes)
{
    const Utf8Case cases[] = {
        {"abc", {U'a', U'b', U'c'}},
        {"\xC3\xA9", {0xE9}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\xC3", {0xFFFD}},                         // truncated
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},             // overlong
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}}, // surrogate
        {"\xFFx", {0xFFFD, U'x'}},
        {"\xE2\x28\xA1", {0xFFFD, U'(', 0xFFFD}},
    };
    for (const Utf8Case& c : cases) {
        const std::string_view s = c.bytes;
        std::vector<char32_t> out;
        for (std::size_t i = 0; i < s.size();)
            out.push_back(Font::NextCodepoint(s, i));
        EXPECT_EQ(out, c.codepoints) << c.bytes;
    }
}

// Joins the lines with '|' so that one string shows where the breaks fell; an empty line in the
// middle appears as "||".
std::string Reassembled(std::string_view text, const std::vector<TextLine>& lines)
{
    std::string out;
    for (const TextLine& l : lines) {
        if (!out.empty()) out += '|';
        out += text.substr(l.begin, l.end - l.begin);
    }
    return out;
}

TEST(TextLayout, WrapsAtSpacesWithinTheWidth)
{
    const auto font = DejaVu();
    ASSERT_TRUE(font);
    const std::string text = "Tap to merge two bullets of the same level";
    const float single = font->MeasureWidth(text, 20);
    EXPECT_EQ(TextLayout::BreakLines(*font, text, 20, kNoLimit).size(), 1u);

    std::size_t previousCount = 1;
    // The widths shrink, so the line count may only stay the same or grow.
    for (float width : {single * 0.8f, single * 0.5f, single * 0.3f}) {
        const auto lines = TextLayout::BreakLines(*font, text, 20, width);
        EXPECT_GE(lines.size(), previousCount) << width;
        previousCount = lines.size();
        std::string words;
        for (const TextLine& l : lines) {
            EXPECT_LE(l.width, width + 1e-3f);
            const std::string_view piece = std::string_view(text).substr(l.begin, l.end - l.begin);
            EXPECT_NEAR(l.width, font->MeasureWidth(piece, 20), 1e-3f);
            // The space at a break belongs to neither line. Joining the pieces with single spaces
            // must therefore give back the original text.
            EXPECT_NE(piece.front(), ' ');
            EXPECT_NE(piece.back(), ' ');
            words += (words.empty() ? "" : " ") + std::string(piece);
        }
        EXPECT_EQ(words, text) << "nothing is lost or duplicated";
    }
    EXPECT_GT(previousCount, 2u);
}

TEST(TextLayout, LongWordsBreakBetweenCharactersAndNewlinesAlwaysBreak)
{
    const auto font = DejaVu();
    ASSERT_TRUE(font);
    // The half pixel keeps rounding from pushing out the fourth M, while a fifth still does not
    // fit, so ten letters split 4, 4 and 2.
    const float w = font->MeasureWidth("MMMM", 20) + 0.5f;
    const auto lines = TextLayout::BreakLines(*font, "MMMMMMMMMM", 20, w);
    EXPECT_EQ(Reassembled("MMMMMMMMMM", lines), "MMMM|MMMM|MM");

    // Two newlines in a row keep the empty line between them, and "\r\n" counts as one break with
    // the '\r' left out of the line.
    EXPECT_EQ(Reassembled("a\n\nb\r\nc", TextLayout::BreakLines(*font, "a\n\nb\r\nc", 20, kNoLimit)), "a||b|c");
    // A width too small for any character still makes progress, one character per line.
    EXPECT_EQ(Reassembled("abc", TextLayout::BreakLines(*font, "abc", 20, 0.0f)), "a|b|c");
    EXPECT_TRUE(TextLayout::BreakLines(*font, "", 20, 10.0f).empty());
}

// The column and row are indexes into the edge arrays that the test builds for the text and for
// the rect.
struct AlignCase
{
    TextAnchor anchor;
    int column; // 0 left, 1 centre, 2 right
    int row;    // 0 upper, 1 middle, 2 lower
};

TEST(TextLayout, AlignmentPlacesTheBlockInTheRect)
{
    const auto font = DejaVu();
    ASSERT_TRUE(font);
    const Rect rect{-100, -50, 200, 100};
    const AlignCase cases[] = {
        {TextAnchor::UpperLeft, 0, 0},  {TextAnchor::UpperCenter, 1, 0},  {TextAnchor::UpperRight, 2, 0},
        {TextAnchor::MiddleLeft, 0, 1}, {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
        {TextAnchor::LowerLeft, 0, 2},  {TextAnchor::LowerCenter, 1, 2},  {TextAnchor::LowerRight, 2, 2},
    };
    for (const AlignCase& c : cases) {
        TextLayoutSettings s;
        s.fontSize = 20;
        s.alignment = c.anchor;
        const auto lines = TextLayout::Layout(*font, "Hi\nthere", s, rect);
        ASSERT_EQ(lines.size(), 2u);
        const float lh = TextLayout::LineHeight(*font, s);
        // With y up, the block reaches from the first baseline plus the ascent down to the last
        // baseline plus the negative descent.
        const float top = lines[0].baseline + font->Ascent(20);
        const float bottom = lines[1].baseline + font->Descent(20);
        EXPECT_NEAR(lines[0].baseline - lines[1].baseline, lh, 1e-3f);
        // The edge (or centre) named by the anchor lines up with the rect's.
        const float rowEdge[] = {top, (top + bottom) * 0.5f, bottom};
        const float rectRowEdge[] = {rect.YMax(), rect.Center().y, rect.YMin()};
        EXPECT_NEAR(rowEdge[c.row], rectRowEdge[c.row], 1e-3f) << int(c.anchor);
        // Columns are checked for each line, since "Hi" and "there" differ in width and each is
        // aligned on its own.
        for (const TextLine& l : lines) {
            const float columnEdge[] = {l.x, l.x + l.width * 0.5f, l.x + l.width};
            const float rectColumnEdge[] = {rect.XMin(), rect.Center().x, rect.XMax()};
            EXPECT_NEAR(columnEdge[c.column], rectColumnEdge[c.column], 1e-3f) << int(c.anchor);
        }
    }
}

// The fields are changed directly between calls with no refresh step, so the measurements and
// Lines() must notice a new text, font size, overflow mode or rect by themselves.
TEST_F(UiTest, TextComponentMeasuresWrapsAndTruncates)
{
    Canvas& canvas = MakeCanvas("canvas");
    RectTransform& rt = MakeRect("label", canvas, {0, 0}, {120, 200});
    Text& text = rt.GetGameObject().AddComponent<Text>();
    text.fontSize = 20;
    text.text = "Fire Rate";
    const float short1 = text.PreferredWidth();
    text.text = "Fire Rate +5";
    const float long20 = text.PreferredWidth();
    EXPECT_GT(long20, short1);
    EXPECT_FLOAT_EQ(long20, text.MeasureWidth(text.text));
    text.fontSize = 40;
    EXPECT_NEAR(text.PreferredWidth(), 2.0f * long20, 1e-3f);

    text.fontSize = 20;
    text.text = "Upgrade your weapon to shoot faster and further";
    const float lineHeight = text.GetFont()->LineHeight(20);
    // Guards the wrapping checks below, which would mean nothing if the text fitted on one line.
    ASSERT_GT(text.PreferredWidth(), 120.0f);
    const std::size_t wrapped = text.Lines().size();
    EXPECT_GT(wrapped, 2u);
    EXPECT_NEAR(text.PreferredHeight(), float(wrapped) * lineHeight, 1e-3f);
    for (const TextLine& l : text.Lines()) {
        EXPECT_LE(l.width, 120.0f + 1e-3f);
        EXPECT_GE(l.x, rt.Rect().XMin() - 1e-3f);
    }

    // A wider rect needs fewer lines; the cached layout follows the rect.
    rt.SetSizeDelta({400, 200});
    EXPECT_LT(text.Lines().size(), wrapped);

    // Room for two and a half lines shows only the two that fit whole.
    rt.SetSizeDelta({120, lineHeight * 2.5f});
    text.verticalOverflow = VerticalWrapMode::Truncate;
    EXPECT_EQ(text.Lines().size(), 2u);
    // Without wrapping the text is a single line, however far it runs past the rect, so LineText
    // returns the full string.
    text.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(text.Lines().size(), 1u);
    EXPECT_EQ(text.LineText(text.Lines()[0]), text.text);
}

} // namespace

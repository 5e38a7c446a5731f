// The bounds every JSON text is read within, and the one-line messages of text that is refused.
#include "engine/json/JsonDocument.h"
#include "engine/json/JsonUtility.h"
#include "engine/json/JsonWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using engine::JsonDocument;
using engine::JsonLimits;
using engine::JsonResult;

namespace {

// Puts nothing between the innermost pair. That is valid for arrays, but with an opener such as
// {"a": the last member has no value, so such text suits only cases that are refused for depth
// first.
std::string Nested(std::size_t depth, const char* open = "[", const char* close = "]")
{
    std::string text;
    for (std::size_t i = 0; i < depth; ++i)
        text += open;
    for (std::size_t i = 0; i < depth; ++i)
        text += close;
    return text;
}

// No control characters and well-formed UTF-8 (what the parser echoes may have been neither).
bool IsOneCleanLine(const std::string& message)
{
    for (std::size_t i = 0; i < message.size(); ++i) {
        const auto c = static_cast<unsigned char>(message[i]);
        if (c < 0x20 || c == 0x7F) return false;
        if (c < 0x80) continue;
        // The lead byte gives the sequence length. Stray continuation bytes (0x80 to 0xBF) and the
        // overlong leads 0xC0 and 0xC1 fall through to 0 and are rejected.
        const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
        // Leads above 0xF4 would encode past the end of Unicode. The length test must come before
        // the loop below, which reads up to i + length - 1.
        if (length == 0 || c > 0xF4 || i + length > message.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(message[i + k]) & 0xC0) != 0x80) return false;
        // Skips the continuation bytes just checked; the loop's own increment steps over the last
        // one.
        i += length - 1;
    }
    return true;
}

struct LimitCase
{
    const char* name;
    std::string text;
    bool accepted;
    const char* errorPart; // when refused
};

// The test framework finds this by argument lookup and prints the short name in place of the whole
// struct, whose text can run to a megabyte.
void PrintTo(const LimitCase& c, std::ostream* os)
{
    *os << c.name;
}

class JsonLimitsTable : public testing::TestWithParam<LimitCase>
{};

TEST_P(JsonLimitsTable, AreCheckedBeforeAnyTreeIsBuilt)
{
    JsonDocument document;
    const JsonResult result = document.Parse(GetParam().text);
    if (GetParam().accepted) {
        EXPECT_TRUE(result) << result.Error();
        EXPECT_TRUE(document.Root());
        return;
    }
    ASSERT_FALSE(result);
    // A refused text must leave the document without a root.
    EXPECT_FALSE(document.Root());
    EXPECT_EQ(result.Error().rfind("malformed JSON: ", 0), 0u) << result.Error();
    EXPECT_NE(result.Error().find(GetParam().errorPart), std::string::npos) << result.Error();
    // The bound must hold even when the offending token is huge, as with the number of 60000
    // digits.
    EXPECT_LT(result.Error().size(), 300u);
    EXPECT_TRUE(IsOneCleanLine(result.Error())) << result.Error();
}

// Exactly at the limit, so it is accepted as it stands and refused with one more byte.
const std::string kLongString(JsonLimits::MaxStringBytes, 'a');

// The expected columns point at the bracket that goes too deep. In DeepOnALaterLine the object is
// level 1, so the 64th bracket opens level 65; after two spaces of indent it stands in column 66.
// BracketsInStringsDoNotCount has an escaped quote, which must not end the string, or the braces
// after it would be counted.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonLimitsTable,
    testing::Values(
        LimitCase{"Arrays64Deep", Nested(64), true, ""},
        LimitCase{"Arrays65Deep", Nested(65), false, "line 1, column 65: nested deeper than 64 levels"},
        LimitCase{"Objects65Deep", Nested(65, "{\"a\":", "}"), false, "nested deeper than 64 levels"},
        LimitCase{"Arrays100000Deep", Nested(100000), false, "nested deeper than 64 levels"},
        LimitCase{"Unclosed100000Deep", std::string(100000, '['), false, "nested deeper than 64 levels"},
        LimitCase{"DeepOnALaterLine", "{\"a\":\n  " + Nested(70) + "}", false, "line 2, column 66"},
        LimitCase{"BracketsInStringsDoNotCount", "[\"" + std::string(100, '[') + "\\\"{{{\"]", true, ""},
        LimitCase{"LongestString", "[\"" + kLongString + "\"]", true, ""},
        LimitCase{"StringOneByteLonger", "[\"" + kLongString + "a\"]", false, "a string of more than 65536 bytes"},
        LimitCase{"LongMemberName", "{\"" + kLongString + "a\":1}", false, "a string of more than 65536 bytes"},
        LimitCase{"UnclosedLongString", "[\"" + kLongString + "a", false, "a string of more than 65536 bytes"},
        LimitCase{"RecordOverItsSize", "[" + std::string(JsonLimits::MaxRecordBytes, ' ') + "]", false,
                  "bytes, over the limit of 1048576"},
        // What the parser echoes is quoted, escaped and cut.
        LimitCase{"HugeNumberIsCut", "[" + std::string(60000, '9') + "]", false, "... (60000 bytes)"},
        LimitCase{"InvalidBytesAreEscaped", "[\"\xFF\xFE\"]", false, "ill-formed UTF-8"},
        LimitCase{"ControlCharacterIsEscaped", "[\"a\nb\"]", false, "U+000A (LF) must be escaped"},
        LimitCase{"BadLiteral", "[tru\xC3]", false, "invalid literal"}));

TEST(JsonLimits, EachReaderHasItsOwnTextSize)
{
    // With its brackets this is 65538 bytes, two over the script line limit but far below the
    // record limit, so the same text passes one reader and fails the other.
    const std::string text = "[" + std::string(JsonLimits::MaxScriptLineBytes, ' ') + "]";
    JsonDocument document;
    EXPECT_TRUE(document.Parse(text, JsonLimits::Record()));
    const JsonResult line = document.Parse(text, JsonLimits::ScriptLine());
    ASSERT_FALSE(line);
    EXPECT_NE(line.Error().find("over the limit of 65536"), std::string::npos) << line.Error();
    EXPECT_TRUE(document.Parse("[" + std::string(JsonLimits::MaxRecordBytes, ' ') + "]", JsonLimits::DataFile()));
}

TEST(JsonLimits, QuotedValuesAreEscapedAndCutAtEightyCharacters)
{
    using engine::JsonWriter;
    EXPECT_EQ(JsonWriter::QuoteForMessage("fly"), "\"fly\"");
    EXPECT_EQ(JsonWriter::QuoteForMessage("a\"b\n\x01\x7F"), "\"a\\\"b\\n\\u0001\\u007f\"");
    // A byte that is not valid UTF-8 is replaced by U+FFFD, so the message itself stays well
    // formed.
    EXPECT_EQ(JsonWriter::QuoteForMessage("\xFF"), "\"\xEF\xBF\xBD\"");
    EXPECT_EQ(JsonWriter::QuoteForMessage(std::string(80, 'x')), "\"" + std::string(80, 'x') + "\"");
    // The byte count is that of the whole value and stands outside the closing quote, so it cannot
    // be taken for part of the text.
    EXPECT_EQ(JsonWriter::QuoteForMessage(std::string(2000000, 'x')),
              "\"" + std::string(80, 'x') + "\"... (2000000 bytes)");
    // Characters, not bytes: eighty two-byte characters are kept whole.
    std::string accents;
    // Eighty-one characters of two bytes each make 162 bytes. The cut keeps 80 of them, which is
    // the first 160 bytes, and never splits a pair.
    for (int i = 0; i < 81; ++i)
        accents += "\xC3\xA9";
    EXPECT_EQ(JsonWriter::QuoteForMessage(accents), "\"" + accents.substr(0, 160) + "\"... (162 bytes)");
}

class TextFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // directory, which TearDown deletes with all its contents.
        _dir = std::filesystem::temp_directory_path() / ("mr-json-limits-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }
    std::filesystem::path Write(const char* name, const std::string& text)
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a caller opens the file. Binary mode keeps the size exactly that of the text,
        // which the size limit case relies on.
        std::ofstream(_dir / name, std::ios::binary) << text;
        return _dir / name;
    }
    std::filesystem::path _dir;
};

struct Level
{
    std::string Name;
    // Ties the JSON member "Name" to the field. As a template it accepts whatever visitor type it
    // is handed.
    template <class V> void Fields(V& v) { v("Name", Name); }
};

TEST_F(TextFiles, ADataFileIsARegularFileWithinItsSize)
{
    // The starting value shows whether a failed read has touched the target. It is checked after
    // each case, including the one with valid JSON but the wrong type.
    Level level{"keep"};
    // In the deep case {"Name": takes 8 characters and is level 1, so the 64th bracket opens level
    // 65 in column 8 + 64 = 72.
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {_dir / "missing.json", ": cannot be read"},
        {_dir, ": is a directory, not a file"},
        {Write("big.json", std::string(JsonLimits::MaxDataFileBytes + 1, ' ')), " bytes, over the limit of 4194304"},
        {Write("deep.json", "{\"Name\":" + Nested(100000) + "}"),
         ": malformed JSON: line 1, column 72: nested deeper than 64 levels"},
        {Write("bad.json", "{\"Name\":7}"), ": 'Name': expected a string, got a number"},
    };
    for (const auto& [file, errorPart] : cases) {
        const JsonResult result = engine::JsonUtility::FromJsonFile(file, level);
        ASSERT_FALSE(result) << file;
        // The message must begin with the file's path, so the reader knows which file was refused.
        EXPECT_EQ(result.Error().rfind(file.string(), 0), 0u) << result.Error();
        EXPECT_NE(result.Error().find(errorPart), std::string::npos) << result.Error();
        EXPECT_EQ(level.Name, "keep");
    }
    ASSERT_TRUE(engine::JsonUtility::FromJsonFile(Write("good.json", "{\"Name\":\"Runner_1\"}"), level));
    EXPECT_EQ(level.Name, "Runner_1");
}

} // namespace

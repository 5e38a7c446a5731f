/*
 * Checks the layers beneath record reading: text output, parsing into nodes, and the map that
 * keeps insertion order. Strings from the writer are fed back through the parser, so the two are
 * tested against each other as well as against fixed texts. Nodes are reached from the root of the
 * document that parsed them, and a failed parse leaves that root empty.
 */
#include "engine/json/JsonWriter.h"
#include "engine/json/JsonDocument.h"
#include "engine/json/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Quoted(std::string_view value)
{
    engine::JsonWriter w;
    w.String(value);
    return w.TakeText();
}

} // namespace

TEST(JsonWriter, SeparatesMembersAndElements)
{
    // No call here asks for a comma: the writer has to place them itself, also after empty
    // containers, and must put none after a key or an opening bracket.
    engine::JsonWriter w;
    w.BeginObject();
    w.Key("a");
    w.Int(1);
    w.Key("b");
    w.BeginArray();
    w.Int(1);
    w.BeginObject();
    w.EndObject();
    w.BeginArray();
    w.EndArray();
    w.Null();
    w.EndArray();
    w.Key("c");
    w.Bool(false);
    w.EndObject();
    EXPECT_EQ(w.Text(), R"({"a":1,"b":[1,{},[],null],"c":false})");
}

TEST(JsonWriter, EscapesStringsAndKeepsThemWellFormed)
{
    struct Case
    {
        std::string in;
        std::string out;
    };
    // In these cases broken UTF-8 is replaced byte by byte with U+FFFD (EF BF BD), so the
    // surrogate ED A0 80 gives three replacements, not one. Valid multi-byte characters and the
    // slash pass through unescaped. The explicit length 4 keeps the zero byte from ending its
    // string early.
    const Case cases[] = {
        {"plain", R"("plain")"},
        {"q\"b\\s/", R"("q\"b\\s/")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("\x01\x1f\x00z", 4), R"("\u0001\u001f\u0000z")"},
        {"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "\"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\""},
        {"a\xFFz", "\"a\xEF\xBF\xBDz\""},                                             // stray byte
        {"\xC3", "\"\xEF\xBF\xBD\""},                                                 // truncated sequence
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                                 // overlong '/'
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},                 // UTF-8 encoded surrogate
        {"\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""}, // above U+10FFFF
    };
    for (const Case& c : cases) {
        const std::string text = Quoted(c.in);
        EXPECT_EQ(text, c.out);
        engine::JsonDocument document;
        EXPECT_TRUE(document.Parse(text)) << text;
    }
}

TEST(JsonWriter, EscapedStringsReadBackUnchanged)
{
    const std::string value = std::string("k\"\\\n\x7f\xC3\xA9\x02", 8);
    engine::JsonDocument document;
    ASSERT_TRUE(document.Parse(Quoted(value)));
    EXPECT_EQ(document.Root().AsString(), value);
}

TEST(JsonDocument, NodesKeepTheTextsMemberOrder)
{
    engine::JsonDocument document;
    ASSERT_TRUE(document.Parse(R"({"z":1,"a":[true,2.5,"s"],"m":null})"));
    const engine::JsonNode root = document.Root();
    ASSERT_EQ(root.Size(), 3u);
    EXPECT_EQ(root.KeyAt(0), "z");
    EXPECT_EQ(root.KeyAt(1), "a");
    EXPECT_EQ(root.KeyAt(2), "m");
    EXPECT_EQ(root.ValueAt(2).Type(), engine::JsonType::Null);
    EXPECT_TRUE(root.ValueAt(2)); // present, though null
    EXPECT_FALSE(root.Find("missing"));
    const engine::JsonNode array = root.Find("a");
    EXPECT_TRUE(array.At(0).AsBool());
    EXPECT_EQ(array.At(1).AsDouble(), 2.5);
    EXPECT_FALSE(array.At(1).IsIntegral());
    EXPECT_EQ(array.At(2).AsString(), "s");
    // An index past the end gives an empty node, not an error.
    EXPECT_FALSE(array.At(3));
    // Accessors of the wrong kind are neutral.
    EXPECT_EQ(array.At(2).AsDouble(), 0.0);
    EXPECT_EQ(array.Size(), 3u);
    EXPECT_EQ(array.At(0).Size(), 0u);
}

TEST(JsonDocument, AFailedParseLeavesTheDocumentEmpty)
{
    engine::JsonDocument document;
    // Fills the document first, so the empty root below shows that the failed parse removed the
    // old content.
    ASSERT_TRUE(document.Parse("[1]"));
    const engine::JsonResult result = document.Parse("[1,");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.Error().rfind("malformed JSON: ", 0), 0u) << result.Error();
    EXPECT_FALSE(document.Root());
}

TEST(OrderedMap, EnumeratesInFirstInsertionOrder)
{
    // The second 3 changes the value to "C" but leaves the key in first place. With 2 and 0
    // appended and 1 removed, the order becomes 3, 2, 0.
    engine::OrderedMap<int, std::string> map{{3, "c"}, {1, "a"}, {3, "C"}};
    map.Set(2, "b");
    EXPECT_FALSE(map.TryAdd(1, "x"));
    map[0] = "zero";
    ASSERT_TRUE(map.Remove(1));
    EXPECT_FALSE(map.Remove(1));
    std::vector<std::pair<int, std::string>> seen(map.begin(), map.end());
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{{3, "C"}, {2, "b"}, {0, "zero"}}));
    // The index follows the removal.
    EXPECT_EQ(map.At(2), "b");
    EXPECT_EQ(map.At(0), "zero");
    EXPECT_EQ(map.Find(1), nullptr);
    EXPECT_THROW(map.At(1), std::out_of_range);
    map.Set(1, "again");
    // A removed key loses its place: 1 returns at the end, at position 3, not at its former
    // position 1.
    EXPECT_EQ(map.EntryAt(3).first, 1);
    map.Clear();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_FALSE(map.Contains(3));
}

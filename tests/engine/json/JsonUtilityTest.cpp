/*
 * Exercises JSON writing and reading of records and bare values, with exact expected texts and
 * error messages. Each record type lists its members once, in a Fields template, and ToJson,
 * FromJson and FromJsonOverwrite work from that list. Failed reads are held to an all-or-nothing
 * rule: tests compare the target before and after, and it must not have changed. Expected texts
 * depend on the order of the Fields calls and on default values, so a change to a record reaches
 * the strings that use it.
 */
#include "engine/json/JsonUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using engine::JsonUtility;

namespace {

// Enum values travel as numbers, so Merge appears as 3. The one-byte underlying type also sets the
// accepted range of enum map keys: "256" is refused with 0..255 in the message, and a wider type
// would change that text.
enum class SequenceType : std::uint8_t
{
    Invalid = 0,
    Move = 1,
    Swerve = 2,
    Merge = 3
};

struct Step
{
    int Id = 0;
    bool IsCompleted = false;
    int ActiveStepIndex = 0;
    template <class V> void Fields(V& v)
    {
        v("Id", Id);
        v("IsCompleted", IsCompleted);
        v("ActiveStepIndex", ActiveStepIndex);
    }
};

struct Sequence
{
    SequenceType Id = SequenceType::Invalid;
    bool IsCompleted = false;
    // The default of -1 differs from a zeroed int, so a test can tell that an absent member kept
    // its constructor value.
    int ActiveStepIndex = -1;
    template <class V> void Fields(V& v)
    {
        v("Id", Id);
        v("IsCompleted", IsCompleted);
        v("ActiveStepIndex", ActiveStepIndex);
    }
};

struct Progress
{
    std::vector<Sequence> Sequences;
    template <class V> void Fields(V& v) { v("Sequences", Sequences); }
};

struct Board
{
    std::map<int, int> ItemLevelsInSlots;
    template <class V> void Fields(V& v) { v("ItemLevelsInSlots", ItemLevelsInSlots); }
};

struct OrderedBoard
{
    // Same member name as in Board, so the same text reads into either, but this container writes
    // keys in the order they were first set instead of sorting them.
    engine::OrderedMap<int, int> ItemLevelsInSlots;
    template <class V> void Fields(V& v) { v("ItemLevelsInSlots", ItemLevelsInSlots); }
};

// One record with many kinds of member. Names and order reach the writer through the Fields calls
// alone, and WritesEveryKindOfMember spells out that order, so a new member needs its place there
// too.
struct Everything
{
    std::int8_t I8 = 0;
    std::uint8_t U8 = 0;
    std::int64_t I64 = 0;
    std::uint64_t U64 = 0;
    float F = 0;
    double D = 0;
    std::string S;
    std::vector<std::vector<int>> Grid;
    std::optional<int> Maybe;
    std::shared_ptr<Step> Shared;
    Step Nested;
    std::map<std::string, int> Named;
    std::map<SequenceType, bool> ByType;
    template <class V> void Fields(V& v)
    {
        v("I8", I8);
        v("U8", U8);
        v("I64", I64);
        v("U64", U64);
        v("F", F);
        v("D", D);
        v("S", S);
        v("Grid", Grid);
        v("Maybe", Maybe);
        v("Shared", Shared);
        v("Nested", Nested);
        v("Named", Named);
        v("ByType", ByType);
    }
};

class Private
{
public:
    int Visible() const { return _hidden; }

private:
    // Fields is private, so JsonAccess needs this friendship to call it. The JSON name is the
    // string handed to v: the text says hidden, not _hidden.
    friend struct engine::JsonAccess;
    int _hidden = 4;
    template <class V> void Fields(V& v) { v("hidden", _hidden); }
};

// A type with its own form: writes "x:y", and counts how often reading changed it.
struct Pair
{
    int x = 0, y = 0;
    int applied = 0;
    void WriteJson(engine::JsonWriter& w) const { w.String(std::to_string(x) + ":" + std::to_string(y)); }
    // May run without applying: the reader then wants just a verdict, and an error elsewhere in
    // the text must still leave x and y alone. So the checks come first and the changes sit under
    // IsApplying. For "7:8" the colon is at index 1, which gives 7 from the part before it and 8
    // from index 2 on.
    bool ReadJson(engine::JsonReader& r, engine::JsonNode node)
    {
        if (node.Type() != engine::JsonType::String) return r.FailType("a string \"x:y\"", node);
        const std::string text(node.AsString());
        const auto colon = text.find(':');
        if (colon == std::string::npos) return r.Fail("expected \"x:y\"");
        if (r.IsApplying()) {
            x = std::stoi(text.substr(0, colon));
            y = std::stoi(text.substr(colon + 1));
            ++applied;
        }
        return true;
    }
};

struct Holder
{
    Pair First;
    int After = 0;
    template <class V> void Fields(V& v)
    {
        v("First", First);
        v("After", After);
    }
};

struct Tree
{
    // A vector of the enclosing type, still incomplete here, is allowed since C++17. It lets the
    // text decide how deep the record goes.
    std::vector<Tree> Children;
    template <class V> void Fields(V& v) { v("Children", Children); }
};

// Sits in the same unnamed namespace as Step so that argument-dependent lookup finds it from
// inside EXPECT_EQ.
bool operator==(const Step& a, const Step& b)
{
    return a.Id == b.Id && a.IsCompleted == b.IsCompleted && a.ActiveStepIndex == b.ActiveStepIndex;
}

} // namespace

TEST(JsonUtility, WritesFieldsInDeclarationOrderCompactly)
{
    EXPECT_EQ(JsonUtility::ToJson(Step{9, true, 0}), R"({"Id":9,"IsCompleted":true,"ActiveStepIndex":0})");
}

TEST(JsonUtility, WritesTheTutorialRecordForms)
{
    Progress progress;
    EXPECT_EQ(JsonUtility::ToJson(progress), R"({"Sequences":[]})");
    progress.Sequences.push_back({SequenceType::Merge, false, 1});
    EXPECT_EQ(JsonUtility::ToJson(progress), R"({"Sequences":[{"Id":3,"IsCompleted":false,"ActiveStepIndex":1}]})");
}

TEST(JsonUtility, WritesIntegerKeyedMapsAsObjectsWithDecimalKeys)
{
    Board board;
    board.ItemLevelsInSlots = {{0, 1}, {1, 1}, {2, 1}};
    EXPECT_EQ(JsonUtility::ToJson(board), R"({"ItemLevelsInSlots":{"0":1,"1":1,"2":1}})");

    OrderedBoard ordered;
    // Keys go in as 7, -3, 0 and must come out that way; a sorted map would write -3, 0, 7.
    ordered.ItemLevelsInSlots.Set(7, 2);
    ordered.ItemLevelsInSlots.Set(-3, 1);
    ordered.ItemLevelsInSlots.Set(0, 5);
    EXPECT_EQ(JsonUtility::ToJson(ordered), R"({"ItemLevelsInSlots":{"7":2,"-3":1,"0":5}})");
}

TEST(JsonUtility, WritesEveryKindOfMember)
{
    Everything e;
    e.I8 = -128;
    e.U8 = 255;
    // The limits show that 64-bit integers are written digit for digit: 18446744073709551615 has
    // no exact double, so a detour through floating point would alter it.
    e.I64 = std::numeric_limits<std::int64_t>::min();
    e.U64 = std::numeric_limits<std::uint64_t>::max();
    e.F = 0.1f;
    e.D = 0.1;
    e.S = "a\"b\\c\n";
    e.Grid = {{1, 2}, {}};
    e.Shared = std::make_shared<Step>(Step{1, false, 2});
    // Given as b then a, written as a then b, because std::map sorts its keys. Maybe is left unset
    // and so is written as null.
    e.Named = {{"b", 2}, {"a", 1}};
    e.ByType = {{SequenceType::Swerve, true}};
    EXPECT_EQ(JsonUtility::ToJson(e), R"({"I8":-128,"U8":255,"I64":-9223372036854775808,"U64":18446744073709551615,)"
                                      R"("F":0.1,"D":0.1,"S":"a\"b\\c\n","Grid":[[1,2],[]],"Maybe":null,)"
                                      R"("Shared":{"Id":1,"IsCompleted":false,"ActiveStepIndex":2},)"
                                      R"("Nested":{"Id":0,"IsCompleted":false,"ActiveStepIndex":0},)"
                                      R"("Named":{"a":1,"b":2},"ByType":{"2":true}})");
}

TEST(JsonUtility, WritesFloatsInShortestRoundTripForm)
{
    struct Case
    {
        float value;
        const char* text;
    };
    // The float's own precision decides the digits: 0.1f must give 0.1, not the
    // 0.10000000149011612 that widening to double would show. Negative zero keeps its sign, and
    // infinity and NaN, for which JSON has no number form, become quoted words.
    const Case cases[] = {
        {0.1f, "0.1"},
        {25.0f, "25"},
        {12.5f, "12.5"},
        {1e20f, "1e+20"},
        {-0.0f, "-0.0"},
        {1.0f / 3.0f, "0.33333334"},
        {3.4028235e38f, "3.4028235e+38"},
        {std::numeric_limits<float>::infinity(), R"("Infinity")"},
        {std::nanf(""), R"("NaN")"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonUtility::ToJson(c.value), c.text) << c.text;
}

TEST(JsonUtility, FloatsAndDoublesRoundTripExactly)
{
    // Values at the edges of the type. 16777217 is 2^24 + 1, which a float cannot hold, so the
    // value tested is already rounded to 16777216.
    const float floats[] = {0.1f,
                            1.0f / 3.0f,
                            8.900001f,
                            -0.0f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::min(),
                            16777217.0f,
                            123456790000.0f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (float f : floats) {
        const float back = JsonUtility::FromJson<float>(JsonUtility::ToJson(f));
        EXPECT_EQ(back, f) << JsonUtility::ToJson(f);
        // 0.0 and -0.0 compare equal, so the check above would not notice a lost sign.
        EXPECT_EQ(std::signbit(back), std::signbit(f)) << JsonUtility::ToJson(f);
    }
    EXPECT_TRUE(std::isnan(JsonUtility::FromJson<float>(JsonUtility::ToJson(std::nanf("")))));

    const double doubles[] = {
        0.1,     1.0 / 3.0,         std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
        -1e-300, 9007199254740993.0};
    for (double d : doubles)
        EXPECT_EQ(JsonUtility::FromJson<double>(JsonUtility::ToJson(d)), d);
}

TEST(JsonUtility, RecordsRoundTrip)
{
    Everything e;
    e.I8 = -5;
    e.U8 = 200;
    e.I64 = std::numeric_limits<std::int64_t>::max();
    e.U64 = 1ull << 63;
    e.F = -2.5e-7f;
    e.D = 1e300;
    // The space after \x84 is needed: without it the a of "and" would be taken as one more hex
    // digit of the escape. The control character \x01 may not stand raw in JSON, so it tests
    // escaping in both directions.
    e.S = "snow \xE2\x9D\x84 and \x01 tab\t";
    e.Grid = {{3}, {4, 5}};
    e.Maybe = 0;
    e.Shared = std::make_shared<Step>(Step{8, true, -1});
    e.Nested = {2, true, 3};
    e.Named = {{"", 1}, {"x y", 2}};
    e.ByType = {{SequenceType::Invalid, false}, {SequenceType::Merge, true}};

    const std::string text = JsonUtility::ToJson(e);
    const Everything back = JsonUtility::FromJson<Everything>(text);
    EXPECT_EQ(JsonUtility::ToJson(back), text);
    EXPECT_EQ(back.S, e.S);
    ASSERT_TRUE(back.Shared);
    EXPECT_EQ(*back.Shared, *e.Shared);
    EXPECT_EQ(back.Maybe, std::optional<int>(0));
}

TEST(JsonUtility, ReadingIgnoresUnknownMembersAndKeepsAbsentOnes)
{
    Step step{5, true, 7};
    // Unknown is skipped together with the array and object inside it. Id and IsCompleted are
    // absent from the text and keep 5 and true.
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(R"({"Unknown":[1,{"a":null}],"ActiveStepIndex":2})", step));
    EXPECT_EQ(step, (Step{5, true, 2}));

    ASSERT_TRUE(JsonUtility::FromJsonOverwrite("{}", step));
    EXPECT_EQ(step, (Step{5, true, 2}));
}

TEST(JsonUtility, ReadsTheTutorialRecord)
{
    const auto progress =
        JsonUtility::FromJson<Progress>(R"({"Sequences":[{"Id":3,"IsCompleted":false,"ActiveStepIndex":1},{"Id":1}]})");
    ASSERT_EQ(progress.Sequences.size(), 2u);
    EXPECT_EQ(progress.Sequences[0].Id, SequenceType::Merge);
    EXPECT_EQ(progress.Sequences[0].ActiveStepIndex, 1);
    // A new element starts from its constructor values.
    EXPECT_EQ(progress.Sequences[1].Id, SequenceType::Move);
    EXPECT_EQ(progress.Sequences[1].ActiveStepIndex, -1);
}

TEST(JsonUtility, ReadsMapsWithExactlyTheMembersOfTheText)
{
    Board board;
    board.ItemLevelsInSlots = {{0, 1}, {1, 1}, {2, 1}};
    // A map is replaced, not merged: keys 0 and 1 are absent from the text and vanish, unlike
    // absent members of a record, which keep their values.
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(R"({"ItemLevelsInSlots":{"2":4,"-7":1}})", board));
    EXPECT_EQ(board.ItemLevelsInSlots, (std::map<int, int>{{-7, 1}, {2, 4}}));

    OrderedBoard ordered;
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(R"({"ItemLevelsInSlots":{"9":1,"3":2,"9":5}})", ordered));
    // Text order is kept; a repeated key keeps its first place and its last value.
    EXPECT_EQ(JsonUtility::ToJson(ordered), R"({"ItemLevelsInSlots":{"9":5,"3":2}})");
}

TEST(JsonUtility, AcceptsIntegralNumbersInAnySpelling)
{
    Step step;
    // What counts is the value, not the spelling: 2.0 and 1e2 are whole numbers and give 2 and
    // 100, while 1.5 is refused in the error table below.
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(R"({"Id":2.0,"ActiveStepIndex":1e2})", step));
    EXPECT_EQ(step.Id, 2);
    EXPECT_EQ(step.ActiveStepIndex, 100);
}

struct BadText
{
    const char* name;
    const char* text;
    const char* error; // expected message
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name with it
// instead of its own dump of the struct.
void PrintTo(const BadText& c, std::ostream* os)
{
    *os << c.name;
}

class JsonUtilityErrors : public testing::TestWithParam<BadText>
{};

// Starts from non-default values so that a partial write would show. In FloatFromBool the S is
// valid and stands before the bad F, yet S must still be "keep" afterwards; a reader that applied
// members as it went would break this.
TEST_P(JsonUtilityErrors, ReportTheMemberAndChangeNothing)
{
    Everything e;
    e.I8 = 1;
    e.F = 2.0f;
    e.S = "keep";
    e.Grid = {{1}};
    e.Nested = {3, true, 4};
    e.Named = {{"k", 1}};
    const std::string before = JsonUtility::ToJson(e);

    const engine::JsonResult result = JsonUtility::FromJsonOverwrite(GetParam().text, e);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.Error(), std::string(GetParam().error));
    EXPECT_EQ(result.Error().find('\n'), std::string::npos);
    EXPECT_EQ(JsonUtility::ToJson(e), before);
}

// Messages carry the path to the bad value: indexes for arrays, so the "x" in [[1],[2,"x"]] is
// Grid[1][1], dots for nested records, quoted keys for maps. The out-of-range integers sit one
// step past a limit, such as 128 for int8_t. GoogleTest numbers the cases by position, so
// inserting one renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonUtilityErrors,
    testing::Values(
        BadText{"I8FromString", R"({"I8":"1"})", "'I8': expected an integer, got a string"},
        BadText{"I8TooBig", R"({"I8":128})", "'I8': integer out of range -128..127"},
        BadText{"U8Negative", R"({"U8":-1})", "'U8': integer out of range 0..255"},
        BadText{"I64TooBig", R"({"I64":9223372036854775808})",
                "'I64': integer out of range -9223372036854775808..9223372036854775807"},
        BadText{"I8Fractional", R"({"I8":1.5})", "'I8': expected an integer, got a fractional number"},
        BadText{"I8Null", R"({"I8":null})", "'I8': expected an integer, got null"},
        BadText{"FloatFromBool", R"({"S":"new","F":true})", "'F': expected a number, got a boolean"},
        BadText{"FloatFromText", R"({"F":"fast"})", "'F': expected a number, got a string"},
        BadText{"FloatTooBig", R"({"F":1e39})", "'F': number out of range for a 32-bit float"},
        BadText{"StringFromNumber", R"({"S":5})", "'S': expected a string, got a number"},
        BadText{"GridElement", R"({"Grid":[[1],[2,"x"]]})", "'Grid[1][1]': expected an integer, got a string"},
        BadText{"GridNotArray", R"({"Grid":{}})", "'Grid': expected an array, got an object"},
        BadText{"NestedBool", R"({"Nested":{"Id":1,"IsCompleted":0}})",
                "'Nested.IsCompleted': expected a boolean, got a number"},
        BadText{"NestedNotObject", R"({"Nested":[]})", "'Nested': expected an object, got an array"},
        BadText{"SharedMember", R"({"Shared":{"Id":[]}})", "'Shared.Id': expected an integer, got an array"},
        BadText{"NamedValue", R"({"Named":{"a":1,"b":"2"}})", R"('Named["b"]': expected an integer, got a string)"},
        BadText{"EnumKeyNotNumber", R"({"ByType":{"x":true}})",
                R"('ByType["x"]': key is not a decimal integer in 0..255)"},
        BadText{"EnumKeyTooBig", R"({"ByType":{"256":true}})",
                R"('ByType["256"]': key is not a decimal integer in 0..255)"},
        BadText{"TopLevelArray", R"([1,2])", "top level: expected an object, got an array"},
        BadText{"TopLevelString", R"("text")", "top level: expected an object, got a string"}));

TEST(JsonUtility, MalformedTextIsReportedOnOneLineAndChangesNothing)
{
    // The reasons range from an empty text to a leading zero, a byte that is not UTF-8 and single
    // quotes. In [1e400] the array would also be the wrong type for a Step, but the number does
    // not fit a double, and the text must be reported as malformed before types are looked at.
    const char* texts[] = {"",
                           "{",
                           R"({"Id":})",
                           R"({"Id":1}x)",
                           R"({"Id":01})",
                           "{\"Id\":1,\n\"x\"\n",
                           "\xFF",
                           R"({"S":"\u12"})",
                           "[1e400]",
                           "{'Id':1}"};
    for (const char* text : texts) {
        Step step{1, true, 2};
        const engine::JsonResult result = JsonUtility::FromJsonOverwrite(text, step);
        ASSERT_FALSE(result) << text;
        // Searching backwards from position 0 can match at the very start alone, so this asks
        // whether the message begins with the prefix.
        EXPECT_EQ(result.Error().rfind("malformed JSON: ", 0), 0u) << result.Error();
        EXPECT_EQ(result.Error().find('\n'), std::string::npos) << result.Error();
        EXPECT_EQ(step, (Step{1, true, 2}));
    }
}

TEST(JsonUtility, MapKeysMustBeDecimal32BitIntegers)
{
    const char* keys[] = {"abc", "", " 1", "1 ", "+1", "0x10", "1.0", "2147483648", "-2147483649", "1e3"};
    for (const char* key : keys) {
        Board board;
        board.ItemLevelsInSlots = {{0, 1}};
        // The valid key 5 comes before the bad one, so a reader that filled the map while going
        // through the text would leave a trace in board.
        const std::string text = std::string(R"({"ItemLevelsInSlots":{"5":1,")") + key + R"(":2}})";
        const engine::JsonResult result = JsonUtility::FromJsonOverwrite(text, board);
        ASSERT_FALSE(result) << key;
        EXPECT_EQ(result.Error(), std::string(R"('ItemLevelsInSlots[")") + key +
                                      R"("]': key is not a decimal integer in -2147483648..2147483647)");
        EXPECT_EQ(board.ItemLevelsInSlots, (std::map<int, int>{{0, 1}}));
    }
    Board board;
    // Both 32-bit limits are inside the range, and leading zeros are accepted: "007" becomes key
    // 7.
    ASSERT_TRUE(
        JsonUtility::FromJsonOverwrite(R"({"ItemLevelsInSlots":{"-2147483648":1,"2147483647":2,"007":3}})", board));
    EXPECT_EQ(board.ItemLevelsInSlots, (std::map<int, int>{{-2147483648, 1}, {7, 3}, {2147483647, 2}}));
}

TEST(JsonUtility, FromJsonThrowsJsonErrorWithTheReason)
{
    try {
        (void)JsonUtility::FromJson<Step>(R"({"Id":true})");
        // Reached when nothing was thrown; without it, a read that wrongly succeeded would pass
        // the test.
        FAIL() << "no exception";
    } catch (const engine::JsonError& e) {
        EXPECT_STREQ(e.what(), "'Id': expected an integer, got a boolean");
    }
    EXPECT_THROW((void)JsonUtility::FromJson<Step>("nope"), std::runtime_error);
}

TEST(JsonUtility, PrivateFieldsThroughJsonAccess)
{
    Private p;
    EXPECT_EQ(JsonUtility::ToJson(p), R"({"hidden":4})");
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(R"({"hidden":11})", p));
    EXPECT_EQ(p.Visible(), 11);
}

TEST(JsonUtility, CustomFormsAreAppliedOnlyAfterTheWholeTextChecked)
{
    Holder h;
    h.First = {1, 2};
    EXPECT_EQ(JsonUtility::ToJson(h), R"({"First":"1:2","After":0})");

    // The custom member reads fine but a later member is wrong: nothing may be applied.
    EXPECT_FALSE(JsonUtility::FromJsonOverwrite(R"({"First":"7:8","After":"x"})", h));
    EXPECT_EQ(h.First.x, 1);
    // Zero shows that ReadJson was not asked to apply at all, not that a change was made and then
    // undone.
    EXPECT_EQ(h.First.applied, 0);

    const engine::JsonResult bad = JsonUtility::FromJsonOverwrite(R"({"First":"78"})", h);
    EXPECT_EQ(bad.Error(), R"('First': expected "x:y")");

    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(R"({"First":"7:8","After":3})", h));
    EXPECT_EQ(h.First.x, 7);
    EXPECT_EQ(h.First.y, 8);
    // Exactly one: a checking pass must not count, and the applying pass must not run twice.
    EXPECT_EQ(h.First.applied, 1);
    EXPECT_EQ(h.After, 3);
}

TEST(JsonUtility, ReadingASharedMemberNeverChangesTheSharedObject)
{
    Everything a;
    a.Shared = std::make_shared<Step>(Step{1, false, 1});
    // A second owner of the old object, which shows whether reading wrote into it or put a new one
    // in its place.
    const std::shared_ptr<Step> alias = a.Shared;
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(R"({"Shared":{"Id":9}})", a));
    EXPECT_EQ(*alias, (Step{1, false, 1}));
    // The new Step starts from its defaults, not from a copy of the old one: ActiveStepIndex is 0,
    // not the former 1.
    EXPECT_EQ(*a.Shared, (Step{9, false, 0}));
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(R"({"Shared":null,"Maybe":null})", a));
    EXPECT_FALSE(a.Shared);
}

TEST(JsonUtility, DeepNestingOfRecursiveRecordsIsRejectedNotOverflowed)
{
    // Builds depth records, each the one child of the record around it: nested(2) is
    // {"Children":[{"Children":[]}]}.
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += R"({"Children":[)";
        for (int i = 0; i < depth; ++i)
            text += "]}";
        return text;
    };
    // Each level is an object and an array: 32 levels are the 64 the text may hold.
    Tree tree;
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(nested(32), tree));
    EXPECT_EQ(JsonUtility::ToJson(tree), nested(32));

    // 33 is the first depth over the limit, with 66 containers open at its deepest point. 50000
    // would threaten the call stack if reading recursed without a bound.
    for (int depth : {33, 50000}) {
        const engine::JsonResult deep = JsonUtility::FromJsonOverwrite(nested(depth), tree);
        ASSERT_FALSE(deep);
        EXPECT_NE(deep.Error().find("nested deeper than 64 levels"), std::string::npos) << deep.Error();
        EXPECT_EQ(JsonUtility::ToJson(tree), nested(32));
    }
}

TEST(JsonUtility, TopLevelValuesOfAnySupportedType)
{
    EXPECT_EQ(JsonUtility::ToJson(std::vector<int>{1, 2}), "[1,2]");
    EXPECT_EQ(JsonUtility::FromJson<std::vector<std::string>>(R"(["a","b"])"), (std::vector<std::string>{"a", "b"}));
    // std::vector<bool> hands out proxy objects instead of bool references, so it gets its own
    // check in both directions.
    EXPECT_EQ(JsonUtility::FromJson<std::vector<bool>>("[true,false]"), (std::vector<bool>{true, false}));
    EXPECT_EQ(JsonUtility::ToJson(std::vector<bool>{false, true}), "[false,true]");
}

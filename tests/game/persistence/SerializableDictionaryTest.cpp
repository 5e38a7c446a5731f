/*
 * Checks a dictionary that keeps insertion order and is serialized as two parallel arrays, m_keys
 * and m_values. Writing spreads the entries over these arrays; reading fills the arrays, pairs
 * them up by index and then drops them. If they cannot be paired, the entries stay as they were,
 * and a later text may supply the missing half. The last tests cover the ordinary dictionary calls
 * and copying.
 */
#include "game/persistence/SerializableDictionary.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ZephonUtils::SerializableDictionary;

namespace {

// Enum keys appear in the JSON as their numbers, so these values are part of the expected texts.
enum class Upgrade
{
    AddBullet = 0,
    Slot = 1,
    AttackSpeed = 2
};

struct Price
{
    int Level = 0;
    float Cost = 0;
    // The names and the order of these calls give the JSON members of a price.
    template <class V> void Fields(V& v)
    {
        v("Level", Level);
        v("Cost", Cost);
    }
    // Lets the tests compare whole lists of prices.
    bool operator==(const Price&) const = default;
};

// The way concrete tables name their storage: a subclass that adds nothing.
struct PriceListStorage : ZephonUtils::Storage<std::vector<Price>>
{};

// Values are lists, which are stored through PriceListStorage: in the JSON each list sits in an
// object under "data".
class UpgradeTable : public SerializableDictionary<Upgrade, std::vector<Price>, PriceListStorage>
{
public:
    using SerializableDictionary::SerializableDictionary;
};

using IntTable = SerializableDictionary<int, int>;

std::string Json(const IntTable& table)
{
    return engine::JsonUtility::ToJson(table);
}

} // namespace

TEST(SerializableDictionary, JsonFormIsTwoParallelArrays)
{
    // Key 3 is added before 1 and must come out first: the order is that of insertion, not of the
    // keys.
    IntTable table{{3, 30}, {1, 10}};
    EXPECT_EQ(Json(table), R"({"m_keys":[3,1],"m_values":[30,10]})");
    EXPECT_EQ(Json(IntTable{}), R"({"m_keys":[],"m_values":[]})");
    // Writing leaves no arrays behind.
    EXPECT_FALSE(table.SerializedKeys());

    SerializableDictionary<std::string, std::string> flags{{"TR", "flag_tr"}, {"DE", "flag_de"}};
    EXPECT_EQ(engine::JsonUtility::ToJson(flags), R"({"m_keys":["TR","DE"],"m_values":["flag_tr","flag_de"]})");
}

TEST(SerializableDictionary, StoredValuesGoThroughTheirStorage)
{
    UpgradeTable table;
    table.Add(Upgrade::Slot, {{1, 10.5f}, {2, 20}});
    // An empty list still gets its own "data" object, so both arrays keep the same length.
    table.Add(Upgrade::AddBullet, {});
    const std::string text = engine::JsonUtility::ToJson(table);
    EXPECT_EQ(text, R"({"m_keys":[1,0],"m_values":[{"data":[{"Level":1,"Cost":10.5},{"Level":2,"Cost":20}]},)"
                    R"({"data":[]}]})");

    const UpgradeTable back = engine::JsonUtility::FromJson<UpgradeTable>(text);
    ASSERT_EQ(back.Count(), 2u);
    EXPECT_EQ(back[Upgrade::Slot], (std::vector<Price>{{1, 10.5f}, {2, 20}}));
    EXPECT_EQ(back.Keys(), (std::vector<Upgrade>{Upgrade::Slot, Upgrade::AddBullet}));
    EXPECT_FALSE(back.SerializedKeys());
    EXPECT_FALSE(back.SerializedValues());

    // Called by hand to look at the flat arrays, which a complete write would have removed again.
    table.OnBeforeSerialize();
    ASSERT_TRUE(table.SerializedValues());
    // Slot was added first, so its list is at index 0.
    EXPECT_EQ((*table.SerializedValues())[0].data, table[Upgrade::Slot]);
}

struct TableRead
{
    const char* name;
    const char* text;
    const char* after; // the table's JSON after reading into {9: 90}
    bool arraysKept;   // the flat arrays stay in place
};

// GoogleTest finds this by argument lookup and names a failing case with it, where it would
// otherwise print the raw bytes of the struct.
void PrintTo(const TableRead& c, std::ostream* os)
{
    *os << c.name;
}

class SerializableDictionaryRead : public testing::TestWithParam<TableRead>
{};

TEST_P(SerializableDictionaryRead, AfterDeserialize)
{
    // The entry {9: 90} is in none of the texts, so the result shows whether the content was
    // replaced or kept.
    IntTable table{{9, 90}};
    ASSERT_TRUE(engine::JsonUtility::FromJsonOverwrite(GetParam().text, table));
    // Runs before the check of the arrays, so arrays left in place must also survive a write. The
    // JSON shows the entries, not those arrays.
    EXPECT_EQ(Json(table), GetParam().after);
    EXPECT_EQ(table.SerializedKeys().has_value(), GetParam().arraysKept);
}

// The last column looks at the key array alone, so the case with only values expects false.
INSTANTIATE_TEST_SUITE_P(
    Table, SerializableDictionaryRead,
    testing::Values(
        TableRead{"Pairs", R"({"m_keys":[1,2],"m_values":[10,20]})", R"({"m_keys":[1,2],"m_values":[10,20]})", false},
        // A later duplicate key overwrites the earlier one.
        TableRead{"RepeatedKey", R"({"m_keys":[1,2,1],"m_values":[10,20,30]})",
                  R"({"m_keys":[1,2],"m_values":[30,20]})", false},
        TableRead{"Empty", R"({"m_keys":[],"m_values":[]})", R"({"m_keys":[],"m_values":[]})", false},
        // Different lengths: content and arrays stay.
        TableRead{"FewerValues", R"({"m_keys":[1,2,3],"m_values":[10,20]})", R"({"m_keys":[9],"m_values":[90]})", true},
        TableRead{"MoreValues", R"({"m_keys":[1],"m_values":[10,20]})", R"({"m_keys":[9],"m_values":[90]})", true},
        // Only one array: nothing to pair up.
        TableRead{"KeysOnly", R"({"m_keys":[1]})", R"({"m_keys":[9],"m_values":[90]})", true},
        TableRead{"ValuesOnly", R"({"m_values":[1]})", R"({"m_keys":[9],"m_values":[90]})", false},
        TableRead{"Neither", "{}", R"({"m_keys":[9],"m_values":[90]})", false}));

TEST(SerializableDictionary, AShorterValueArrayLoadsEmptyWithAWarning)
{
    std::vector<std::string> warnings;
    engine::ScopedLogSink sink([&](engine::LogChannel channel, std::string_view line) {
        if (channel == engine::LogChannel::Warning) warnings.emplace_back(line);
    });
    // The table is new, so keeping its entries means that it stays empty.
    const auto table = engine::JsonUtility::FromJson<IntTable>(R"({"m_keys":[1,2],"m_values":[10]})");
    EXPECT_EQ(table.Count(), 0u);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "SerializableDictionary: 2 keys but 1 values; the table keeps its entries");
}

TEST(SerializableDictionary, ArraysLeftInPlacePairWithALaterText)
{
    IntTable table;
    // Keys alone cannot be paired, so they wait in the table until the second text brings as many
    // values.
    ASSERT_TRUE(engine::JsonUtility::FromJsonOverwrite(R"({"m_keys":[4,5]})", table));
    EXPECT_EQ(table.Count(), 0u);
    ASSERT_TRUE(engine::JsonUtility::FromJsonOverwrite(R"({"m_values":[40,50]})", table));
    EXPECT_EQ(Json(table), R"({"m_keys":[4,5],"m_values":[40,50]})");
}

// A text is applied completely or not at all: the bad value is the last thing in it, yet the
// earlier keys leave no trace.
TEST(SerializableDictionary, BadTextChangesNothing)
{
    IntTable table{{1, 1}};
    const engine::JsonResult result =
        engine::JsonUtility::FromJsonOverwrite(R"({"m_keys":[2],"m_values":["x"]})", table);
    EXPECT_EQ(result.Error(), "'m_values[0]': expected an integer, got a string");
    EXPECT_FALSE(table.SerializedKeys()); // the valid m_keys of that text was not applied either
    EXPECT_EQ(Json(table), R"({"m_keys":[1],"m_values":[1]})");
}

TEST(SerializableDictionary, DictionaryOperations)
{
    IntTable table;
    table.Add(1, 10);
    // Add refuses a key that is present, whereas Set overwrites it.
    EXPECT_THROW(table.Add(1, 11), std::invalid_argument);
    table.Set(1, 12);
    table.Set(2, 20);
    EXPECT_EQ(table[1], 12);
    EXPECT_THROW((void)table[3], std::out_of_range);
    int value = -1;
    EXPECT_FALSE(table.TryGetValue(3, value));
    // A miss resets the output to the default value and does not leave the -1.
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(table.Contains({2, 20}));
    // Removing a pair needs the value to match as well: key 2 holds 20, so {2, 21} removes
    // nothing.
    EXPECT_FALSE(table.Remove(std::pair<int, int>{2, 21}));
    EXPECT_TRUE(table.Remove(std::pair<int, int>{2, 20}));
    EXPECT_FALSE(table.ContainsKey(2));
    EXPECT_FALSE(table.IsReadOnly());
    EXPECT_FALSE(table.IsFixedSize());
    EXPECT_FALSE(table.IsSynchronized());

    std::vector<std::pair<int, int>> target(3);
    // One entry is left, and it just fits at index 2 of 3; starting at 3 leaves no room and
    // throws.
    table.CopyTo(target, 2);
    EXPECT_EQ(target[2], (std::pair<int, int>{1, 12}));
    EXPECT_THROW(table.CopyTo(target, 3), std::invalid_argument);
}

TEST(SerializableDictionary, CopyFromReplacesTheContent)
{
    IntTable table{{1, 1}, {2, 2}};
    table.CopyFrom(engine::OrderedMap<int, int>{{5, 50}, {4, 40}});
    EXPECT_EQ(Json(table), R"({"m_keys":[5,4],"m_values":[50,40]})");
    // Copying a table onto itself must not clear it before reading from it.
    table.CopyFrom(table);
    EXPECT_EQ(Json(table), R"({"m_keys":[5,4],"m_values":[50,40]})");
    // A std::map iterates by key, so the table takes the order 1, 2 and not that of the
    // initializer.
    const std::map<int, int> sorted{{2, 20}, {1, 10}};
    table.CopyFrom(sorted);
    EXPECT_EQ(Json(table), R"({"m_keys":[1,2],"m_values":[10,20]})");

    const IntTable copy(table);
    EXPECT_EQ(Json(copy), Json(table));
}

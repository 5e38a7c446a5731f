/*
 * Tests a dictionary that keeps insertion order, raises Changed when modified through its methods,
 * follows the models it holds and has a JSON form. A counter subscribed to Changed stands beside
 * the dictionary, so the tests check the content and the exact number of raises. A model raises
 * PropertyChanged from its setter, and the dictionary passes that on as Changed while it is
 * subscribed. The JSON tests go both ways, and those that read start from a dictionary with
 * content to show what is replaced and what is kept.
 */
#include "game/persistence/ObservableDict.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using ZephonUtils::ObservableDict;

namespace {

// SetPoints raises PropertyChanged even if the value stays the same, while a direct write to
// Points, as in MakeScore, raises nothing.
struct Score : ZephonUtils::IObservableModel
{
    int Points = 0;
    void SetPoints(int points)
    {
        Points = points;
        PropertyChanged.Invoke();
    }
    template <class V> void Fields(V& v) { v("Points", Points); }
};

std::shared_ptr<Score> MakeScore(int points = 0)
{
    auto score = std::make_shared<Score>();
    score->Points = points;
    return score;
}

// Counts the Changed raises of a dictionary for its lifetime.
class Raises
{
public:
    // The handler captures this, so the counter must stay in place while subscribed. The tests
    // create it after the dictionary, so it is destroyed first.
    template <class Dict> explicit Raises(Dict& dict) : _subscription(dict.Changed.Subscribe([this] { ++count; })) {}
    int count = 0;

private:
    engine::Subscription _subscription;
};

} // namespace

TEST(ObservableDict, MutationsRaiseChanged)
{
    ObservableDict<int, std::string> dict;
    Raises raised(dict);
    dict.Add(2, "two");
    dict.Add(1, "one");
    EXPECT_EQ(raised.count, 2);
    dict.Set(2, "TWO");
    dict.Set(3, "three");
    EXPECT_EQ(raised.count, 4);
    EXPECT_EQ(dict[2], "TWO");
    // Set replaced the value of 2 where it stood and appended the new key 3, so the order is that
    // of first insertion.
    EXPECT_EQ(dict.Keys(), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(dict.Values(), (std::vector<std::string>{"TWO", "one", "three"}));

    EXPECT_FALSE(dict.Remove(9));
    EXPECT_EQ(raised.count, 4);
    EXPECT_TRUE(dict.Remove(1));
    EXPECT_EQ(raised.count, 5);
    dict.Clear();
    EXPECT_EQ(raised.count, 6);
    EXPECT_EQ(dict.Count(), 0u);
}

TEST(ObservableDict, AddingAPresentKeyFailsAndRaisesNothing)
{
    ObservableDict<std::string, int> dict;
    dict.Add("a", 1);
    Raises raised(dict);
    EXPECT_THROW(dict.Add("a", 2), std::invalid_argument);
    EXPECT_EQ(raised.count, 0);
    EXPECT_EQ(dict["a"], 1);
}

TEST(ObservableDict, Queries)
{
    ObservableDict<int, int> dict;
    dict.Add(1, 10);
    int value = -1;
    EXPECT_TRUE(dict.TryGetValue(1, value));
    EXPECT_EQ(value, 10);
    // A miss overwrites the output with the value type's default: it held 10 and now holds 0.
    EXPECT_FALSE(dict.TryGetValue(2, value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(dict.ContainsKey(1));
    EXPECT_TRUE(dict.Contains({1, 10}));
    EXPECT_FALSE(dict.Contains({1, 11}));
    EXPECT_THROW((void)dict[2], std::out_of_range);
    EXPECT_FALSE(dict.IsReadOnly());

    std::vector<std::pair<int, int>> target(2);
    // The target has room for the single entry and the pair below is present, so neither throw
    // comes from a short target or a missing entry.
    EXPECT_THROW(dict.CopyTo(target, 0), std::logic_error);
    EXPECT_THROW(dict.Remove(std::pair<int, int>{1, 10}), std::logic_error);
    EXPECT_EQ(dict.Count(), 1u);
}

TEST(ObservableDict, ModelValuesAreFollowedUntilRemovedOrCleared)
{
    ObservableDict<int, std::shared_ptr<Score>> dict;
    Raises raised(dict);
    auto a = MakeScore(), b = MakeScore();
    dict.Add(1, a);
    dict.Add(2, b);
    a->SetPoints(1);
    // Two adds and one model change make 3. The removal below makes 4, and a's later change adds
    // nothing.
    EXPECT_EQ(raised.count, 3);

    EXPECT_TRUE(dict.Remove(1));
    a->SetPoints(2);
    EXPECT_EQ(raised.count, 4);

    // The indexer's write does not subscribe the new value and leaves b subscribed.
    auto c = MakeScore();
    dict.Set(2, c);
    c->SetPoints(1);
    b->SetPoints(1);
    // Set made 5 and the change of b, which is still subscribed, made 6; the change of c went
    // unheard.
    EXPECT_EQ(raised.count, 6);

    dict.Clear(); // unsubscribes from the values held (c, never subscribed), not from b
    b->SetPoints(2);
    // Clear made 7 and b's change made 8.
    EXPECT_EQ(raised.count, 8);

    ObservableDict<int, std::shared_ptr<Score>> source;
    source.Add(5, a);
    // The copy subscribes to a on its own account, so one change of a raises the copy's Changed
    // once.
    ObservableDict<int, std::shared_ptr<Score>> copy(source);
    Raises copyRaised(copy);
    a->SetPoints(3);
    EXPECT_EQ(copyRaised.count, 1);
}

TEST(ObservableDict, JsonFormHoldsTheEntriesInEnumerationOrder)
{
    ObservableDict<int, std::string> dict;
    EXPECT_EQ(engine::JsonUtility::ToJson(dict), R"({"_keys":[],"_values":[]})");
    dict.Add(5, "five");
    dict.Add(-1, "minus");
    EXPECT_EQ(engine::JsonUtility::ToJson(dict), R"({"_keys":[5,-1],"_values":["five","minus"]})");
    dict.Clear();
    EXPECT_EQ(engine::JsonUtility::ToJson(dict), R"({"_keys":[],"_values":[]})");

    ObservableDict<std::string, std::shared_ptr<Score>> models;
    models.Add("x", MakeScore(3));
    models.Add("y", nullptr);
    EXPECT_EQ(engine::JsonUtility::ToJson(models), R"({"_keys":["x","y"],"_values":[{"Points":3},null]})");
}

struct DictRead
{
    const char* name;
    const char* text;
    const char* after; // the dictionary's JSON after reading into {7: "seven"}
};

void PrintTo(const DictRead& c, std::ostream* os)
{
    *os << c.name;
}

class ObservableDictRead : public testing::TestWithParam<DictRead>
{};

// Each row is read into a dictionary holding {7: "seven"}. The read succeeds even when an array is
// absent, and it replaces the content without raising Changed.
TEST_P(ObservableDictRead, RefillsPairwiseWhenBothArraysArePresent)
{
    ObservableDict<int, std::string> dict;
    dict.Add(7, "seven");
    Raises raised(dict);
    ASSERT_TRUE(engine::JsonUtility::FromJsonOverwrite(GetParam().text, dict));
    EXPECT_EQ(engine::JsonUtility::ToJson(dict), GetParam().after);
    EXPECT_EQ(raised.count, 0);
}

// The keys decide the number of entries: three keys with one value are filled up with empty
// strings, and a surplus value is dropped. A repeated key keeps its first place and takes its last
// value, so keys 1, 2, 1 with a, b, c give 1: c and 2: b. A null array counts as absent, and then
// the old entry stays.
INSTANTIATE_TEST_SUITE_P(
    Table, ObservableDictRead,
    testing::Values(
        DictRead{"Pairs", R"({"_keys":[1,2],"_values":["a","b"]})", R"({"_keys":[1,2],"_values":["a","b"]})"},
        DictRead{"FewerValues", R"({"_keys":[1,2,3],"_values":["a"]})", R"({"_keys":[1,2,3],"_values":["a","",""]})"},
        DictRead{"MoreValues", R"({"_keys":[1],"_values":["a","b"]})", R"({"_keys":[1],"_values":["a"]})"},
        DictRead{"RepeatedKey", R"({"_keys":[1,2,1],"_values":["a","b","c"]})",
                 R"({"_keys":[1,2],"_values":["c","b"]})"},
        DictRead{"Empty", R"({"_keys":[],"_values":[]})", R"({"_keys":[],"_values":[]})"},
        DictRead{"KeysOnly", R"({"_keys":[1,2]})", R"({"_keys":[7],"_values":["seven"]})"},
        DictRead{"ValuesOnly", R"({"_values":["a"]})", R"({"_keys":[7],"_values":["seven"]})"},
        DictRead{"NullKeys", R"({"_keys":null,"_values":["a"]})", R"({"_keys":[7],"_values":["seven"]})"},
        DictRead{"Neither", "{}", R"({"_keys":[7],"_values":["seven"]})"}));

TEST(ObservableDict, BadTextChangesNothing)
{
    ObservableDict<int, int> dict;
    dict.Add(1, 1);
    // Only the second value is bad. The entry {1: 1} still stands at the end, so the valid 3
    // before it was not stored either.
    const engine::JsonResult result =
        engine::JsonUtility::FromJsonOverwrite(R"({"_keys":[1,2],"_values":[3,"4"]})", dict);
    EXPECT_EQ(result.Error(), "'_values[1]': expected an integer, got a string");
    EXPECT_FALSE(engine::JsonUtility::FromJsonOverwrite(R"({"_keys":[1.5],"_values":[1]})", dict));
    EXPECT_FALSE(dict.ReplaceFromJson("not json"));
    EXPECT_EQ(engine::JsonUtility::ToJson(dict), R"({"_keys":[1],"_values":[1]})");

    // A whole-text rebuild without both arrays is an empty dictionary.
    ASSERT_TRUE(dict.ReplaceFromJson(R"({"_keys":[4]})"));
    EXPECT_EQ(dict.Count(), 0u);
}

TEST(ObservableDict, ModelValuesReadFromJsonAreSubscribed)
{
    ObservableDict<int, std::shared_ptr<Score>> dict;
    auto old = MakeScore();
    dict.Add(1, old);
    Raises raised(dict);
    ASSERT_TRUE(engine::JsonUtility::FromJsonOverwrite(R"({"_keys":[3,4],"_values":[{"Points":8}]})", dict));
    // Reading must also unsubscribe from the models it replaces, or a change of old would still
    // raise this dictionary's Changed.
    EXPECT_EQ(old->PropertyChanged.SubscriberCount(), 0u);
    ASSERT_EQ(dict.Count(), 2u);
    EXPECT_EQ(dict[3]->Points, 8);
    EXPECT_EQ(dict[4], nullptr); // the value type's default
    dict[3]->SetPoints(9);
    // The read itself raised nothing, so the one raise comes from the model that was built from
    // the text.
    EXPECT_EQ(raised.count, 1);

    const auto back =
        engine::JsonUtility::FromJson<ObservableDict<int, std::shared_ptr<Score>>>(engine::JsonUtility::ToJson(dict));
    EXPECT_EQ(engine::JsonUtility::ToJson(back), R"({"_keys":[3,4],"_values":[{"Points":9},null]})");
}

/*
 * Exercises the stats whose value is an object, a list, dictionary or model, kept together with
 * its JSON text in Current. Edits made through the object rewrite the text, mark the stat dirty
 * and raise Changed; setting text goes the other way and rebuilds the content. Unreadable text
 * throws in a constructor or in Set, but Reconstruct reports it by returning false and keeps the
 * text. The stat follows only the object it currently holds, so replacing that object also moves
 * what it listens to.
 */
#include "game/persistence/velstats/DictStat.h"
#include "game/persistence/velstats/ListStat.h"
#include "game/persistence/velstats/ObjectStat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace VelStats;

namespace {

// Copies the items into a vector, which EXPECT_EQ can compare and print.
std::vector<int> Items(const ZephonUtils::ObservableList<int>& list)
{
    return std::vector<int>(list.begin(), list.end());
}

// text is what the constructor is given, items what the list must then hold, and current the text
// the stat must write for itself.
struct ListConstructionCase
{
    const char* text;
    std::vector<int> items;
    const char* current;
};

class ListStatConstruction : public ::testing::TestWithParam<ListConstructionCase>
{};

TEST_P(ListStatConstruction, ParsesTheTextAndKeepsTheListsOwnText)
{
    const ListConstructionCase& c = GetParam();
    ListStat<int> stat(c.text);
    EXPECT_EQ(Items(stat.List()), c.items);
    EXPECT_EQ(stat.Current, c.current);
    EXPECT_FALSE(stat.IsDirty());
}

// Both a bare array and the wrapped form are read, but the wrapped form is what gets written:
// "[1,2]" becomes {"_list":[1,2]}. Empty text means an empty list and is no error.
INSTANTIATE_TEST_SUITE_P(Cases, ListStatConstruction,
                         ::testing::Values(ListConstructionCase{"", {}, R"({"_list":[]})"},
                                           ListConstructionCase{"[1,2]", {1, 2}, R"({"_list":[1,2]})"},
                                           ListConstructionCase{R"({"_list":[3]})", {3}, R"({"_list":[3]})"},
                                           ListConstructionCase{"[]", {}, R"({"_list":[]})"}));

// The subscriber records Current at each call, so the text must already match the list by then:
// 1,2 after the Add, and only 2 once the first item is removed.
TEST(ListStat, EditsThroughTheListMarkDirtyAndRewriteTheTextBeforeChangedIsRaised)
{
    ListStat<int> stat("[1]");
    std::vector<std::string> seen;
    engine::Subscription s = stat.Changed.Subscribe([&] { seen.push_back(stat.Current); });
    stat.List().Add(2);
    stat.List().RemoveAt(0);
    EXPECT_TRUE(stat.IsDirty());
    EXPECT_EQ(seen, (std::vector<std::string>{R"({"_list":[1,2]})", R"({"_list":[2]})"}));
}

// Three items arrive, but the stat raises Changed once and the list itself raises nothing. Setting
// the text already held is no change.
TEST(ListStat, SetReplacesTheContentOfTheSameListAndRaisesChangedOnce)
{
    ListStat<int> stat("[1]");
    int listChanged = 0;
    int statChanged = 0;
    engine::Subscription a = stat.List().Changed.Subscribe([&] { ++listChanged; });
    engine::Subscription b = stat.Changed.Subscribe([&] { ++statChanged; });
    EXPECT_TRUE(stat.Set("[4,5,6]"));
    EXPECT_EQ(Items(stat.List()), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(stat.Current, R"({"_list":[4,5,6]})");
    EXPECT_FALSE(stat.Set(std::string(R"({"_list":[4,5,6]})")));
    EXPECT_EQ(statChanged, 1);
    EXPECT_EQ(listChanged, 0);
    stat.List().Add(7); // the subscription made before Set still holds: same list object
    EXPECT_EQ(listChanged, 1);
}

// The text has to be parsed completely before the old content is given up, or a failure halfway
// would leave the list damaged.
TEST(ListStat, SetOfUnreadableTextOrANonStringThrowsAndChangesNothing)
{
    ListStat<int> stat("[1]");
    EXPECT_THROW(stat.Set("[1,"), engine::JsonError);
    EXPECT_THROW(stat.Set(3), InvalidCastException);
    EXPECT_EQ(Items(stat.List()), (std::vector<int>{1}));
    EXPECT_FALSE(stat.IsDirty());
}

TEST(ListStat, ReconstructBuildsANewListKeepsTheStatsSubscribersAndDropsTheOldList)
{
    ListStat<int> stat("[1]");
    int statChanged = 0;
    engine::Subscription s = stat.Changed.Subscribe([&] { ++statChanged; });
    // Kept for its address only. Reconstruct replaces the list, so pointers and references
    // obtained from List before it must not be used afterwards.
    ZephonUtils::ObservableList<int>* before = &stat.List();
    EXPECT_TRUE(stat.Reconstruct(R"({"_list":[8,9]})"));
    EXPECT_NE(&stat.List(), before);
    EXPECT_EQ(Items(stat.List()), (std::vector<int>{8, 9}));
    EXPECT_FALSE(stat.IsDirty());
    EXPECT_EQ(statChanged, 0);
    // Shows that the stat listens to the new list, and that a subscription made before Reconstruct
    // still receives its changes.
    stat.List().Add(10);
    EXPECT_EQ(statChanged, 1);
}

// In contrast to the constructor and Set, Reconstruct does not throw here. Keeping the unreadable
// text in Current, with the stat clean, means that it is replaced only after a real edit.
TEST(ListStat, UnreadableStoredTextGivesAnEmptyListAndIsKeptUntilTheListChanges)
{
    ListStat<int> stat("[1]");
    EXPECT_FALSE(stat.Reconstruct("[1,"));
    EXPECT_EQ(stat.List().Count(), 0u);
    EXPECT_EQ(stat.Current, "[1,");
    EXPECT_FALSE(stat.IsDirty());
    stat.List().Add(2);
    EXPECT_EQ(stat.Current, R"({"_list":[2]})");
}

// The type reported is that of the list, not of the text, so asking for a string is an invalid
// cast although Current is one. Only part of the name is checked, since the rest depends on the
// element type.
TEST(ListStat, ReportsAnObservableListType)
{
    const std::string name = HeldTypeName(ListStat<int>("").GetStatType());
    EXPECT_NE(name.find("ObservableList"), std::string::npos) << name;
    EXPECT_TRUE(IsTextBackedType(ListStat<int>("").GetStatType()));
    EXPECT_THROW((void)ListStat<int>("").Get<std::string>(), InvalidCastException);
}

TEST(DictStat, ParsesEditsAndReplacesLikeTheList)
{
    // Keys and values are two arrays matched by position, so "b" belongs to 2. A new key is
    // appended to both.
    DictStat<std::string, int> stat(R"({"_keys":["a","b"],"_values":[1,2]})");
    EXPECT_EQ(stat.Dict().Count(), 2u);
    EXPECT_EQ(stat.Dict()["b"], 2);
    stat.Dict().Set("c", 3);
    EXPECT_TRUE(stat.IsDirty());
    EXPECT_EQ(stat.Current, R"({"_keys":["a","b","c"],"_values":[1,2,3]})");
    EXPECT_TRUE(stat.Set(R"({"_keys":[],"_values":[]})"));
    EXPECT_EQ(stat.Dict().Count(), 0u);
    EXPECT_TRUE(IsTextBackedType(stat.GetStatType()));
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_EQ((DictStat<int, int>("").Current), R"({"_keys":[],"_values":[]})");
}

// A small model for ObjectStat. It must raise PropertyChanged itself: SetAge does, while a direct
// write to Age or Name goes unnoticed by the stat.
struct Profile : ZephonUtils::IObservableModel
{
    int Age = 0;
    std::string Name;
    void SetAge(int age)
    {
        Age = age;
        PropertyChanged.Invoke();
    }
    // Names the members that make up the JSON, in the order in which they are written. They are
    // passed by reference, so the same list can serve for reading and for writing.
    template <class V> void Fields(V& v)
    {
        v("Age", Age);
        v("Name", Name);
    }
};

// The second text is valid JSON but has a string where the array of keys belongs, so the shape is
// checked as well as the syntax.
TEST(TextBackedStats, AnUnreadableDefaultIsAProgrammingErrorAndThrows)
{
    EXPECT_THROW(ListStat<int>("[1,"), engine::JsonError);
    EXPECT_THROW((DictStat<int, int>(R"({"_keys":"a"})")), engine::JsonError);
    EXPECT_THROW(ObjectStat<Profile>("{"), engine::JsonError);
}

TEST(ObjectStat, ModelEditsMarkDirtyAndRewriteTheText)
{
    ObjectStat<Profile> stat(R"({"Age":3,"Name":"x"})");
    EXPECT_EQ(stat.ObjectModel()->Age, 3);
    EXPECT_EQ(stat.Current, R"({"Age":3,"Name":"x"})");
    stat.ObjectModel()->SetAge(4);
    EXPECT_TRUE(stat.IsDirty());
    EXPECT_EQ(stat.Current, R"({"Age":4,"Name":"x"})");
    // The stat reports the common interface and not Profile, so code that asks for the type need
    // not know the model's class.
    EXPECT_EQ(stat.GetStatType(), HeldTypeOf<ZephonUtils::IObservableModel>());
}

TEST(ObjectStat, SetModelIgnoresTheHeldModelAndFollowsANewOne)
{
    ObjectStat<Profile> stat("");
    EXPECT_FALSE(stat.SetModel(stat.ObjectModel()));
    auto fresh = std::make_shared<Profile>();
    // Written before the stat knows the model, so no notification is needed: SetModel builds the
    // text from the model as it finds it.
    fresh->Name = "n";
    auto old = stat.ObjectModel();
    EXPECT_TRUE(stat.SetModel(fresh));
    EXPECT_EQ(stat.Current, R"({"Age":0,"Name":"n"})");
    // Cleared so that the checks below show which of the two models still marks the stat.
    stat.SetIsDirty(false);
    old->SetAge(9); // no longer followed
    EXPECT_FALSE(stat.IsDirty());
    fresh->SetAge(1);
    EXPECT_TRUE(stat.IsDirty());
    EXPECT_THROW(stat.SetModel(nullptr), InvalidCastException);
}

TEST(ObjectStat, SetWithTextRebuildsTheModelAndAnyOtherValueIsAnInvalidCastWithItsMessage)
{
    ObjectStat<Profile> stat("");
    // Name is missing from the text, which is accepted.
    EXPECT_TRUE(stat.Set(R"({"Age":7})"));
    EXPECT_EQ(stat.ObjectModel()->Age, 7);
    // The age has the wrong type, and the model must still hold 7 afterwards, so a failed Set may
    // not leave a half-read model behind.
    EXPECT_THROW(stat.Set(R"({"Age":"old"})"), engine::JsonError);
    EXPECT_EQ(stat.ObjectModel()->Age, 7);
    try {
        stat.Set(5);
        FAIL() << "no exception";
    } catch (const InvalidCastException& e) {
        const std::string message = e.what();
        // Only the start of the message and the model's name are checked, because the exact
        // spelling of the type name is not fixed here.
        EXPECT_EQ(message.rfind("Cannot cast value of type int32 to type ", 0), 0u) << message;
        EXPECT_NE(message.find("Profile"), std::string::npos) << message;
    }
}

} // namespace

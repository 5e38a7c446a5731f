/*
 * Tests a list that raises Changed when it is modified or when a model it is subscribed to
 * changes, and that can be rebuilt from JSON. Much of it concerns the bookkeeping of
 * subscriptions, which do not always match the content: Add and Remove keep the two in step, while
 * RemoveAt and Set touch only the items. The tests therefore change models after each operation
 * and count the raises. Counts are often reset to 0 first, so that an expectation covers just the
 * last step.
 */
#include "game/persistence/ObservableList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using ZephonUtils::ObservableList;

namespace {

// SetValue raises PropertyChanged on every call, also for an equal value. MakeCounter writes Value
// directly and raises nothing.
struct Counter : ZephonUtils::IObservableModel
{
    int Value = 0;
    void SetValue(int value)
    {
        Value = value;
        PropertyChanged.Invoke();
    }
    template <class V> void Fields(V& v) { v("Value", Value); }
};

std::shared_ptr<Counter> MakeCounter(int value = 0)
{
    auto counter = std::make_shared<Counter>();
    counter->Value = value;
    return counter;
}

template <class List> class Raises
{
public:
    explicit Raises(List& list) : _subscription(list.Changed.Subscribe([this] { ++count; })) {}
    int count = 0;

private:
    engine::Subscription _subscription;
};

// The counter takes the list in its initializer, so list must be declared before raised.
// Destruction runs the other way and ends the subscription while the list still exists.
class ModelListTest : public testing::Test
{
protected:
    ObservableList<std::shared_ptr<Counter>> list;
    Raises<ObservableList<std::shared_ptr<Counter>>> raised{list};
    std::shared_ptr<Counter> a = MakeCounter(1), b = MakeCounter(2), c = MakeCounter(3);
};

} // namespace

TEST_F(ModelListTest, AModelsChangesRaiseTheListsChangedUntilItIsRemoved)
{
    list.Add(a);
    EXPECT_EQ(raised.count, 1);
    a->SetValue(5);
    EXPECT_EQ(raised.count, 2);

    EXPECT_TRUE(list.Remove(a));
    EXPECT_EQ(raised.count, 3);
    a->SetValue(6);
    EXPECT_EQ(raised.count, 3);
    EXPECT_FALSE(list.Remove(a));
    EXPECT_EQ(raised.count, 3);
}

TEST_F(ModelListTest, RemoveAtKeepsTheSubscription)
{
    list.Add(a);
    list.RemoveAt(0);
    EXPECT_EQ(raised.count, 2);
    a->SetValue(7);
    // The add and the RemoveAt made 2. The third raise comes from a model that is no longer in the
    // list, which is empty by now.
    EXPECT_EQ(raised.count, 3);
    EXPECT_EQ(list.Count(), 0u);
}

TEST_F(ModelListTest, ClearRaisesOnceAndUnsubscribesEveryModel)
{
    list.Add(a);
    list.Add(b);
    list.Add(c);
    raised.count = 0;
    list.Clear();
    EXPECT_EQ(raised.count, 1);
    a->SetValue(1);
    b->SetValue(1);
    c->SetValue(1);
    EXPECT_EQ(raised.count, 1);
    EXPECT_EQ(a->PropertyChanged.SubscriberCount(), 0u);

    // Clear raises without looking at whether there was anything to remove, so a subscriber cannot
    // take Changed as proof of a difference.
    list.Clear(); // empty: still one Changed
    EXPECT_EQ(raised.count, 2);
}

TEST_F(ModelListTest, IndexerWriteRaisesButLeavesSubscriptionsAsTheyWere)
{
    list.Add(a);
    list.Set(0, b);
    EXPECT_EQ(raised.count, 2);
    EXPECT_EQ(list[0], b);
    raised.count = 0;
    a->SetValue(9); // still subscribed though replaced
    b->SetValue(9); // never subscribed
    // Only a's change arrives: Set neither dropped the subscription of the replaced model nor made
    // one for b.
    EXPECT_EQ(raised.count, 1);

    // Unsubscribing goes by model: removing b finds no subscription of b and leaves a's.
    EXPECT_TRUE(list.Remove(b));
    raised.count = 0;
    a->SetValue(10);
    EXPECT_EQ(raised.count, 1);
}

TEST_F(ModelListTest, AModelAddedTwiceIsSubscribedTwice)
{
    list.Add(a);
    list.Add(a);
    raised.count = 0;
    a->SetValue(1);
    // One change is heard once for each subscription, so it raises twice. Remove then takes out
    // one item and one subscription, and the next change raises once.
    EXPECT_EQ(raised.count, 2);
    EXPECT_TRUE(list.Remove(a));
    raised.count = 0;
    a->SetValue(2);
    EXPECT_EQ(raised.count, 1);
    EXPECT_EQ(list.Count(), 1u);
}

TEST_F(ModelListTest, CopySubscribesToTheSameModelsAndRaisesNothing)
{
    list.Add(a);
    list.Add(nullptr);
    raised.count = 0;
    // Both the model and the null entry are copied, so subscribing has to skip null. The copy
    // shares a with the original, and a single change of a raises each list once.
    ObservableList<std::shared_ptr<Counter>> copy(list);
    Raises copyRaised(copy);
    EXPECT_EQ(raised.count, 0);
    ASSERT_EQ(copy.Count(), 2u);
    EXPECT_EQ(copy[0], a);
    EXPECT_EQ(copy[1], nullptr);
    a->SetValue(3);
    EXPECT_EQ(raised.count, 1);
    EXPECT_EQ(copyRaised.count, 1);
}

TEST_F(ModelListTest, DestroyingTheListUnsubscribesAndRaisesNothing)
{
    int raisedByDoomed = 0;
    {
        ObservableList<std::shared_ptr<Counter>> doomed;
        auto subscription = doomed.Changed.Subscribe([&] { ++raisedByDoomed; });
        doomed.Add(a);
        doomed.Add(b);
        // The destructor cannot simply walk the remaining items, because b is no longer one of
        // them yet is still subscribed. Both subscriber counts must be 0 afterwards.
        doomed.RemoveAt(1); // b keeps a subscription too
        raisedByDoomed = 0;
    }
    EXPECT_EQ(raisedByDoomed, 0);
    EXPECT_EQ(a->PropertyChanged.SubscriberCount(), 0u);
    EXPECT_EQ(b->PropertyChanged.SubscriberCount(), 0u);
    a->SetValue(4); // would touch the destroyed list if a handler were left
    b->SetValue(4);
}

TEST_F(ModelListTest, AModelOutlivedByTheListIsForgotten)
{
    auto shortLived = MakeCounter();
    list.Add(shortLived);
    // RemoveAt leaves the subscription in place, so the list still has one for this model when the
    // last pointer here is released.
    list.RemoveAt(0);
    shortLived.reset();
    // A new model may take the address of the old one; it must not inherit its subscription.
    for (int i = 0; i < 8; ++i) {
        auto fresh = MakeCounter();
        list.Add(fresh);
        raised.count = 0;
        fresh->SetValue(1);
        EXPECT_EQ(raised.count, 1);
        EXPECT_TRUE(list.Remove(fresh));
        raised.count = 0;
        fresh->SetValue(2);
        EXPECT_EQ(raised.count, 0);
    }
}

TEST(ObservableList, ValueOperations)
{
    ObservableList<int> list;
    Raises raised(list);
    for (int v : {4, 7, 4})
        list.Add(v);
    EXPECT_EQ(raised.count, 3);
    EXPECT_TRUE(list.Remove(4)); // the first equal item
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{7, 4}));
    EXPECT_FALSE(list.Remove(9));
    // Three adds and one successful removal make 4. The failed calls further down must leave the
    // count there.
    EXPECT_EQ(raised.count, 4);
    EXPECT_TRUE(list.Contains(7));
    EXPECT_FALSE(list.Contains(8));
    EXPECT_FALSE(list.IsReadOnly());

    std::vector<int> target(4, 0);
    // Copying starts at index 1 of the target and leaves the rest alone. Starting at 3 leaves one
    // place for two items, so that call throws.
    list.CopyTo(target, 1);
    EXPECT_EQ(target, (std::vector<int>{0, 7, 4, 0}));
    EXPECT_THROW(list.CopyTo(target, 3), std::invalid_argument);

    EXPECT_THROW(list.RemoveAt(2), std::out_of_range);
    EXPECT_THROW(list.Set(2, 1), std::out_of_range);
    // The list holds two items, so index 2 is the first one outside it for RemoveAt, Set and the
    // indexer alike.
    EXPECT_THROW((void)list[2], std::out_of_range);
    EXPECT_EQ(raised.count, 4);
}

TEST(ObservableList, JsonForm)
{
    ObservableList<int> list;
    EXPECT_EQ(engine::JsonUtility::ToJson(list), R"({"_list":[]})");
    list.Add(3);
    list.Add(-1);
    EXPECT_EQ(engine::JsonUtility::ToJson(list), R"({"_list":[3,-1]})");

    ObservableList<std::shared_ptr<Counter>> models;
    models.Add(MakeCounter(5));
    models.Add(nullptr);
    EXPECT_EQ(engine::JsonUtility::ToJson(models), R"({"_list":[{"Value":5},null]})");

    ObservableList<std::string> texts;
    texts.Add("a\"b");
    EXPECT_EQ(engine::JsonUtility::ToJson(texts), R"({"_list":["a\"b"]})");
}

TEST(ObservableList, ReadingRebuildsInPlaceKeepsSubscribersAndRaisesNothing)
{
    ObservableList<int> list;
    list.Add(1);
    Raises raised(list);
    // The read replaces the items inside the same object, which is why the earlier subscriber is
    // still connected when 8 is added.
    ASSERT_TRUE(engine::JsonUtility::FromJsonOverwrite(R"({"_list":[5,6,7]})", list));
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(raised.count, 0);
    list.Add(8); // the same subscriber still hears the list
    EXPECT_EQ(raised.count, 1);

    // Absent member: unchanged. Bad element: unchanged, error names it.
    ASSERT_TRUE(engine::JsonUtility::FromJsonOverwrite(R"({"other":1})", list));
    EXPECT_EQ(list.Count(), 4u);
    const engine::JsonResult bad = engine::JsonUtility::FromJsonOverwrite(R"({"_list":[1,"x"]})", list);
    EXPECT_EQ(bad.Error(), "'_list[1]': expected an integer, got a string");
    EXPECT_EQ(list.Count(), 4u);
    // The text must be an object with the _list member; a bare array is refused.
    EXPECT_FALSE(engine::JsonUtility::FromJsonOverwrite("[1,2]", list));

    // A whole-text rebuild: without the member the list is empty.
    ASSERT_TRUE(list.ReplaceFromJson("{}"));
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_FALSE(list.ReplaceFromJson(R"({"_list":)"));
    // Still the single raise from adding 8: neither the overwrites nor the rebuild to an empty
    // list raised Changed.
    EXPECT_EQ(raised.count, 1);
}

TEST(ObservableList, ModelsReadFromJsonAreSubscribed)
{
    ObservableList<std::shared_ptr<Counter>> list;
    auto old = MakeCounter();
    list.Add(old);
    list.Add(old);
    // This leaves one item but two subscriptions to old, so the rebuild has to drop more
    // subscriptions than there are items.
    list.RemoveAt(1);
    Raises raised(list);
    ASSERT_TRUE(list.ReplaceFromJson(R"({"_list":[{"Value":4},null,{}]})"));
    ASSERT_EQ(list.Count(), 3u);
    EXPECT_EQ(list[0]->Value, 4);
    EXPECT_EQ(list[1], nullptr);
    // The empty object still makes a model, with Value at its default of 0, whereas null stays a
    // null entry.
    EXPECT_EQ(list[2]->Value, 0);
    EXPECT_EQ(old->PropertyChanged.SubscriberCount(), 0u); // the old content's subscriptions are gone
    list[0]->SetValue(1);
    list[2]->SetValue(1);
    EXPECT_EQ(raised.count, 2);

    const auto copy =
        engine::JsonUtility::FromJson<ObservableList<std::shared_ptr<Counter>>>(engine::JsonUtility::ToJson(list));
    EXPECT_EQ(engine::JsonUtility::ToJson(copy), R"({"_list":[{"Value":1},null,{"Value":1}]})");
}

/*
 * Checks a list that takes entries at either end, mostly through short text scripts. Each table
 * row runs against a new string list, and the words printed by its reads are compared as one
 * string, so results and their order are tested together. A separate test with shared pointers
 * covers construction from a vector, clearing and lookup by identity.
 */
#include "game/navigation/StackQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

using ZephonNavigation::StackQueue;

namespace {

// Runs "push x", "enq x", "pop", "deq", "peekS", "peekQ", "list" and writes what each read returns ("-" for none).
std::string RunScript(const std::string& script)
{
    StackQueue<std::string> list;
    std::istringstream in(script);
    std::string op, out;
    // An empty optional prints as "-", so a read from an empty list still leaves a word in the
    // output.
    auto emit = [&](const std::optional<std::string>& v) { out += (out.empty() ? "" : " ") + v.value_or("-"); };
    while (in >> op) {
        std::string arg;
        if (op == "push" && in >> arg)
            list.Push(arg);
        else if (op == "enq" && in >> arg)
            list.Enqueue(arg);
        else if (op == "pop")
            emit(list.Pop());
        else if (op == "deq")
            emit(list.Dequeue());
        else if (op == "peekS")
            emit(list.PeekStack());
        else if (op == "peekQ")
            emit(list.PeekQueue());
        else if (op == "list")
            for (const std::string& item : list)
                emit(item);
    }
    return out;
}

struct Case
{
    const char* name;
    const char* script;
    const char* expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// In the first row the two enq calls give a b and push puts c in front, so pop yields c, a, b and
// then nothing. The second row starts from the same c a b, where deq takes b.
const Case kCases[] = {
    {"PopTakesStackedFirstThenQueueOrder", "enq a enq b push c pop pop pop pop", "c a b -"},
    {"DequeueTakesTheBackNotTheFront", "enq a enq b push c deq pop pop", "b c a"},
    {"EmptyReadsNone", "pop deq peekS peekQ", "- - - -"},
    {"PeeksLeaveTheList", "enq a push b peekS peekQ list", "b a b a"},
    {"NewestStackedComesFirst", "push a push b enq c list", "b a c"},
};

class StackQueueCases : public ::testing::TestWithParam<Case>
{};

TEST_P(StackQueueCases, Yields)
{
    EXPECT_EQ(RunScript(GetParam().script), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, StackQueueCases, ::testing::ValuesIn(kCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(StackQueueTest, CopyOfASequenceKeepsItsOrderAndEntriesCompareByIdentity)
{
    // Both ints hold 1, so a lookup that compared values would also find the new pointer checked
    // below.
    auto a = std::make_shared<int>(1), b = std::make_shared<int>(1);
    StackQueue<std::shared_ptr<int>> list(std::vector<std::shared_ptr<int>>{a, b});
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_EQ(*list.PeekStack(), a);
    EXPECT_TRUE(list.CheckIfExists(b));
    EXPECT_FALSE(list.CheckIfExists(std::make_shared<int>(1)));
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_FALSE(list.Pop().has_value());
}

} // namespace

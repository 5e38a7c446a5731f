/*
 * Checks that an event calls its handlers in the order they subscribed, each for as long as its
 * Subscription lives and is not reset. Several cases change the handler list from inside a
 * handler: a removal or a Clear takes effect within the running dispatch, while a handler added
 * there waits for the next Invoke. A dispatch also carries on past a handler that throws, and past
 * the destruction of the event itself.
 */
#include "engine/core/Event.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

TEST(Event, DeliversInSubscriptionOrderAndStopsWhenSubscriptionDies)
{
    Event<int> e;
    std::vector<std::string> got;
    Subscription a = e.Subscribe([&](int v) { got.push_back("a" + std::to_string(v)); });
    {
        Subscription b = e.Subscribe([&](int v) { got.push_back("b" + std::to_string(v)); });
        e.Invoke(1);
    }
    e.Invoke(2);
    a.Reset();
    e.Invoke(3);
    // The second subscription ends with its block after the first Invoke, and the first is reset
    // before the third, so the value 3 reaches nobody.
    EXPECT_EQ(got, (std::vector<std::string>{"a1", "b1", "a2"}));
    EXPECT_EQ(e.SubscriberCount(), 0u);
}

TEST(Event, HandlerThatUnsubscribesAnotherDuringDispatch)
{
    Event<> e;
    std::vector<std::string> got;
    // Declared ahead of the first handler so that it can be captured by reference, and filled in
    // later so that its handler comes second in order.
    Subscription second;
    Subscription first = e.Subscribe([&] {
        got.push_back("first");
        second.Reset();
    });
    second = e.Subscribe([&] { got.push_back("second"); });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(got, (std::vector<std::string>{"first", "first"}));
}

TEST(Event, HandlerAddedDuringDispatchWaitsForTheNextOne)
{
    Event<> e;
    int late = 0;
    Subscription added;
    Subscription s = e.Subscribe([&] {
        // The check keeps the second Invoke from subscribing again and replacing the handler under
        // test.
        if (!added.IsActive()) added = e.Subscribe([&] { ++late; });
    });
    e.Invoke();
    EXPECT_EQ(late, 0);
    e.Invoke();
    EXPECT_EQ(late, 1);
}

TEST(Event, HandlerThatDestroysTheEventsOwnerDuringDispatch)
{
    struct Owner
    {
        Event<> changed;
    };
    auto owner = std::make_unique<Owner>();
    int after = 0;
    Subscription kill = owner->changed.Subscribe([&] { owner.reset(); });
    Subscription next = owner->changed.Subscribe([&] { ++after; });
    owner->changed.Invoke();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(after, 1); // the dispatch in progress finishes
    EXPECT_FALSE(next.IsActive());
    next.Reset(); // outliving the event is harmless
}

TEST(Event, ExceptionInOneHandlerIsLoggedAndOthersRun)
{
    std::vector<std::string> logged;
    ScopedLogSink sink([&](LogChannel, std::string_view line) { logged.emplace_back(line); });
    Event<> e;
    int ran = 0;
    Subscription a = e.Subscribe([] { throw std::runtime_error("bad"); });
    Subscription b = e.Subscribe([&] { ++ran; });
    e.Invoke();
    EXPECT_EQ(ran, 1);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("bad"), std::string::npos);
}

TEST(Event, ClearDuringDispatchDropsEveryone)
{
    Event<> e;
    int calls = 0;
    Subscription a = e.Subscribe([&] {
        // The second handler is still waiting its turn when the list is cleared, so calls stays at
        // 1 through both Invokes.
        ++calls;
        e.Clear();
    });
    Subscription b = e.Subscribe([&] { ++calls; });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.SubscriberCount(), 0u);
}

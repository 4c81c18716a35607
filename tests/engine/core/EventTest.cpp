/*
 * Checks the life of a subscription to an Event: handlers run in order when it is raised, stop
 * once their Subscription is reset, and may throw through Raise. The last test subscribes and
 * unsubscribes on several threads while another keeps raising.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Torvane::Engine {
namespace {

TEST(EventTest, HandlersRunInSubscriptionOrderUntilUnsubscribed) {
    Event<int> event;
    std::vector<int> calls;
    Subscription first = event.Subscribe([&](int value) { calls.push_back(value); });
    Subscription second = event.Subscribe([&](int value) { calls.push_back(value * 10); });

    event.Raise(1);
    // Raise(1) gave 1 and 10; with the first handler gone, Raise(2) adds only 20.
    first.Reset();
    event.Raise(2);

    EXPECT_EQ(calls, (std::vector<int>{1, 10, 20}));
}

TEST(EventTest, ThrowingHandlerStopsTheRestAndReachesTheRaiser) {
    Event<> event;
    bool later = false;
    auto failing = event.Subscribe([] { throw std::runtime_error("handler failed"); });
    auto after = event.Subscribe([&] { later = true; });

    EXPECT_THROW(event.Raise(), std::runtime_error);
    EXPECT_FALSE(later);
}

TEST(EventTest, SubscriptionMayOutliveItsEvent) {
    Subscription subscription;
    {
        Event<> event;
        subscription = event.Subscribe([] {});
    }
    subscription.Reset();  // no crash, nothing to remove
    EXPECT_FALSE(subscription.IsActive());
}

TEST(EventTest, ConcurrentSubscribersLoseNoHandlerAndNoneRunsTwice) {
    Event<> event;
    constexpr int kThreads = 4;
    constexpr int kRounds = 500;
    std::atomic<int> calls{0};
    std::atomic<bool> stop{false};
    // Sized beforehand, so each worker assigns its own element and the vector never reallocates
    // under them.
    std::vector<Subscription> kept(kThreads);

    std::thread raiser([&] {
        while (!stop) {
            event.Raise();
        }
    });
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                auto temporary = event.Subscribe([] {});
                temporary.Reset();
            }
            kept[t] = event.Subscribe([&] { ++calls; });
        });
    }
    for (auto& worker : workers) {
        worker.join();
    }
    // Set only after the workers are joined, so raising overlaps all their subscribing.
    stop = true;
    raiser.join();

    ASSERT_EQ(event.HandlerCount(), static_cast<std::size_t>(kThreads));
    // The raiser may already have run kept handlers, so counting restarts for one quiet raise.
    calls = 0;
    event.Raise();
    EXPECT_EQ(calls, kThreads);
}

}  // namespace
}  // namespace Torvane::Engine

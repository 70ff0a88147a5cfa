/*
 * Pins down the lifetime rules between a ListenerList and the Subscription handles its Add
 * returns. A handle owns its registration, so resetting, replacing or destroying it removes the
 * listener. Invoke calls the remaining listeners in the order they were added.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/common/Subscription.h"

namespace platformtest {
namespace {

using platform::ListenerList;
using platform::Subscription;

TEST(SubscriptionTest, ADroppedSubscriptionIsNeverCalledAgain) {
    ListenerList<int> list;
    std::vector<int> seen;
    {
        Subscription kept = list.Add([&](int v) { seen.push_back(v); });
        Subscription dropped = list.Add([&](int v) { seen.push_back(100 + v); });
        list.Invoke(1);
        dropped.Reset();
        list.Invoke(2);
        EXPECT_EQ(list.Count(), 1u);
    }
    // The kept handle ended with its scope, so 3 reaches nobody.
    list.Invoke(3);
    EXPECT_EQ(seen, (std::vector<int>{1, 101, 2}));
    EXPECT_EQ(list.Count(), 0u);
}

TEST(SubscriptionTest, MovingKeepsOneRegistration) {
    ListenerList<> list;
    int calls = 0;
    Subscription a = list.Add([&] { ++calls; });
    Subscription b = std::move(a);
    EXPECT_FALSE(a.Active());
    a.Reset();  // the moved-from handle no longer owns the registration
    list.Invoke();
    EXPECT_EQ(calls, 1);
    b = list.Add([&] { calls += 10; });  // replacing drops the first registration
    list.Invoke();
    // 1 + 10; a surviving first listener would make it 12.
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(list.Count(), 1u);
}

TEST(SubscriptionTest, UnsubscribingDuringAnInvokeSkipsTheListener) {
    ListenerList<> list;
    std::vector<int> order;
    Subscription second;
    // The second handle is declared earlier so this listener can capture it, but is filled later
    // so it runs second.
    Subscription first = list.Add([&] {
        order.push_back(1);
        second.Reset();
    });
    second = list.Add([&] { order.push_back(2); });
    list.Invoke();
    EXPECT_EQ(order, std::vector<int>{1});
}

TEST(SubscriptionTest, OutlivingTheListIsHarmless) {
    Subscription survivor;
    {
        auto list = std::make_unique<ListenerList<int>>();
        survivor = list->Add([](int) {});
    }
    // The handle must notice that its list is gone.
    survivor.Reset();
    SUCCEED();
}

}  // namespace
}  // namespace platformtest

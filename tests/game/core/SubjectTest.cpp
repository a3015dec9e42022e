/*
 * Checks how values reach subscribers and how long a subscription lasts. Lambdas append what they
 * receive to a list, and the list is compared with the expected order after subscribers have been
 * added or removed, in one case from inside a callback.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/ObservableInt.h"
#include "core/Subject.h"

namespace {

TEST(SubjectTest, SubscribersChangingDuringAPublication) {
    Subject<int> subject;
    std::vector<std::string> calls;
    Subscription second;
    Subscription late;
    Subscription first = subject.Subscribe([&](const int& v) {
        calls.push_back("first " + std::to_string(v));
        // Runs while 1 is still being delivered, before the second subscriber's turn, so "second
        // 1" must not appear.
        second.Dispose();
        // Without this check the second value would subscribe again and replace the handle.
        if (!late.Active())
            late = subject.Subscribe(
                [&](const int& w) { calls.push_back("late " + std::to_string(w)); });
    });
    second =
        subject.Subscribe([&](const int& v) { calls.push_back("second " + std::to_string(v)); });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "first 2", "late 2"}))
        << "a removed subscriber is skipped at once, an added one waits for the next value";
}

TEST(SubjectTest, SubscriptionsOutliveTheirSubject) {
    Subscription kept;
    {
        Subject<bool> subject;
        kept = subject.Subscribe([](const bool&) {});
        EXPECT_EQ(subject.SubscriberCount(), 1);
    }
    // The subject is already destroyed here, so the handle must cope without it.
    kept.Dispose();
    EXPECT_FALSE(kept.Active());
}

TEST(SubjectTest, ObservableCallsOnlyOnChanges) {
    ObservableInt value(5);
    std::vector<int> seen;
    {
        // Subscribing delivers the current value at once, which is the 5 at the front of the
        // expected list. Setting 5 again adds nothing.
        Subscription s = value.Subscribe([&](int32_t v) { seen.push_back(v); });
        value.SetValue(5);
        value.SetValue(6);
        value.SetValue(6);
        value.SetValue(-1);
    }
    value.SetValue(7);
    EXPECT_EQ(seen, (std::vector<int>{5, 6, -1})) << "ends when the handle goes";
    EXPECT_EQ(value.SubscriberCount(), 0);
}

}  // namespace
